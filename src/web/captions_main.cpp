// Prints every caption the game can show, one a line as "face<TAB>caption", for cutting the fonts:
// the design's Japanese, or with "translated" every other language's, the page's own lines set in
// the faces among them.
#include "core/design.h"
#include "core/shown_captions.h"
#include "core/texts/language.h"
#include "core/texts/page_texts.h"
#include "web/web_faces.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

void print(std::string_view caption, tidora::Face face)
{
    const std::string_view key = tidora::keyOf(tidora::webFaceOf(face));
    std::printf("%.*s\t%.*s\n", static_cast<int>(key.size()), key.data(), static_cast<int>(caption.size()),
                caption.data());
}

void printShownIn(const tidora::Language& language)
{
    const tidora::Form form = tidora::designForm(language);
    for (const tidora::Label& label : tidora::everyShownCaption(language)) {
        if (!label.caption.empty())
            print(label.caption, label.font.face);
    }
    for (const tidora::CommandButton* button : {&form.command1, &form.command2, &form.command3})
        print(button->caption, button->font.face);
}

// The page's lines drawn in a cut face: the ended page's line and its button, in the gothic face
// (the Japanese ones come from site/page_lines.tsv, with the design's captions).
void printPageLines(const tidora::Language& language)
{
    for (const tidora::PageText& line : tidora::pageTexts) {
        if (line.key == "ended" || line.key == "restart")
            print(language.translate(line.text), tidora::Face::msPGothic);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::string_view(argv[1]) == "translated") {
        for (const tidora::Language& language : tidora::everyLanguage()) {
            if (language.isDesign())
                continue;
            printShownIn(language);
            printPageLines(language);
        }
        return 0;
    }
    printShownIn(tidora::Language());
    return 0;
}
