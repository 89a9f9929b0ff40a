// Two sessions play each input. The one under test sits behind a front end that makes some calls
// from inside its callbacks; a reference session gets the same calls one after another, as the
// contract says deferred calls run, and is checked against the rules after each call. After each
// of the front end's calls the two must agree on the window and on everything asked of the front end.
#include "session_run.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>

namespace tidora::fuzz {

namespace {

// What a front end can read of the session from inside a callback.
struct SessionView {
    bool window = false;
    std::optional<Form> form;
    std::vector<ControlRef> painted;
    std::optional<Box> ring;
    bool panelFocused = false;
    int focusedHole = 0;
    bool panelInChain = false;
    bool operator==(const SessionView&) const = default;
};

SessionView viewOf(const Session& session)
{
    SessionView view;
    view.window = session.hasWindow();
    if (view.window)
        view.form = session.form();
    view.painted = session.paintList();
    view.ring = session.focusRing();
    view.panelFocused = session.panelHasFocus();
    view.focusedHole = session.focusedHole();
    view.panelInChain = session.panelInFocusChain();
    return view;
}

// The same as comparing two views, without copying either window.
bool sameView(const Session& a, const Session& b)
{
    return a.hasWindow() == b.hasWindow() && (!a.hasWindow() || a.form() == b.form()) &&
           a.paintList() == b.paintList() && a.focusRing() == b.focusRing() &&
           a.panelHasFocus() == b.panelHasFocus() && a.focusedHole() == b.focusedHole() &&
           a.panelInFocusChain() == b.panelInFocusChain();
}

// A call the front end will make from inside the next callback of a kind.
struct Reentry {
    Callback from;
    SessionCall call;
};

// Re-entries waiting for their callback; more are dropped.
constexpr std::size_t armedLimit = 16;

// TIDORA_FUZZ_NO_KEYS_FROM_CALLBACKS=1 leaves out key presses made from a callback: a way to run a
// campaign past that known fault (see README.md) until the session answers them in turn.
bool keysFromCallbacks()
{
    static const bool allowed = [] {
        const char* setting = std::getenv("TIDORA_FUZZ_NO_KEYS_FROM_CALLBACKS");
        return setting == nullptr || std::string_view(setting) != "1";
    }();
    return allowed;
}

} // namespace

void playInput(std::span<const std::uint8_t> bytes, Tally& tally)
{
    InputBytes input(bytes);
    // The rules' random draws come from the input; the reference gets the same values in turn.
    std::vector<std::int16_t> draws;
    std::size_t replayed = 0;
    const DrawInteger draw = [&input, &draws](int n) {
        const auto value = static_cast<std::int16_t>(input.byteFromBack() % n);
        draws.push_back(value);
        return value;
    };
    const DrawInteger replay = [&draws, &replayed](int n) {
        if (replayed >= draws.size())
            fault("the calls made one after another drew more than the same calls made from callbacks");
        const std::int16_t value = draws[replayed++];
        if (value >= n)
            fault("the calls made one after another drew in another order");
        return value;
    };

    RecordingFrontEnd frontEnd;
    RecordingFrontEnd referenceFrontEnd;
    Session session(frontEnd, draw);
    Session reference(referenceFrontEnd, replay);
    frontEnd.session = &session;
    referenceFrontEnd.session = &reference;
    SessionInvariants invariants(reference, referenceFrontEnd, tally);
    FaultContext& context = faultContext();

    std::deque<Reentry> armed;
    std::vector<SessionCall> madeFromCallbacks;
    bool inCallback = false;
    frontEnd.afterCallback = [&](Callback callback) {
        if (inCallback)
            fault(std::string("a call made from a callback ran at once: it called ") +
                  std::string(callbackName(callback)));
        const auto next = std::find_if(armed.begin(), armed.end(),
                                       [callback](const Reentry& r) { return r.from == callback; });
        if (next == armed.end())
            return;
        const SessionCall call = next->call;
        armed.erase(next);
        const SessionView seen = viewOf(session);
        inCallback = true;
        ++tally.sessionCalls;
        ++tally.deferredCalls;
        makeCall(session, call);
        inCallback = false;
        if (viewOf(session) != seen) {
            context.call = call;
            context.reentered = true;
            fault(std::string("a call made from ") + std::string(callbackName(callback)) +
                  " changed the window under the callback");
        }
        madeFromCallbacks.push_back(call);
    };

    std::vector<Effect> referenceEffects;
    const auto makeOnReference = [&](const SessionCall& call) {
        referenceFrontEnd.clear();
        invariants.before(call);
        const bool taken = makeCall(reference, call);
        invariants.after(call, taken);
        referenceEffects.insert(referenceEffects.end(), referenceFrontEnd.effects.begin(),
                                referenceFrontEnd.effects.end());
        return taken;
    };

    // Every run begins as the program does, with a start; the input goes on from the shown window.
    bool programStart = true;
    std::size_t number = 0;
    while (programStart || !input.empty()) {
        const SessionCall call = programStart ? SessionCall{CallKind::start} : readCall(input);
        programStart = false;
        if (call.kind == CallKind::reentry) {
            const SessionCall next = readCall(input);
            const bool leftOut = next.kind == CallKind::keyPress && !keysFromCallbacks();
            if (next.kind != CallKind::reentry && !leftOut && armed.size() < armedLimit)
                armed.push_back({static_cast<Callback>(call.callback), next});
            continue;
        }
        context.callNumber = ++number;
        context.call = call;
        context.reentered = false;
        frontEnd.clear();
        madeFromCallbacks.clear();
        referenceEffects.clear();

        ++tally.sessionCalls;
        const bool taken = makeCall(session, call);

        if (makeOnReference(call) != taken)
            fault("the key was taken by one session and not by the other");
        for (const SessionCall& later : madeFromCallbacks) {
            context.call = later;
            context.reentered = true;
            makeOnReference(later);
        }
        context.call = call;
        context.reentered = false;
        if (replayed != draws.size())
            fault("the calls made one after another drew less than the same calls made from callbacks");

        if (!sameView(session, reference))
            fault("calls made from callbacks left another window than the same calls made one after another");
        if (frontEnd.effects != referenceEffects)
            fault(
                "calls made from callbacks asked other things of the front end than the same calls made one "
                "after another");
        if (frontEnd.running != referenceFrontEnd.running || frontEnd.showing != referenceFrontEnd.showing)
            fault("calls made from callbacks left other timers running than the same calls made one after "
                  "another");
    }
}

} // namespace tidora::fuzz
