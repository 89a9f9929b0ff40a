// Every call a front end can make into the session, as data: read from the fuzzer's bytes, written
// into the seed inputs, made on a session and told in a fault's message.
#pragma once

#include "core/session.h"
#include "input_bytes.h"

#include <array>
#include <string>
#include <string_view>

namespace tidora::fuzz {

// In the order of their codes: a new kind goes at the end, so the seeds keep their meaning.
enum class CallKind {
    pointerPress,
    pointerRelease,
    pointerCancel,
    pressHole,
    tick,
    pressButton,
    clientSize,
    keyPress,
    panelFocus,
    closeWindow,
    start,
    // Not a call of its own: the call after it is made from inside a callback of the front end.
    reentry,
    arrange,
};

// What a call carries. Numbers that name something (a hole, a timer, a button, a key) are read as
// any integer, so that numbers naming nothing reach the session too.
enum class Argument { x, y, width, height, number, pointer, button, flag, callback };

struct SessionCall {
    CallKind kind = CallKind::start;
    double x = 0;
    double y = 0;
    double width = 0; // a client size
    double height = 0;
    int number = 0; // hole, timer, button, key or arrangement
    PointerId pointer = mousePointer;
    int button = 0;    // 0 is the left button
    bool flag = false; // auto-repeat of a key; focus given or taken
    int callback = 0;  // for a re-entry: the callback that makes the next call
};

// The front end's callbacks, in the order of their numbers in the input.
enum class Callback { measure, show, unload, quit, open, startTimer, stopTimer, repaint };
inline constexpr int callbackCount = 8;
[[nodiscard]] std::string_view callbackName(Callback callback);

struct CallEntry {
    CallKind kind;
    std::string_view name;
    std::array<Argument, 4> arguments;
    std::size_t argumentCount;
};

inline constexpr std::array<CallEntry, 13> callTable{{
    {CallKind::pointerPress,
     "pointerPress",
     {Argument::x, Argument::y, Argument::button, Argument::pointer},
     4},
    {CallKind::pointerRelease,
     "pointerRelease",
     {Argument::x, Argument::y, Argument::button, Argument::pointer},
     4},
    {CallKind::pointerCancel, "pointerCancel", {Argument::pointer}, 1},
    {CallKind::pressHole, "pressHole", {Argument::number}, 1},
    {CallKind::tick, "tick", {Argument::number}, 1},
    {CallKind::pressButton, "pressButton", {Argument::number}, 1},
    {CallKind::clientSize, "setClientSize", {Argument::width, Argument::height}, 2},
    {CallKind::keyPress, "keyPress", {Argument::number, Argument::flag}, 2},
    {CallKind::panelFocus, "setPanelFocus", {Argument::flag}, 1},
    {CallKind::closeWindow, "closeWindow", {}, 0},
    {CallKind::start, "start", {}, 0},
    {CallKind::reentry, "from a callback:", {Argument::callback}, 1},
    {CallKind::arrange, "arrange", {Argument::number}, 1},
}};

// The next call in the input. A code byte past the table's end names the kind it gives modulo the
// table's size.
[[nodiscard]] SessionCall readCall(InputBytes& input);
void writeCall(OutputBytes& output, const SessionCall& call);

// Makes the call; for a key, whether the panel took it.
bool makeCall(Session& session, const SessionCall& call);

// The call as a line of a fault report.
[[nodiscard]] std::string describe(const SessionCall& call);

} // namespace tidora::fuzz
