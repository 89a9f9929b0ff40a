// Prints every caption the game can show, one a line as "face<TAB>caption", for cutting the fonts.
#include "web/shown_texts.h"
#include "web/web_faces.h"

#include <cstdio>

int main()
{
    for (const auto& [caption, font] : tidora::everyShownText()) {
        if (caption.empty())
            continue;
        const std::string_view face = tidora::keyOf(tidora::webFaceOf(font.face));
        std::printf("%.*s\t%s\n", static_cast<int>(face.size()), face.data(), caption.c_str());
    }
    return 0;
}
