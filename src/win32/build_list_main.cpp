// Build-time helper: lists what tidora.exe must carry, the captions by stand-in face and the picture sizes.
// Prints "caption<TAB>face<TAB>text" for every caption a label or button can show, and
// "picture<TAB>name<TAB>width<TAB>height" for each picture at its box's size in pixels at 96 dpi.
#include "core/design.h"
#include "core/shown_captions.h"
#include "win32/stand_in_faces.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <tuple>

namespace {

using namespace tidora;

void printCaption(const std::string& caption, Face face)
{
    const std::string_view key = win32::keyOf(win32::standInFor(face));
    std::printf("caption\t%.*s\t%s\n", static_cast<int>(key.size()), key.data(), caption.c_str());
}

int pixels(double twips)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

} // namespace

int main()
{
    for (const Label& label : everyShownCaption()) {
        if (!label.caption.empty())
            printCaption(label.caption, label.font.face);
    }
    const Form form = designForm();
    for (const CommandButton* button : {&form.command1, &form.command2, &form.command3})
        printCaption(button->caption, button->font.face);

    std::set<std::tuple<std::string_view, int, int>> pictures;
    const auto add = [&pictures](const PictureBox& box) {
        pictures.emplace(pictureFileName(box.picture), pixels(box.box.width), pixels(box.box.height));
    };
    add(form.vv);
    for (const PictureBox& devil : form.de)
        add(devil);
    for (const PictureBox& garbage : form.gomi)
        add(garbage);
    for (const auto& [name, width, height] : pictures)
        std::printf("picture\t%.*s\t%d\t%d\n", static_cast<int>(name.size()), name.data(), width, height);
    return 0;
}
