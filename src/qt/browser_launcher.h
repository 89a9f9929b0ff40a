// Opens an address in the user's browser, a web address as it is and a shipped page from where it
// is found, without waiting and without reporting the outcome.
#pragma once

#include <string_view>

class QWidget;

namespace tidora {

void openInBrowser(QWidget* owner, std::string_view address);

} // namespace tidora
