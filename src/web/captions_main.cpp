// Prints every caption the game can show, one a line as "face<TAB>caption", for cutting the fonts;
// with --labels, one JSON object a line naming the label that shows it and its font, for the tests
// that lay every caption out in its box.
#include "core/design.h"
#include "core/shown_captions.h"
#include "web/json_text.h"
#include "web/web_faces.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

void print(const std::string& caption, tidora::Face face)
{
    const std::string_view key = tidora::keyOf(tidora::webFaceOf(face));
    std::printf("%.*s\t%s\n", static_cast<int>(key.size()), key.data(), caption.c_str());
}

// The label of the design a caption is shown in, by the page's name for it; none for the notice
// line, which the page sets on one line of its own across the window.
std::optional<std::string_view> labelOf(const tidora::Form& design, const tidora::Label& label)
{
    if (label.box == design.label1.box)
        return "sign";
    if (label.box == design.label2.box)
        return "taunt";
    if (label.box == design.label3.box)
        return "message";
    for (const tidora::Label& letter : design.ca) {
        if (label.box == letter.box)
            return "grade";
    }
    return std::nullopt;
}

void printLabelled(const tidora::Form& design, const tidora::Label& label)
{
    const std::optional<std::string_view> shownIn = labelOf(design, label);
    if (!shownIn)
        return;
    tidora::JsonText json;
    json.beginObject();
    json.key("label").value(*shownIn);
    json.key("caption").value(label.caption);
    json.key("face").value(tidora::keyOf(tidora::webFaceOf(label.font.face)));
    json.key("size").value(tidora::pixelSizeOf(label.font.points));
    json.key("bold").value(label.font.bold);
    json.key("autoSize").value(label.autoSize);
    json.endObject();
    std::printf("%s\n", json.text().c_str());
}

} // namespace

int main(int argc, char** argv)
{
    const tidora::Form form = tidora::designForm();
    const bool labelled = argc > 1 && std::string_view(argv[1]) == "--labels";
    for (const tidora::Label& label : tidora::everyShownCaption()) {
        if (label.caption.empty())
            continue;
        if (labelled)
            printLabelled(form, label);
        else
            print(label.caption, label.font.face);
    }
    if (labelled)
        return 0;
    for (const tidora::CommandButton* button : {&form.command1, &form.command2, &form.command3})
        print(button->caption, button->font.face);
    return 0;
}
