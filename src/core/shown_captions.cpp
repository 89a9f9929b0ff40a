// The catalogue of captions the labels can show.
#include "core/shown_captions.h"

#include "core/commands/home_page_opening.h"
#include "core/design.h"
#include "core/game/devil_lines.h"

#include <string_view>

namespace tidora {

namespace {

// The label's box, font and colours stay as the design has them; only the caption is swapped, so a
// line is measured in the label that shows it.
Label holding(Label label, std::string_view caption)
{
    label.caption = std::string(caption);
    return label;
}

} // namespace

// The design form is built in the language, so the labels' own captions arrive already translated;
// each line the rules can put in label2 or label3 is translated one by one.
std::vector<Label> everyShownCaption(const Language& language)
{
    const Form form = designForm(language);
    const auto tr = [&language](std::string_view text) { return language.translate(text); };
    std::vector<Label> shown{form.label1, form.label2, form.label3};
    shown.insert(shown.end(), form.ca.begin(), form.ca.end());
    for (const std::string_view line : safePickLines) {
        // An empty pick line shows no text, so it adds no label.
        if (!line.empty())
            shown.push_back(holding(form.label2, tr(line)));
    }
    for (const std::string_view line : trapLines)
        shown.push_back(holding(form.label2, tr(line)));
    shown.push_back(holding(form.label2, tr(beatenLine)));
    shown.push_back(holding(form.label3, tr(winMessage)));
    shown.push_back(holding(form.label3, tr(trapMessage)));
    // The notice line, as a label along the bottom edge: its face must have its characters too.
    const Notice notice = noticeIn(homePageNotOpened, language);
    // The notice spans the client width with its bottom on the form's bottom edge: its top is
    // scaleHeight minus its own height.
    shown.push_back(Label{{0, form.scaleHeight - notice.height, form.clientWidth, notice.height},
                          std::string(notice.text),
                          notice.font,
                          notice.textColour,
                          notice.backColour,
                          BackStyle::opaque,
                          false,
                          true,
                          true});
    return shown;
}

bool drawAlike(const Font& a, const Font& b)
{
    // Point sizes count as alike when they round to the same whole pixel size.
    return a.face == b.face && pixelSizeOf(a.points) == pixelSizeOf(b.points) && a.bold == b.bold;
}

std::string textShownIn(const Font& font, const Language& language)
{
    std::string text;
    // Every matching caption is appended as it comes, repeats included.
    for (const Label& label : everyShownCaption(language)) {
        if (drawAlike(label.font, font))
            text += label.caption;
    }
    return text;
}

} // namespace tidora
