// Writes the page's module of its own lines in every language the game plays in (js/page_texts.js),
// each taken from the catalogues compiled into the core, as the game's texts are.
#include "core/texts/language.h"
#include "core/texts/page_texts.h"
#include "web/json_text.h"

#include <cstdio>

int main()
{
    tidora::JsonText json;
    json.beginObject();
    for (const tidora::Language& language : tidora::everyLanguage()) {
        json.key(language.code()).beginObject();
        for (const tidora::PageText& line : tidora::pageTexts)
            json.key(line.key).value(language.translate(line.text));
        json.endObject();
    }
    json.endObject();
    std::printf("// The page's own lines in every language the game plays in, by the language's code "
                "(written by the build).\nexport const pageTexts = %s;\n",
                json.text().c_str());
    return 0;
}
