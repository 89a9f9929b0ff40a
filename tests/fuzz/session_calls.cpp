// Reading, writing, making and telling the calls of a front end.
#include "session_calls.h"

#include <sstream>

namespace tidora::fuzz {

namespace {

// Indexes the table by the kind's own value, so each kind's entry must stay at the position of its
// code; the table lists kinds in the same order as CallKind, with reentry before arrange.
const CallEntry& entryOf(CallKind kind)
{
    return callTable[static_cast<std::size_t>(kind)];
}

} // namespace

// Looks up by the callback's number, so the names must stay in Callback's order; a number at or
// past callbackCount would index past the array, and readCall keeps callback numbers below it.
std::string_view callbackName(Callback callback)
{
    constexpr std::array<std::string_view, callbackCount> names{"advanceOf", "showWindow",  "unloadWindow",
                                                                "quit",      "openAddress", "startTimer",
                                                                "stopTimer", "repaint"};
    return names[static_cast<std::size_t>(callback)];
}

SessionCall readCall(InputBytes& input)
{
    SessionCall call;
    // Any byte names a kind: the table has 13 entries, so byte 20 gives 20 % 13 = 7, a keyPress.
    // Reading always consumes at least this one byte, even for calls without arguments.
    call.kind = callTable[input.byte() % callTable.size()].kind;
    const CallEntry& entry = entryOf(call.kind);
    // Arguments are read in the order the entry lists them, so a call's bytes are its code byte
    // followed by its arguments in table order; writeCall must keep exactly this order.
    for (std::size_t i = 0; i < entry.argumentCount; ++i) {
        switch (entry.arguments[i]) {
        case Argument::x:
            call.x = input.coordinate();
            break;
        case Argument::y:
            call.y = input.coordinate();
            break;
        case Argument::width:
            call.width = input.length();
            break;
        case Argument::height:
            call.height = input.length();
            break;
        case Argument::number:
            call.number = input.integer();
            break;
        case Argument::pointer:
            call.pointer = input.integer();
            break;
        case Argument::button:
            call.button = input.integer();
            break;
        case Argument::flag:
            // Only the lowest bit counts: a byte of 3 reads as true and 2 as false.
            call.flag = (input.byte() & 1) != 0;
            break;
        case Argument::callback:
            // Taken modulo the callback count, so byte 10 names callback 2.
            call.callback = input.byte() % callbackCount;
            break;
        }
    }
    return call;
}

void writeCall(OutputBytes& output, const SessionCall& call)
{
    // The kind's own value is written, which is below the table's size, so readCall's modulo gives
    // the same kind back.
    output.byte(static_cast<std::uint8_t>(call.kind));
    const CallEntry& entry = entryOf(call.kind);
    for (std::size_t i = 0; i < entry.argumentCount; ++i) {
        switch (entry.arguments[i]) {
        case Argument::x:
            output.coordinate(call.x);
            break;
        case Argument::y:
            output.coordinate(call.y);
            break;
        case Argument::width:
            output.length(call.width);
            break;
        case Argument::height:
            output.length(call.height);
            break;
        case Argument::number:
            output.integer(call.number);
            break;
        case Argument::pointer:
            output.integer(call.pointer);
            break;
        case Argument::button:
            output.integer(call.button);
            break;
        case Argument::flag:
            output.byte(call.flag ? 1 : 0);
            break;
        case Argument::callback:
            output.byte(static_cast<std::uint8_t>(call.callback));
            break;
        }
    }
}

bool makeCall(Session& session, const SessionCall& call)
{
    // The button, like the numbers below, is cast without a range check, so values that name no
    // button, timer, key or arrangement still reach the session.
    const auto button = static_cast<PointerButton>(call.button);
    switch (call.kind) {
    case CallKind::pointerPress:
        session.pointerPress(call.x, call.y, button, call.pointer);
        break;
    case CallKind::pointerRelease:
        session.pointerRelease(call.x, call.y, button, call.pointer);
        break;
    case CallKind::pointerCancel:
        session.pointerCancel(call.pointer);
        break;
    case CallKind::pressHole:
        session.pressHole(call.number);
        break;
    case CallKind::tick:
        session.tick(static_cast<TimerName>(call.number));
        break;
    case CallKind::pressButton:
        session.pressButton(static_cast<ButtonName>(call.number));
        break;
    case CallKind::clientSize:
        session.setClientSize(call.width, call.height);
        break;
    case CallKind::keyPress:
        return session.keyPress(static_cast<Key>(call.number), call.flag);
    case CallKind::panelFocus:
        session.setPanelFocus(call.flag);
        break;
    case CallKind::closeWindow:
        session.closeWindow();
        break;
    case CallKind::start:
        session.start();
        break;
    case CallKind::arrange:
        session.arrange(static_cast<Arrangement>(call.number));
        break;
    // A re-entry makes no call on the session itself and answers false like every other call but a
    // key press.
    case CallKind::reentry:
        break;
    }
    return false;
}

std::string describe(const SessionCall& call)
{
    const CallEntry& entry = entryOf(call.kind);
    std::ostringstream out;
    // Seventeen significant digits are enough to tell any two doubles apart, so a reported
    // coordinate matches the one that was played.
    out.precision(17);
    out << entry.name;
    for (std::size_t i = 0; i < entry.argumentCount; ++i) {
        // The first argument follows the name after a space and the rest after a comma, as in
        // "setClientSize width 640, height 480".
        out << (i == 0 ? " " : ", ");
        switch (entry.arguments[i]) {
        case Argument::x:
            out << "x " << call.x;
            break;
        case Argument::y:
            out << "y " << call.y;
            break;
        case Argument::width:
            out << "width " << call.width;
            break;
        case Argument::height:
            out << "height " << call.height;
            break;
        case Argument::number:
            // A number argument has no label because the call's name already tells what it
            // numbers.
            out << call.number;
            break;
        case Argument::pointer:
            out << "pointer " << call.pointer;
            break;
        case Argument::button:
            out << "button " << call.button;
            break;
        case Argument::flag:
            out << (call.flag ? "true" : "false");
            break;
        case Argument::callback:
            out << callbackName(static_cast<Callback>(call.callback));
            break;
        }
    }
    return out.str();
}

} // namespace tidora::fuzz
