// Build-time helper: lists what tidora.exe must carry, the captions by stand-in face, the picture
// sizes and the texts of its version information.
// Prints "caption<TAB>face<TAB>language<TAB>text" for every caption a label, button or notice can
// show in each language, "picture<TAB>name<TAB>width<TAB>height<TAB>start" for each picture at its box's size
// in pixels at 96 dpi, start being 1 for a picture the start screen draws, and
// "version<TAB>language<TAB>key<TAB>text" for each text of the version information in each language.
#include "core/commands/home_page_opening.h"
#include "core/design.h"
#include "core/screen_units.h"
#include "core/shown_captions.h"
#include "core/texts/program_file_texts.h"
#include "win32/stand_in_faces.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <tuple>

namespace {

using namespace tidora;

void printCaption(const std::string& caption, Face face, const Language& language)
{
    const std::string_view key = win32::keyOf(win32::standInFor(face));
    const std::string_view code = language.code();
    std::printf("caption\t%.*s\t%.*s\t%s\n", static_cast<int>(key.size()), key.data(),
                static_cast<int>(code.size()), code.data(), caption.c_str());
}

int pixels(double twips)
{
    return static_cast<int>(std::lround(designPixels.pixels(twips)));
}

} // namespace

int main()
{
    // The faces are cut for each language apart (src/win32/README.md): a window draws with its
    // language's.
    for (const Language& language : everyLanguage()) {
        for (const Label& label : everyShownCaption(language)) {
            if (!label.caption.empty())
                printCaption(label.caption, label.font.face, language);
        }
        const Form form = designForm(language);
        for (const CommandButton* button : {&form.command1, &form.command2, &form.command3})
            printCaption(button->caption, button->font.face, language);
        const Notice notice = noticeIn(homePageNotOpened, language);
        printCaption(std::string(notice.text), notice.font.face, language);
        for (const ProgramFileText& text : programFileTexts) {
            const std::string_view code = language.code();
            const std::string_view translated = language.translate(text.text);
            std::printf("version\t%.*s\t%.*s\t%.*s\n", static_cast<int>(code.size()), code.data(),
                        static_cast<int>(text.key.size()), text.key.data(),
                        static_cast<int>(translated.size()), translated.data());
        }
    }
    const Form form = designForm();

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
