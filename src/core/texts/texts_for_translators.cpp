// The game's translatable texts gathered from the tables that hold them, each with its note.
#include "core/texts/texts_for_translators.h"

#include "core/accessible_names.h"
#include "core/captions/caption_layout.h"
#include "core/command_line.h"
#include "core/commands/command_buttons.h"
#include "core/commands/home_page_opening.h"
#include "core/design.h"
#include "core/game/devil_lines.h"
#include "core/screen_units.h"
#include "core/texts/page_texts.h"
#include "core/texts/program_file_texts.h"
#include "core/texts/store_texts.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tidora {

namespace {

// The kind of typeface named in a translator's note. Both pop faces read as "pop", and a value not
// listed gives an empty name.
std::string faceName(Face face)
{
    switch (face) {
    case Face::msPGothic:
        return "gothic";
    case Face::soeiKakuGothic:
        return "heavy gothic";
    case Face::soeiPop:
    case Face::soeiPopS:
        return "pop";
    }
    return {};
}

// Converts twips to pixels at the design's scale and rounds to the nearest whole pixel.
std::string pixels(double twips)
{
    return std::to_string(static_cast<long>(std::lround(designPixels.pixels(twips))));
}

// Where a label's text stands and how much room it has, at the design's size.
std::string roomOf(const Label& label)
{
    // The font's size in pixels. It sets the line count below and the floor to which the caption
    // rule shrinks a text.
    const int size = pixelSizeOf(label.font.points);
    const std::string box = pixels(label.box.width) + " x " + pixels(label.box.height) + " pixels";
    const std::string face =
        std::to_string(size) + " px " + (label.font.bold ? "bold " : "") + faceName(label.font.face);
    // What the caption rule does with a text that does not fit (captions/caption_layout.h).
    const std::string longer = "; a longer text is set smaller, a pixel at a time down to " +
                               std::to_string(shrinkFloorOf(size)) +
                               " px, then wrapped, and what is still left over is cut.";
    // An auto-sized label grows to fit the Japanese text, so its box is only a measure, hence
    // "about".
    if (label.autoSize)
        return "One line in the box the Japanese takes, about " + box + ", " + face + longer;
    // The box height in pixels divided by the font size, truncated: a 40-pixel box at 16 px gives
    // 2 lines (2.5 → 2). A result of 0 or 1 reads "One line".
    const auto lines = static_cast<int>(designPixels.pixels(label.box.height) / size);
    return std::string(lines > 1 ? "Up to " + std::to_string(lines) + " lines" : "One line") + " in " + box +
           ", " + face + longer;
}

// Collects texts in the order they are added, one entry per distinct text.
class Gathered {
  public:
    void add(std::string_view text, const std::string& note)
    {
        // A linear search by exact text, which is enough for a list this size.
        const auto same = std::find_if(texts_.begin(), texts_.end(),
                                       [text](const TextForTranslators& t) { return t.text == text; });
        // A text met twice keeps one entry with its notes joined by a newline. A note already
        // contained in the entry is not added again, so the taunt note shared by the caption and
        // the safe-pick lines appears once.
        if (same != texts_.end()) {
            if (same->note.find(note) == std::string::npos)
                same->note += "\n" + note;
            return;
        }
        // Only %s and %d set the flag; no other directive is looked for.
        const bool format =
            text.find("%s") != std::string_view::npos || text.find("%d") != std::string_view::npos;
        texts_.push_back({std::string(text), note, format});
    }
    // Qualified for rvalues, so the list can only be moved out of a Gathered about to be dropped,
    // as in the final return.
    std::vector<TextForTranslators> texts() && { return std::move(texts_); }

  private:
    std::vector<TextForTranslators> texts_;
};

} // namespace

std::vector<TextForTranslators> everyTranslatableText()
{
    // The design's form supplies both the window's texts and the sizes quoted in the notes.
    const Form form = designForm();
    Gathered all;
    all.add(form.caption, "The window's title.");
    all.add(form.label3.caption, "The message line across the top at the start. " + roomOf(form.label3));
    all.add(form.label1.caption, "The station sign on the blue panel. " + roomOf(form.label1));
    all.add(form.command1.caption, "The button that starts a new game. " + pixels(form.command1.box.width) +
                                       " pixels wide, " +
                                       std::to_string(pixelSizeOf(form.command1.font.points)) + " px bold.");
    all.add(form.command2.caption, "The button that ends the game. " + pixels(form.command2.box.width) +
                                       " pixels wide, " +
                                       std::to_string(pixelSizeOf(form.command2.font.points)) + " px bold.");
    all.add(form.command3.caption, "The magenta button that opens the game's home page. " +
                                       pixels(form.command3.box.width) + " pixels wide, " +
                                       std::to_string(pixelSizeOf(form.command3.font.points)) + " px bold.");

    const std::string taunt =
        "The scatter devil's taunt after a safe repair, shown for half a second. " + roomOf(form.label2);
    all.add(form.label2.caption, taunt);
    // Empty entries are skipped, so no empty text is listed.
    for (const std::string_view line : safePickLines) {
        if (!line.empty())
            all.add(line, taunt);
    }
    for (const std::string_view line : trapLines)
        all.add(line, "The scatter devil's gloat when the trap springs, in red. " + roomOf(form.label2));
    all.add(beatenLine,
            "What the beaten devil says when the station is mended, in yellow. " + roomOf(form.label2));
    all.add(winMessage, "The message line once the station is mended, in green. " + roomOf(form.label3));
    all.add(trapMessage, "The message line once the trap has sprung, in red. " + roomOf(form.label3));

    const std::string sentence =
        " A screen reader reads the grade row as one sentence: the lead-in, the letter "
        "earned, the closing word (\"今回の成績は B です\").";
    // Only the first and last labels of the grade row are listed. The letters between them are
    // left out, as no language changes a grade letter.
    all.add(form.ca.front().caption,
            "The grade row's lead-in, before the letters V Ａ B C D. " + roomOf(form.ca.front()) + sentence);
    all.add(form.ca.back().caption,
            "The grade row's closing word, after the letters. " + roomOf(form.ca.back()) + sentence);

    for (const PictureEntry& picture : pictureTable)
        all.add(picture.spokenName, "What a screen reader calls a picture of the window.");
    // The %d here sets hasFormat for this entry.
    all.add(holeNameFormat,
            "What a screen reader calls a hole of the station panel. %d: its number, 1 to 20.");

    all.add(
        homePageNotOpened.text,
        "A line along the bottom of the window, for five seconds, when HP could not open the home page: one "
        "line across the window (" +
            pixels(designClientWidth) + " pixels), " +
            std::to_string(pixelSizeOf(homePageNotOpened.font.points)) + " px bold.");
    all.add(homePageAddress,
            "The page HP opens, one of the game's own under home/ (src/home/ in its sources): the "
            "page in this language where the game has one (home/en/index.html), else the one "
            "nearest to it.");

    // The texts outside the window come after the window's own, table by table, in each table's
    // order.
    for (const PageText& text : pageTexts)
        all.add(text.text, std::string(text.note));
    for (const CommandLineText& text : commandLineTexts())
        all.add(text.text, "The command line (tidora --help and its answers). " + std::string(text.note));
    for (const StoreText& text : storeTexts)
        all.add(text.text,
                "The desktop's menu entry (" + std::string(text.key) + "). " + std::string(text.note));
    for (const ProgramFileText& text : programFileTexts)
        all.add(text.text, "Windows' version information of tidora.exe (" + std::string(text.key) + "). " +
                               std::string(text.note));
    return std::move(all).texts();
}

} // namespace tidora
