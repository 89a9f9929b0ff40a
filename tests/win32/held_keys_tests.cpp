// A held key is told apart from a fresh press, whether or not Windows marks the repeat itself.
#include "win32/held_keys.h"

#include <gtest/gtest.h>

namespace tidora::win32 {
namespace {

TEST(HeldKeys, APressBeforeTheReleaseIsARepeat)
{
    HeldKeys keys;
    EXPECT_FALSE(keys.press(0x20, false));
    EXPECT_TRUE(keys.press(0x20, false));  // no release in between: the keyboard repeating
    EXPECT_FALSE(keys.press(0x0D, false)); // another key is its own
    keys.release(0x20);
    EXPECT_FALSE(keys.press(0x20, false));
}

TEST(HeldKeys, WindowsOwnRepeatMarkCounts)
{
    HeldKeys keys;
    // The window got the focus while the key was down: only Windows knows it repeats.
    EXPECT_TRUE(keys.press(0x0D, true));
}

TEST(HeldKeys, LosingTheKeyboardForgetsHeldKeys)
{
    HeldKeys keys;
    keys.press(0x20, false);
    keys.releaseAll(); // released while another window had the keyboard
    EXPECT_FALSE(keys.press(0x20, false));
}

} // namespace
} // namespace tidora::win32
