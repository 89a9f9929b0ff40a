// Writes the page's own lines in every language the game plays in (js/page_texts.js), or with
// --manifest the web manifest's description in every language, each taken from the catalogues
// compiled into the core, as the game's texts are.
#include "core/texts/language.h"
#include "core/texts/page_texts.h"
#include "web/json_text.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view manifestKey = "manifestDescription";

// The lines the page's script shows: the manifest's description is the manifest's alone.
std::string pageLines()
{
    tidora::JsonText json;
    json.beginObject();
    for (const tidora::Language& language : tidora::everyLanguage()) {
        json.key(language.code()).beginObject();
        for (const tidora::PageText& line : tidora::pageTexts)
            if (line.key != manifestKey)
                json.key(line.key).value(language.translate(line.text));
        json.endObject();
    }
    json.endObject();
    return json.text();
}

std::string manifestDescriptions()
{
    tidora::JsonText json;
    json.beginObject();
    for (const tidora::PageText& line : tidora::pageTexts)
        if (line.key == manifestKey)
            for (const tidora::Language& language : tidora::everyLanguage())
                json.key(language.code()).value(language.translate(line.text));
    json.endObject();
    return json.text();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string_view(argv[1]) == "--manifest") {
        std::printf("%s\n", manifestDescriptions().c_str());
        return 0;
    }
    std::printf("// The page's own lines in every language the game plays in, by the language's code "
                "(written by the build).\nexport const pageTexts = %s;\n",
                pageLines().c_str());
    return 0;
}
