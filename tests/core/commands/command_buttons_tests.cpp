// The buttons' handlers: what they ask of the window host, and in which order.
#include "core/commands/command_buttons.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
    testing::InSequence order;
    EXPECT_CALL(host, unloadWindow());
    EXPECT_CALL(host, showFreshWindow());
    command1Click(host);
}

TEST(CommandButtons, QuitOnlyUnloads)
{
    FakeHost host;
    EXPECT_CALL(host, unloadWindow());
    EXPECT_CALL(host, showFreshWindow()).Times(0);
    command2Click(host);
}

TEST(CommandButtons, HomePageIsHandedOverOncePerPress)
{
    FakeHost host;
    EXPECT_CALL(host, openInBrowser(std::string_view(homePageAddress))).Times(2);
    EXPECT_CALL(host, unloadWindow()).Times(0);
    command3Click(host);
    command3Click(host);
}

TEST(CommandButtons, HomePageIsARelativeReferenceEveryFrontEndResolves)
{
    // Resolved the same way by a file system and by a browser: no scheme, no root, no way up, and
    // only characters that need no escaping in either.
    EXPECT_EQ(homePageAddress.find(':'), std::string_view::npos);
    EXPECT_FALSE(homePageAddress.starts_with('/'));
    EXPECT_EQ(homePageAddress.find(".."), std::string_view::npos);
    EXPECT_EQ(homePageAddress.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789._-/"),
              std::string_view::npos);
}

} // namespace
} // namespace tidora
