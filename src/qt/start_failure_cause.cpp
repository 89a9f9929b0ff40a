// Why no window could be opened, told from what Qt logged while it looked for a platform plugin.
#include "qt/start_failure_cause.h"

#include <algorithm>
#include <array>

namespace tidora {

namespace {

// The quoted name after a prefix, as in: Could not find the Qt platform plugin "nothing" in ""
std::string quotedAfter(std::string_view message, std::string_view prefix)
{
    const std::size_t start = message.find(prefix);
    if (start == std::string_view::npos)
        return {};
    const std::size_t first = start + prefix.size();
    const std::size_t last = message.find('"', first);
    if (last == std::string_view::npos)
        return {};
    return std::string(message.substr(first, last - first));
}

void addOnce(std::vector<std::string>& names, std::string name)
{
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(std::move(name));
}

struct PluginPackage {
    std::string_view plugin;
    std::string_view package;
};

// The Debian packages that bring the platform plugins a desktop uses.
constexpr std::array<PluginPackage, 3> pluginPackages{{
    {"xcb", "qt6-qpa-plugins"},
    {"wayland", "qt6-wayland"},
    {"wayland-egl", "qt6-wayland"},
}};

std::string_view packageOf(std::string_view plugin)
{
    for (const PluginPackage& entry : pluginPackages)
        if (entry.plugin == plugin)
            return entry.package;
    return {};
}

// "a, b, c" from Qt's "Available platform plugins are: a, b, c." (empty when there is no list).
std::string availablePlugins(std::string_view fatalMessage)
{
    constexpr std::string_view prefix = "Available platform plugins are: ";
    const std::size_t start = fatalMessage.find(prefix);
    if (start == std::string_view::npos)
        return {};
    std::string_view list = fatalMessage.substr(start + prefix.size());
    list = list.substr(0, list.find('\n'));
    while (!list.empty() && (list.back() == '.' || list.back() == ' '))
        list.remove_suffix(1);
    return std::string(list);
}

std::string missingPluginLine(const std::string& plugin, const std::string& available)
{
    const std::string_view package = packageOf(plugin);
    std::string line = "tidora: cannot open a window: ";
    if (!package.empty()) {
        line += "the Qt platform plugin \"" + plugin + "\" is not installed; install the Debian package ";
        line += package;
        line += ".\n";
        return line;
    }
    line += "there is no Qt platform plugin \"" + plugin +
            "\" (named by -platform or QT_QPA_PLATFORM).\n"
            "tidora: use xcb for X11 (Debian package qt6-qpa-plugins) or wayland for Wayland "
            "(Debian package qt6-wayland)";
    if (!available.empty())
        line += "; the plugins installed here are: " + available;
    line += ".\n";
    return line;
}

} // namespace

void StartFailureCause::note(std::string_view message)
{
    addOnce(notFound_, quotedAfter(message, "Could not find the Qt platform plugin \""));
    addOnce(notLoaded_, quotedAfter(message, "Could not load the Qt platform plugin \""));
    // The X11 plugin's and the Wayland plugin's words for a server that does not answer.
    if (message.find("could not connect to display") != std::string_view::npos ||
        message.find("Failed to create wl_display") != std::string_view::npos)
        displayUnreachable_ = true;
}

std::string StartFailureCause::explanation(std::string_view fatalMessage,
                                           const StartEnvironment& environment) const
{
    std::string text;
    const std::string available = availablePlugins(fatalMessage);
    for (const std::string& plugin : notFound_)
        text += missingPluginLine(plugin, available);

    const bool unexplained = notFound_.empty() && notLoaded_.empty();
    if (displayUnreachable_ || unexplained) {
        text += "tidora: cannot open a window: no X11 or Wayland display could be reached (DISPLAY=\"" +
                environment.display + "\", WAYLAND_DISPLAY=\"" + environment.waylandDisplay +
                "\").\n"
                "tidora: start the game from a desktop session. If one is running, install the Debian "
                "package qt6-qpa-plugins (X11) or qt6-wayland (Wayland).\n";
    } else {
        for (const std::string& plugin : notLoaded_)
            text += "tidora: cannot open a window: the Qt platform plugin \"" + plugin +
                    "\" was found but could not be started; the messages above say why.\n";
    }
    return text;
}

} // namespace tidora
