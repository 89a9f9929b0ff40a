// Opens a web address in the user's browser without waiting and without reporting the outcome.
#pragma once

#include <string_view>

class QWidget;

namespace tidora {

void openInBrowser(QWidget* owner, std::string_view address);

} // namespace tidora
