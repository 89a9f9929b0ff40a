// Opens an address in the user's browser, a web address as it is and a shipped page from where it
// is found, without waiting; says when the page could not be opened.
#pragma once

#include <functional>
#include <string_view>

class QWidget;

namespace tidora {

// `failed` is called, at once or later from the event loop, when the page cannot be opened: no
// shipped page of that name, no launcher to start, or a launcher that ends reporting an error (no
// browser). A launcher that goes on running (a browser it started and waits for) is never ended
// by the game, not even when the game ends.
void openInBrowser(QWidget* owner, std::string_view address, std::function<void()> failed);

} // namespace tidora
