// Why no window could be opened, told from what Qt logged while it looked for a platform plugin.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tidora {

// The environment the explanation quotes back to the player.
struct StartEnvironment {
    std::string display;        // DISPLAY
    std::string waylandDisplay; // WAYLAND_DISPLAY
};

// Collects Qt's messages during the start; once Qt gives up, says which of the causes it saw: a
// platform plugin that does not exist or is not installed (a wrong -platform or QT_QPA_PLATFORM),
// or a plugin that was there but reached no display server.
class StartFailureCause {
  public:
    void note(std::string_view message);

    // Lines for the standard error, each starting "tidora: " and ending in a newline. Qt's fatal
    // message lists the platforms that are available.
    std::string explanation(std::string_view fatalMessage, const StartEnvironment& environment) const;

  private:
    std::vector<std::string> notFound_;  // plugins asked for that Qt could not find
    std::vector<std::string> notLoaded_; // plugins found that could not start
    bool displayUnreachable_ = false;    // a plugin said it could not connect to its server
};

} // namespace tidora
