// The numbers that cross between the page and the engine, each with the name both sides call it by.
#pragma once

#include "core/event_tables.h"
#include "core/front_end.h"
#include "core/session.h"
#include "web/json_text.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tidora {

// A value's code is its place in its table; the page learns the tables from the engine
// (writeCallCodes), so a number is never written twice.
template <typename Value> struct Coded {
    std::string_view name;
    Value value;
};

// The keys of keyboard play, by the browser's own key names.
inline constexpr std::array<Coded<Key>, 6> keyCodes{{
    {"ArrowLeft", Key::left},
    {"ArrowRight", Key::right},
    {"ArrowUp", Key::up},
    {"ArrowDown", Key::down},
    {" ", Key::space},
    {"Enter", Key::enter},
}};

// The window's timers by what they do, so that the page can pace the fly-out and the flashes under
// the player's motion setting.
inline constexpr std::array<Coded<TimerName>, timerCount> timerCodes{{
    {"tauntLine", TimerName::timer1},
    {"flyOut", TimerName::timer2},
    {"panelFlash", TimerName::timer3},
    {"trapGrade", TimerName::timer4},
    {"winGrade", TimerName::timer5},
}};

// The push buttons in focus order: もう一度, おわり, HP.
inline constexpr std::array<Coded<ButtonName>, buttonCount> buttonCodes{{
    {"again", ButtonName::command1},
    {"end", ButtonName::command2},
    {"home", ButtonName::command3},
}};

inline constexpr std::array<Coded<PointerButton>, 2> pointerButtonCodes{{
    {"left", PointerButton::left},
    {"other", PointerButton::other},
}};

// What an exported call answers when it refuses: always negative, where a call's own answer
// never is.
enum class Refusal { noSuchGame = -1, noSuchHost = -2, outOfRange = -3, noScreenSize = -4 };
inline constexpr std::array<Coded<Refusal>, 4> refusalCodes{{
    {"noSuchGame", Refusal::noSuchGame},
    {"noSuchHost", Refusal::noSuchHost},
    {"outOfRange", Refusal::outOfRange},
    {"noScreenSize", Refusal::noScreenSize},
}};

template <typename Value, std::size_t N>
[[nodiscard]] constexpr std::optional<Value> decode(const std::array<Coded<Value>, N>& table, int code)
{
    if (code < 0 || static_cast<std::size_t>(code) >= N)
        return std::nullopt;
    return table[static_cast<std::size_t>(code)].value;
}

template <typename Value, std::size_t N>
[[nodiscard]] constexpr int encode(const std::array<Coded<Value>, N>& table, Value value)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].value == value)
            return static_cast<int>(i);
    }
    return -1;
}

// Whether a table of an enum counting from 0 names each of its count values exactly once.
template <typename Value, std::size_t N>
[[nodiscard]] constexpr bool namesEachOnce(const std::array<Coded<Value>, N>& table)
{
    for (std::size_t i = 0; i < N; ++i) {
        const int code = encode(table, static_cast<Value>(i));
        if (code < 0 || table[static_cast<std::size_t>(code)].name.empty())
            return false;
        for (std::size_t j = i + 1; j < N; ++j) {
            if (table[i].value == table[j].value || table[i].name == table[j].name)
                return false;
        }
    }
    return true;
}

static_assert(namesEachOnce(keyCodes));
static_assert(namesEachOnce(timerCodes));
static_assert(namesEachOnce(buttonCodes));
static_assert(namesEachOnce(pointerButtonCodes));

// {"keys": {"ArrowLeft": 0, ...}, "timers": {...}, "buttons": {...}, "pointerButtons": {...},
// "refusals": {"noSuchGame": -1, ...}, "largestViewSide": 16384, "languages": ["ja", "en"]}: every
// code the page passes or is given, by name, the largest viewport side the game takes, and the
// languages the game plays in (a language's code is its place in that list).
void writeCallCodes(JsonText& json);

} // namespace tidora
