// Build-time writer of the game's texts: the translators' template (po/tidora.pot) from the core's
// own tables, and the menu entry and software-centre entry with every language's name and summary.
//
//   write_texts template OUTPUT.pot
//   write_texts desktop-entry TEMPLATE OUTPUT    (a line KEY=@translated@ becomes one per language)
//   write_texts metainfo TEMPLATE OUTPUT         (<name>@translated Name@</name> likewise)
#include "core/texts/language.h"
#include "core/texts/store_texts.h"
#include "core/texts/texts_for_translators.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tidora::Language;

// A text as a PO file quotes it: a text of several lines is written one line a string, after an
// empty first string, as gettext's own tools write it.
std::string quoted(std::string_view text)
{
    // A backslash goes before each quote and each backslash. Newlines and tabs become \n and \t.
    const auto escape = [](std::string_view part) {
        std::string out = "\"";
        for (const char c : part) {
            if (c == '"' || c == '\\')
                out += '\\';
            if (c == '\n')
                out += "\\n";
            else if (c == '\t')
                out += "\\t";
            else
                out += c;
        }
        return out + "\"";
    };
    const std::size_t firstBreak = text.find('\n');
    // A text with no line break, or whose only break is its last character, is written as a single
    // string, so "a\n" becomes "a\n" in quotes.
    if (firstBreak == std::string_view::npos || firstBreak + 1 == text.size())
        return escape(text);
    // Otherwise an empty string comes first and then each line, with its break, as its own string:
    // "a\nb" becomes "", "a\n", "b".
    std::string out = "\"\"";
    while (!text.empty()) {
        // The end is one past the next break. With no break left, min picks size - 1, so the end
        // becomes the rest of the text; for "b", npos and 0 give 1.
        const std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
        out += "\n" + escape(text.substr(0, end));
        text.remove_prefix(end);
    }
    return out;
}

std::string translatorsTemplate()
{
    // The header is the entry with the empty msgid, and its msgstr carries the catalogue's
    // metadata lines.
    std::string pot =
        "# The texts of tidora that a language translates, for translators: each po/LANGUAGE.po\n"
        "# translates every one. Written from the game's own tables by the build\n"
        "# (tools/write_texts.cpp); after changing a text, regenerate it and merge it into\n"
        "# the catalogues with: cmake --build build --target update-po\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Project-Id-Version: tidora\\n\"\n"
        "\"Language: \\n\"\n"
        "\"MIME-Version: 1.0\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const tidora::TextForTranslators& text : tidora::everyTranslatableText()) {
        pot += "\n";
        // Each line of the note becomes a "#. " comment for translators, and an empty note adds
        // none.
        std::istringstream note(text.note);
        for (std::string line; std::getline(note, line);)
            pot += "#. " + line + "\n";
        // The c-format flag tells the gettext tools to check that a translation keeps the text's
        // format directives.
        if (text.hasFormat)
            pot += "#, c-format\n";
        pot += "msgid " + quoted(text.text) + "\nmsgstr \"\"\n";
    }
    return pot;
}

// The language whose texts an entry gives where no language is asked for: English, as menus expect.
Language defaultLanguage()
{
    // If there is no language coded "en", a default-constructed Language is used instead.
    return tidora::languageCoded("en").value_or(Language());
}

std::string_view storeText(std::string_view key)
{
    // The table is searched in order, and an unknown key throws, which main reports before exiting
    // with 1.
    for (const tidora::StoreText& text : tidora::storeTexts) {
        if (text.key == key)
            return text.text;
    }
    throw std::runtime_error("no store text called " + std::string(key));
}

// Only &, < and > are escaped, which is what the metainfo element text built below needs.
std::string escapedXml(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Each line that asks for a translated text, written once for the default language and once for
// every other language by its code.
std::string
withEveryLanguage(const std::string& entry, const std::regex& wanted,
                  const std::function<std::string(const std::smatch&, const Language&, bool)>& line)
{
    std::istringstream in(entry);
    std::string out;
    // Every line is written back with a '\n' after it, so the output ends with a break even when
    // the input does not.
    for (std::string text; std::getline(in, text);) {
        std::smatch match;
        // regex_match only accepts a match of the whole line, so a pattern in the middle of a line
        // is copied unchanged.
        if (!std::regex_match(text, match, wanted)) {
            out += text + "\n";
            continue;
        }
        // The default language's line comes first, with isDefault set, and each other language
        // follows in the order of everyLanguage().
        out += line(match, defaultLanguage(), true) + "\n";
        for (const Language& language : tidora::everyLanguage()) {
            // Skipping the default language here stops its line from being written twice.
            if (language != defaultLanguage())
                out += line(match, language, false) + "\n";
        }
    }
    return out;
}

std::string desktopEntry(const std::string& entry)
{
    // "Name=@translated@" becomes "Name=…" followed by a "Name[code]=…" line for each other
    // language. The key is also the store text's key.
    return withEveryLanguage(entry, std::regex("([A-Za-z]+)=@translated@"),
                             [](const std::smatch& match, const Language& language, bool isDefault) {
                                 const std::string key = match[1];
                                 const std::string value(language.translate(storeText(key)));
                                 return isDefault ? key + "=" + value
                                                  : key + "[" + std::string(language.code()) + "]=" + value;
                             });
}

std::string metainfo(const std::string& entry)
{
    // The pattern captures the indent, the element and the store-text key, and \2 makes the
    // closing tag match the opening one, as in "  <name>@translated Name@</name>".
    return withEveryLanguage(entry, std::regex("(\\s*)<([a-z]+)>@translated ([A-Za-z]+)@</\\2>"),
                             [](const std::smatch& match, const Language& language, bool isDefault) {
                                 const std::string indent = match[1];
                                 const std::string element = match[2];
                                 const std::string value =
                                     escapedXml(language.translate(storeText(match.str(3))));
                                 // The default language's element has no xml:lang attribute, while
                                 // every other language is tagged with its code.
                                 const std::string lang =
                                     isDefault ? "" : " xml:lang=\"" + std::string(language.code()) + "\"";
                                 return indent + "<" + element + lang + ">" + value + "</" + element + ">";
                             });
}

std::string read(const std::string& path)
{
    // Binary mode keeps the template's line endings exactly as they are.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A stream that failed to open stays failed, so checking the flush also catches a file that
    // could not be created.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

} // namespace

int main(int argc, char* argv[])
{
    // argv[0] is left out, so args[0] is the mode.
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // A mode with the wrong number of arguments falls through to the usage message and exits
        // with 2.
        if (args.size() == 2 && args[0] == "template") {
            write(args[1], translatorsTemplate());
            return 0;
        }
        if (args.size() == 3 && args[0] == "desktop-entry") {
            write(args[2], desktopEntry(read(args[1])));
            return 0;
        }
        if (args.size() == 3 && args[0] == "metainfo") {
            write(args[2], metainfo(read(args[1])));
            return 0;
        }
    } catch (const std::exception& error) {
        // Errors from read, write or an unknown store text end the program here with exit code 1.
        std::cerr << "write_texts: " << error.what() << "\n";
        return 1;
    }
    std::cerr
        << "usage: write_texts template OUTPUT | desktop-entry TEMPLATE OUTPUT | metainfo TEMPLATE OUTPUT\n";
    return 2;
}
