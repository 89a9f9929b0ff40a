// Which keys are down: a key pressed again before it was released is the keyboard repeating it.
#pragma once

#include <bitset>

namespace tidora::win32 {

class HeldKeys {
  public:
    // A key went down; whether this is a repeat of a key held already. Windows also says so
    // itself (bit 30 of the key message); either counts.
    bool press(unsigned virtualKey, bool systemSaysRepeat)
    {
        const std::size_t key = virtualKey & 0xFF;
        const bool repeat = systemSaysRepeat || down_.test(key);
        down_.set(key);
        return repeat;
    }
    void release(unsigned virtualKey) { down_.reset(virtualKey & 0xFF); }
    // The window lost the keyboard: keys released elsewhere are never reported to it.
    void releaseAll() { down_.reset(); }

  private:
    std::bitset<256> down_;
};

} // namespace tidora::win32
