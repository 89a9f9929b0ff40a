// Build-time helper: lists what tidora.exe must carry, the captions by stand-in face and the picture sizes.
// Prints "caption<TAB>face<TAB>text" for every caption a label or button can show, and
// "picture<TAB>name<TAB>width<TAB>height<TAB>start" for each picture at its box's size in pixels at
// 96 dpi, start being 1 for a picture the start screen draws.
#include "core/design.h"
#include "core/screen_units.h"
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
    return static_cast<int>(std::lround(designPixels.pixels(twips)));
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

    // What the first frame draws (the garbage waits hidden under the panel).
    std::set<Picture> onStart;
    for (const ControlRef ref : paintList(form)) {
        const GraphicView control = graphicOf(form, ref);
        if (const auto* const* picture = std::get_if<const PictureBox*>(&control))
            onStart.insert((*picture)->picture);
    }
    std::set<std::tuple<std::string_view, int, int, bool>> pictures;
    const auto add = [&](const PictureBox& box) {
        pictures.emplace(pictureFileName(box.picture), pixels(box.box.width), pixels(box.box.height),
                         onStart.contains(box.picture));
    };
    add(form.vv);
    for (const PictureBox& devil : form.de)
        add(devil);
    for (const PictureBox& garbage : form.gomi)
        add(garbage);
    for (const auto& [name, width, height, start] : pictures)
        std::printf("picture\t%.*s\t%d\t%d\t%d\n", static_cast<int>(name.size()), name.data(), width, height,
                    start ? 1 : 0);
    return 0;
}
