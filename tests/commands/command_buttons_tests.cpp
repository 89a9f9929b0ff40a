// The buttons' handlers: what they ask of the window host, and in which order.
#include "commands/command_buttons.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace tidora {
namespace {

class FakeHost : public WindowHost {
public:
    MOCK_METHOD(void, unloadWindow, (), (override));
    MOCK_METHOD(void, showFreshWindow, (), (override));
    MOCK_METHOD(void, openInBrowser, (std::string_view), (override));
};

TEST(CommandButtons, NewGameUnloadsFirstThenShowsAFreshWindow)
{
    FakeHost host;
    // InSequence makes the two expectations ordered, so showing before unloading fails.
    testing::InSequence order;
    EXPECT_CALL(host, unloadWindow());
    EXPECT_CALL(host, showFreshWindow());
    command1Click(host);
}

TEST(CommandButtons, QuitOnlyUnloads)
{
    FakeHost host;
    EXPECT_CALL(host, unloadWindow());
    // Times(0) is needed because gmock only warns about calls nobody expected.
    EXPECT_CALL(host, showFreshWindow()).Times(0);
    command2Click(host);
}

TEST(CommandButtons, HomePageIsHandedOverOncePerPress)
{
    FakeHost host;
    // Each press must pass exactly homePageAddress; two presses give two calls.
    EXPECT_CALL(host, openInBrowser(std::string_view(homePageAddress))).Times(2);
    EXPECT_CALL(host, unloadWindow()).Times(0);
    command3Click(host);
    command3Click(host);
}

TEST(CommandButtons, HomePageIsThePlainRootOfASite)
{
    // An http scheme, a lowercase host holding at least one dot, then a single slash with no path
    // after it.
    const std::regex root(R"(http://[a-z0-9.-]+\.[a-z]+/)");
    EXPECT_TRUE(std::regex_match(std::string(homePageAddress), root)) << homePageAddress;
}

} // namespace
} // namespace tidora
