// Prints every caption the game can show, one a line as "face<TAB>caption", for cutting the fonts.
#include "core/design.h"
#include "core/shown_captions.h"
#include "web/web_faces.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

void print(const std::string& caption, tidora::Face face)
{
    const std::string_view key = tidora::keyOf(tidora::webFaceOf(face));
    std::printf("%.*s\t%s\n", static_cast<int>(key.size()), key.data(), caption.c_str());
}

} // namespace

int main()
{
    const tidora::Form form = tidora::designForm();
    for (const tidora::Label& label : tidora::everyShownCaption()) {
        if (!label.caption.empty())
            print(label.caption, label.font.face);
    }
    for (const tidora::CommandButton* button : {&form.command1, &form.command2, &form.command3})
        print(button->caption, button->font.face);
    return 0;
}
