// The catalogue of captions the labels can show.
#include "core/shown_captions.h"

#include "core/commands/home_page_opening.h"
#include "core/design.h"
#include "core/game/devil_lines.h"

#include <string_view>

namespace tidora {

namespace {

Label holding(Label label, std::string_view caption)
{
    label.caption = std::string(caption);
    return label;
}

} // namespace

std::vector<Label> everyShownCaption()
{
    const Form form = designForm();
    std::vector<Label> shown{form.label1, form.label2, form.label3};
    shown.insert(shown.end(), form.ca.begin(), form.ca.end());
    for (const std::string_view line : safePickLines) {
        if (!line.empty())
            shown.push_back(holding(form.label2, line));
    }
    for (const std::string_view line : trapLines)
        shown.push_back(holding(form.label2, line));
    shown.push_back(holding(form.label2, beatenLine));
    shown.push_back(holding(form.label3, winMessage));
    shown.push_back(holding(form.label3, trapMessage));
    // The notice line, as a label along the bottom edge: its face must have its characters too.
    const Notice& notice = homePageNotOpened;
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
    return a.face == b.face && pixelSizeOf(a.points) == pixelSizeOf(b.points) && a.bold == b.bold;
}

std::string textShownIn(const Font& font)
{
    std::string text;
    for (const Label& label : everyShownCaption()) {
        if (drawAlike(label.font, font))
            text += label.caption;
    }
    return text;
}

} // namespace tidora
