// Telling a wrong or missing platform plugin apart from an unreachable display, from Qt's own words.
#include "qt/start_failure_cause.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tidora {
namespace {

// What Qt 6 prints when it gives up, with the list of plugins found on this kind of system.
constexpr const char* qtGivesUp =
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\n"
    "Available platform plugins are: wayland-egl, minimal, linuxfb, offscreen, xcb, eglfs, wayland.\n";

// A scenario to check: the messages logged, in the order they are passed to note, then the parts
// the explanation must contain and the parts it must not.
struct Case {
    const char* what;
    std::vector<std::string> logged;
    std::vector<std::string> said;
    std::vector<std::string> notSaid;
};

// The search resumes one character after each match, so overlapping matches are counted: "aa"
// occurs twice in "aaa".
int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(StartFailureCause, NamesTheCauseQtReported)
{
    const std::string noDisplay = "no X11 or Wayland display could be reached";
    const std::string noSuchPlugin = "there is no Qt platform plugin";
    // Case three pairs a display failure with a plugin that was found but failed to load, and
    // expects the display explanation instead of "could not be started". Case five logs both kinds
    // and expects both causes.
    const std::vector<Case> cases{
        {"a plugin nobody makes",
         {R"(Could not find the Qt platform plugin "nothing" in "")"},
         {R"(there is no Qt platform plugin "nothing")", "-platform or QT_QPA_PLATFORM",
          "installed here are: wayland-egl, minimal, linuxfb, offscreen, xcb, eglfs, wayland.\n",
          "xcb for X11 (Debian package qt6-qpa-plugins)", "wayland for Wayland (Debian package qt6-wayland)"},
         {noDisplay}},
        {"the Wayland plugin not installed",
         {R"(Could not find the Qt platform plugin "wayland" in "")"},
         {R"(the Qt platform plugin "wayland" is not installed; install the Debian package qt6-wayland.)"},
         {noDisplay, noSuchPlugin}},
        {"no X server",
         {"could not connect to display :731",
          R"(Could not load the Qt platform plugin "xcb" in "" even though it was found.)"},
         {noDisplay, R"((DISPLAY=":731", WAYLAND_DISPLAY="wayland-9"))", "qt6-qpa-plugins (X11)",
          "qt6-wayland (Wayland)"},
         {noSuchPlugin, "not installed", "could not be started"}},
        {"no Wayland compositor",
         {"Failed to create wl_display (No such file or directory)",
          R"(Could not load the Qt platform plugin "wayland" in "" even though it was found.)"},
         {noDisplay, R"(WAYLAND_DISPLAY="wayland-9")"},
         {noSuchPlugin, "could not be started"}},
        {"an unknown plugin first, then no X server",
         {R"(Could not find the Qt platform plugin "nothing" in "")", "could not connect to display :731",
          R"(Could not load the Qt platform plugin "xcb" in "" even though it was found.)"},
         {R"(there is no Qt platform plugin "nothing")", noDisplay},
         {}},
        {"a plugin that fails for a reason of its own",
         {R"(Could not load the Qt platform plugin "eglfs" in "" even though it was found.)"},
         {R"(the Qt platform plugin "eglfs" was found but could not be started)"},
         {noDisplay, noSuchPlugin}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh cause for each case, so notes from one scenario never reach another.
        StartFailureCause cause;
        for (const std::string& message : c.logged)
            cause.note(message);
        // The two display values come back quoted in the display explanation, for example
        // DISPLAY=":731".
        const std::string text = cause.explanation(qtGivesUp, {":731", "wayland-9"});
        for (const std::string& part : c.said)
            EXPECT_NE(text.find(part), std::string::npos) << "missing: " << part << "\nin:\n" << text;
        for (const std::string& part : c.notSaid)
            EXPECT_EQ(text.find(part), std::string::npos) << "unexpected: " << part << "\nin:\n" << text;
        // The explanation always ends with a newline.
        EXPECT_EQ(text.back(), '\n');
        // As many newlines as "tidora: " prefixes: with one prefix per line, every line carries
        // the game's name.
        EXPECT_EQ(occurrences(text, "\n"), occurrences(text, "tidora: ")) << "every line is the game's:\n"
                                                                          << text;
    }
}

TEST(StartFailureCause, SaysEachCauseOnceAndFallsBackOnTheDisplay)
{
    StartFailureCause repeated;
    for (int i = 0; i < 3; ++i)
        repeated.note(R"(Could not find the Qt platform plugin "nothing" in "")");
    // Three identical notes must yield a single mention of the plugin.
    EXPECT_EQ(occurrences(repeated.explanation(qtGivesUp, {}), R"(plugin "nothing")"), 1);

    // A fatal message with no word about plugins: the usual reason is a missing display server.
    const std::string silent = StartFailureCause{}.explanation("something else went wrong", {"", ""});
    EXPECT_NE(silent.find(R"(no X11 or Wayland display could be reached (DISPLAY="", WAYLAND_DISPLAY=""))"),
              std::string::npos)
        << silent;
    EXPECT_EQ(silent.find("installed here are"), std::string::npos) << silent;
}

} // namespace
} // namespace tidora
