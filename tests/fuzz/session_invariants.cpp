// The rules checked after every call: window effects, timers, paint list, focus, repaints and the
// course of a game from its fresh window to its end.
#include "session_invariants.h"

#include "core/arrangements.h"
#include "core/design.h"
#include "core/effects/effect_timers.h"
#include "core/event_tables.h"
#include "core/game/state_fields.h"
#include "repaint_coverage.h"

#include <algorithm>

namespace tidora::fuzz {

namespace {

// Labels count from one: index 0 gives "timer1".
std::string timerLabel(std::size_t i)
{
    return "timer" + std::to_string(i + 1);
}

// Moves every side outward by the given amount: a box at left 10 with width 20, grown by 2, starts
// at 8 and is 24 wide.
Box grown(const Box& box, double by)
{
    return {box.left - by, box.top - by, box.width + 2 * by, box.height + 2 * by};
}

// True only for numbers that are values of Arrangement; any other number sent with arrange must
// leave the arrangement as it was.
bool namesArrangement(int number)
{
    return number >= 0 && number < arrangementCount;
}

// A window with every place and size taken out: what a new arrangement must leave as it was.
Form withoutPlaces(Form form)
{
    // The form comes by value, so blanking its boxes leaves the caller's form untouched; two forms
    // made equal here differ only in places and sizes.
    for (Label* label : {&form.label1, &form.label2, &form.label3})
        label->box = {};
    for (auto& control : form.bag)
        control.box = {};
    for (auto& control : form.ca)
        control.box = {};
    for (auto& control : form.de)
        control.box = {};
    for (auto& control : form.gomi)
        control.box = {};
    for (CommandButton* button : {&form.command1, &form.command2, &form.command3})
        button->box = {};
    for (TextBox* text : {&form.text1, &form.text2, &form.text3})
        text->box = {};
    form.vv.box = {};
    form.shape1.box = {};
    // The client size is blanked too, because a new arrangement takes its own size, which
    // checkArrangement compares separately.
    form.clientWidth = 0;
    form.scaleHeight = 0;
    return form;
}

// True when the text equals the text of some hole index from 0 to bagCount - 1, which is how the
// trap is written into text1.
bool isTrapIndex(const std::string& text)
{
    for (int i = 0; i < bagCount; ++i) {
        if (text == textForm(i))
            return true;
    }
    return false;
}

} // namespace

// Only references are kept, so the session, the front end and the tally must outlive these checks.
SessionInvariants::SessionInvariants(const Session& session, RecordingFrontEnd& frontEnd, Tally& tally)
    : session_(session), frontEnd_(frontEnd), tally_(tally)
{
}

// The form is copied only while a window exists; without one it stays as Snapshot leaves it, and
// nothing compares against it until a window is there.
SessionInvariants::Snapshot SessionInvariants::snapshot() const
{
    Snapshot s;
    s.window = session_.hasWindow();
    if (s.window)
        s.form = session_.form();
    s.painted = session_.paintList();
    s.ring = session_.focusRing();
    s.panelFocused = session_.panelHasFocus();
    s.focusedHole = session_.focusedHole();
    s.arrangement = session_.arrangement();
    return s;
}

// Must run before every call, in call order: after compares against this snapshot, and
// clickExpected also advances the record of pressed pointers, so a skipped call would leave both
// stale.
void SessionInvariants::before(const SessionCall& call)
{
    before_ = snapshot();
    expectedClick_ = clickExpected(call);
}

// Predicts which hole the call should click, if any. A left press over a hole is remembered by
// pointer, and the matching release counts as a click only when it is also left and lands on the
// same hole: a press of pointer 3 on hole 5 and a release on hole 5 give 5, while a release on
// hole 6 gives none.
std::optional<int> SessionInvariants::clickExpected(const SessionCall& call)
{
    // With no window no hole can be clicked, and the press record is left alone.
    if (!before_.window)
        return std::nullopt;
    const Form& form = before_.form;
    // A hole takes a click only if its number is in range and it is both visible and enabled.
    const auto takesClick = [&form](int i) {
        return i >= 0 && i < bagCount && form.bag[static_cast<std::size_t>(i)].visible &&
               form.bag[static_cast<std::size_t>(i)].enabled;
    };
    const auto forget = [this](PointerId pointer) {
        std::erase_if(presses_, [pointer](const auto& press) { return press.first == pointer; });
    };
    const bool left = static_cast<PointerButton>(call.button) == PointerButton::left;
    switch (call.kind) {
    case CallKind::pointerPress:
        // A new press of a pointer replaces its earlier one, even when the new press lands on no
        // hole or uses another button.
        forget(call.pointer);
        if (const std::optional<int> hole = left ? bagClickedAt(form, call.x, call.y) : std::nullopt) {
            // The record holds at most Session::pointerLimit presses; when it is full, the oldest
            // is dropped to make room.
            if (presses_.size() == Session::pointerLimit)
                presses_.erase(presses_.begin());
            presses_.emplace_back(call.pointer, *hole);
        }
        return std::nullopt;
    case CallKind::pointerRelease: {
        const auto press = std::find_if(presses_.begin(), presses_.end(),
                                        [&call](const auto& p) { return p.first == call.pointer; });
        if (press == presses_.end())
            return std::nullopt;
        const int pressed = press->second;
        presses_.erase(press);
        if (left && bagClickedAt(form, call.x, call.y) == pressed)
            return pressed;
        return std::nullopt;
    }
    case CallKind::pointerCancel:
        forget(call.pointer);
        return std::nullopt;
    case CallKind::pressHole:
        // A hole pressed directly needs no pointer but still must be in range, visible and
        // enabled; a number like -1 or bagCount gives no click.
        return takesClick(call.number) ? std::optional<int>(call.number) : std::nullopt;
    case CallKind::arrange:
        // A press made before the window turned lies somewhere else now.
        if (namesArrangement(call.number) && static_cast<Arrangement>(call.number) != before_.arrangement)
            presses_.clear();
        return std::nullopt;
    case CallKind::keyPress: {
        const auto key = static_cast<Key>(call.number);
        // Space or enter clicks the focused hole, but only without auto-repeat and only while the
        // panel had the focus before the call.
        if ((key == Key::space || key == Key::enter) && !call.flag && before_.panelFocused &&
            takesClick(before_.focusedHole))
            return before_.focusedHole;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Window effects and the arrangement are checked even when the call took the window away. After
// them, a window shown during this call begins a fresh game, and otherwise the call is held to the
// rules of the game in play.
void SessionInvariants::after(const SessionCall& call, bool keyTaken)
{
    checkWindowEffects(call);
    checkArrangement(call);
    if (call.kind == CallKind::keyPress) {
        // Key numbers from 0 through Key::enter count as known keys. The panel must take a key
        // exactly when a window existed, the panel had the focus before the call and the key was
        // known.
        const bool known = call.number >= 0 && call.number <= static_cast<int>(Key::enter);
        if (keyTaken != (before_.window && before_.panelFocused && known))
            fault(std::string("keyPress answered ") + (keyTaken ? "taken" : "not taken") +
                  " against the panel's focus");
    }
    if (!session_.hasWindow()) {
        // Presses are forgotten once the window is gone, so a later window cannot finish a click
        // begun on an earlier one.
        presses_.clear();
        for (std::size_t i = 0; i < frontEnd_.running.size(); ++i) {
            if (frontEnd_.running[i] != 0)
                fault(timerLabel(i) + " runs with no window");
        }
        if (!session_.paintList().empty() || session_.focusRing() || session_.panelHasFocus())
            fault("something left to draw or focus with no window");
        // Built once and kept: with no window, the session's controls must equal the design
        // exactly.
        static const Form design = designForm();
        if (session_.form() != design)
            fault("with no window the session's controls are not the design's");
        return;
    }
    checkTimers();
    checkPaintList();
    checkFocus();
    checkRepaints();
    if (frontEnd_.shown)
        checkFreshGame();
    else
        checkGame(call);
}

void SessionInvariants::checkWindowEffects(const SessionCall& call)
{
    // Counts each kind of window effect the front end recorded and compares the counts with what
    // this call alone should cause; any effect at all after a call made with no window, other than
    // start, is a fault.
    int shows = 0;
    int unloads = 0;
    int quits = 0;
    int opens = 0;
    for (const Effect& effect : frontEnd_.effects) {
        shows += effect.kind == Callback::show;
        unloads += effect.kind == Callback::unload;
        quits += effect.kind == Callback::quit;
        if (effect.kind == Callback::open) {
            ++opens;
            if (effect.text != homePageAddress)
                fault("opened an address that is not the home page: " + effect.text);
        }
    }
    const bool window = session_.hasWindow();
    if (frontEnd_.showing != window)
        fault(window ? "the session has a window the front end was never shown"
                     : "the session lost its window without unloading it");
    // A window may disappear only when the last recorded effect is a quit.
    if (before_.window && !window &&
        (frontEnd_.effects.empty() || frontEnd_.effects.back().kind != Callback::quit))
        fault("the window went without telling the program to end");

    struct Expected {
        int shows = 0, unloads = 0, quits = 0, opens = 0;
        bool window = false;
    } expected{0, 0, 0, 0, before_.window};
    const int button = call.kind == CallKind::pressButton ? call.number : -1;
    // Start with no window shows one. Command1 unloads the window and shows another. Command2 or
    // closeWindow unloads it and quits. Command3 opens one address and keeps the window. For
    // example, pressButton carrying command2's number must give 0, 1, 1, 0 and no window.
    if (call.kind == CallKind::start && !before_.window) {
        expected = {1, 0, 0, 0, true};
    } else if (before_.window && button == static_cast<int>(ButtonName::command1)) {
        expected = {1, 1, 0, 0, true};
    } else if (before_.window &&
               (button == static_cast<int>(ButtonName::command2) || call.kind == CallKind::closeWindow)) {
        expected = {0, 1, 1, 0, false};
    } else if (before_.window && button == static_cast<int>(ButtonName::command3)) {
        expected = {0, 0, 0, 1, true};
    }
    if (shows != expected.shows || unloads != expected.unloads || quits != expected.quits ||
        opens != expected.opens || window != expected.window) {
        fault("window effects " + std::to_string(shows) + " show, " + std::to_string(unloads) + " unload, " +
              std::to_string(quits) + " quit, " + std::to_string(opens) + " open, window " +
              (window ? "left" : "gone") + "; expected " + std::to_string(expected.shows) + ", " +
              std::to_string(expected.unloads) + ", " + std::to_string(expected.quits) + ", " +
              std::to_string(expected.opens) + ", window " + (expected.window ? "left" : "gone"));
    }
    if (!before_.window && call.kind != CallKind::start && !frontEnd_.effects.empty())
        fault("a call with no window reached the front end");
    // Start while a window is shown must leave the form exactly as it was.
    if (call.kind == CallKind::start && before_.window && session_.form() != before_.form)
        fault("start on a shown window changed it");
}

void SessionInvariants::checkArrangement(const SessionCall& call) const
{
    const bool turned = call.kind == CallKind::arrange && namesArrangement(call.number);
    // Only an arrange call with a number that names an arrangement may change it; arrange with
    // arrangementCount as its number keeps the earlier arrangement.
    const Arrangement expected = turned ? static_cast<Arrangement>(call.number) : before_.arrangement;
    if (session_.arrangement() != expected)
        fault("the arrangement is " + std::to_string(static_cast<int>(session_.arrangement())) + ", not " +
              std::to_string(static_cast<int>(expected)));
    // The layout rules apply only when a window existed and the arrangement really changed;
    // turning to the same arrangement is held to nothing more.
    if (!turned || !before_.window || expected == before_.arrangement)
        return;
    const Form& form = session_.form();
    if (withoutPlaces(form) != withoutPlaces(before_.form))
        fault("a new arrangement changed more than places and sizes");
    // The new client size must match the arrangement's reference size exactly.
    const Extent size = referenceSize(expected);
    if (form.clientWidth != size.width || form.scaleHeight != size.height)
        fault("a new arrangement does not take its own client size");
}

void SessionInvariants::checkTimers() const
{
    const Form& form = session_.form();
    for (std::size_t i = 0; i < timerTable.size(); ++i) {
        const Timer& timer = form.*timerTable[i].timer;
        // The front end reports 0 for a timer it does not run, and otherwise the interval in ms it
        // runs at.
        const int running = frontEnd_.running[i];
        if (running != 0 && !timer.enabled)
            fault(timerLabel(i) + " runs while the window has it disabled");
        if (running != 0 && running != timer.interval)
            fault(timerLabel(i) + " runs at " + std::to_string(running) + " ms, not its interval " +
                  std::to_string(timer.interval));
        // Only the fly-out may sleep while enabled, and only while no tick would move anything.
        if (running == 0 && timer.enabled && !(i == 1 && flyOutAtRest(form)))
            fault(timerLabel(i) + " is enabled but the front end does not run it");
    }
}

void SessionInvariants::checkPaintList() const
{
    const Form& form = session_.form();
    const std::vector<ControlRef> list = session_.paintList();
    // The list must go from bottom to top, and index 0 of stackingOrder is the top. Each entry
    // must therefore have a smaller stacking index than the one before it: indices 7, 4, 2 pass,
    // while 4, 7 fail, and so does a repeated entry.
    std::size_t previous = stackingOrder.size();
    for (const ControlRef ref : list) {
        const std::size_t at = stackingIndex(ref);
        if (at >= previous)
            fault("the paint list is not bottom to top at " + std::string(graphicName(ref.graphic)));
        previous = at;
        if (!isVisible(form, ref))
            fault(std::string("a hidden control in the paint list: ") + graphicName(ref.graphic));
    }
    std::array<bool, graphicalCount> visible{};
    std::array<bool, graphicalCount> opaque{};
    std::array<Box, graphicalCount> boxes{};
    for (std::size_t i = 0; i < stackingOrder.size(); ++i) {
        visible[i] = isVisible(form, stackingOrder[i]);
        opaque[i] = isOpaque(form, stackingOrder[i]);
        boxes[i] = boxOf(form, stackingOrder[i]);
    }
    const std::array<bool, graphicalCount> listed = drawnIn(list);
    // A visible control must be listed exactly when no single visible opaque control above it
    // covers its whole box; several controls that only cover it together do not count.
    for (std::size_t i = 0; i < stackingOrder.size(); ++i) {
        if (!visible[i])
            continue;
        bool underOpaque = false;
        for (std::size_t above = 0; above < i && !underOpaque; ++above)
            underOpaque = visible[above] && opaque[above] && boxes[above].covers(boxes[i]);
        const ControlRef ref = stackingOrder[i];
        if (underOpaque && listed[i])
            fault(std::string("a control wholly under an opaque one is painted: ") +
                  graphicName(ref.graphic) + "(" + std::to_string(ref.index) + ")");
        if (!underOpaque && !listed[i])
            fault(std::string("a visible control is missing from the paint list: ") +
                  graphicName(ref.graphic) + "(" + std::to_string(ref.index) + ")");
    }
}

void SessionInvariants::checkFocus() const
{
    const Form& form = session_.form();
    const int hole = session_.focusedHole();
    // The focused hole must always be a valid index, even when no hole is visible.
    if (hole < 0 || hole >= bagCount)
        fault("the focus ring is on hole " + std::to_string(hole));
    const bool anyVisible =
        std::any_of(form.bag.begin(), form.bag.end(), [](const Label& bag) { return bag.visible; });
    if (session_.panelInFocusChain() != anyVisible)
        fault("the panel is a focus stop exactly while a hole is visible");
    const Label& focused = form.bag[static_cast<std::size_t>(hole)];
    // The ring is the focused hole's box grown by the ring width on every side, and it exists only
    // while the panel has the focus and that hole is visible.
    const std::optional<Box> expected = session_.panelHasFocus() && focused.visible
                                            ? std::optional<Box>(grown(focused.box, Session::focusRingWidth))
                                            : std::nullopt;
    if (session_.focusRing() != expected)
        fault("the focus ring is not around the focused hole of a focused panel");
}

void SessionInvariants::checkRepaints()
{
    // A window shown in this call was painted whole: only what changed after the show counts.
    const bool fresh = frontEnd_.shown.has_value();
    // With no window before the call and none shown during it, there is nothing to compare.
    if (!fresh && !before_.window)
        return;
    const Form& base = fresh ? frontEnd_.shown->form : before_.form;
    const std::vector<ControlRef>& basePainted = fresh ? frontEnd_.shown->painted : before_.painted;
    // A freshly shown window had no focus ring at its show.
    const std::optional<Box> baseRing = fresh ? std::nullopt : before_.ring;
    // Only repaints recorded after the show count, since the show already painted the whole
    // window.
    const std::size_t from = fresh ? frontEnd_.shown->effectsBefore : 0;

    std::vector<Box> repainted;
    for (std::size_t i = from; i < frontEnd_.effects.size(); ++i) {
        if (frontEnd_.effects[i].kind == Callback::repaint)
            repainted.push_back(frontEnd_.effects[i].box);
    }
    const Form& now = session_.form();
    const std::vector<ControlRef> painted = session_.paintList();
    // repaintCoverage reports faults in how changed controls were repainted, and it lists the
    // controls whose drawing changed.
    const RepaintCoverage coverage = repaintCoverage(base, basePainted, now, painted, repainted);
    if (!coverage.fault.empty())
        fault(coverage.fault);

    const std::optional<Box> ring = session_.focusRing();
    std::vector<Box> places; // where something drawn changed: old and new places
    // When the ring moves, appears or goes, its old place and its new place, where present, must
    // each be covered by repaints.
    if (ring != baseRing) {
        for (const std::optional<Box>& r : {baseRing, ring}) {
            if (!r)
                continue;
            if (!coveredBy(*r, repainted))
                fault("the focus ring's place was not repainted");
            places.push_back(*r);
        }
    }
    for (const ControlRef ref : coverage.changed) {
        places.push_back(boxOf(base, ref));
        places.push_back(boxOf(now, ref));
    }
    // Asking for any repaint when no control and no ring changed is a fault.
    if (places.empty() && !repainted.empty())
        fault("repainted although nothing drawn changed");
    const Box client{0, 0, now.clientWidth, now.scaleHeight};
    // Each repaint must either lie within the client area or cover some changed place. With a
    // client area of 400 by 300, a repaint starting at left -10 that covers no changed place is a
    // fault.
    for (const Box& box : repainted) {
        const bool onAPlace =
            std::any_of(places.begin(), places.end(), [&box](const Box& place) { return box.covers(place); });
        if (!client.covers(box) && !onAPlace)
            fault("a repaint outside the window that covers no control's place");
    }
}

void SessionInvariants::checkFreshGame()
{
    const Form& form = session_.form();
    // Nothing may change between the show and the end of the call, so the form as shown is what
    // the fresh game starts from.
    if (form != frontEnd_.shown->form)
        fault("the window changed between its show and the end of the call");
    // A fresh window is laid out in the arrangement the session has now.
    const Form design = arrangedForm(session_.arrangement());
    if (!isTrapIndex(form.text1.text))
        fault("a fresh window's trap is \"" + form.text1.text + "\"");
    if (form.text2.text != design.text2.text || form.text3.text != "0")
        fault("a fresh window does not start with no click and no repair");
    for (std::size_t i = 0; i < form.bag.size(); ++i) {
        const Label& bag = form.bag[i];
        if (!bag.visible || !bag.enabled || bag.backColor != design.bag[i].backColor ||
            bag.box != design.bag[i].box)
            fault("a fresh window's hole " + std::to_string(i) + " is not as designed");
    }
    for (std::size_t i = 0; i < timerTable.size(); ++i) {
        if (form.*timerTable[i].timer != design.*timerTable[i].timer)
            fault("a fresh window's " + timerLabel(i) + " is not as designed");
    }
    if (form.shape1 != design.shape1 || form.vv != design.vv || form.de != design.de ||
        form.gomi != design.gomi || form.label2.visible || form.label3.caption != design.label3.caption ||
        std::any_of(form.ca.begin(), form.ca.end(), [](const Label& grade) { return grade.visible; }))
        fault("a fresh window does not show the start of a game");
    if (session_.panelHasFocus() || session_.focusedHole() != 0)
        fault("a fresh window starts with the panel's focus moved");
    // Starts tracking a new game: the trap is fixed for its length, and the safe clicks, repairs
    // and presses begin again from nothing.
    outcome_ = Outcome::inPlay;
    trap_ = form.text1.text;
    safePicks_ = 0;
    repaired_ = {};
    presses_.clear();
    ++tally_.newGames;
}

void SessionInvariants::checkGame(const SessionCall& call)
{
    const Form& form = session_.form();
    const Form& old = before_.form;
    // The trap chosen at the show must not change until the next fresh window.
    if (form.text1.text != trap_)
        fault("the trap moved within a game");
    const bool anyVisible =
        std::any_of(form.bag.begin(), form.bag.end(), [](const Label& b) { return b.visible; });
    const bool allVisible =
        std::all_of(form.bag.begin(), form.bag.end(), [](const Label& b) { return b.visible; });
    const bool anyEnabled =
        std::any_of(form.bag.begin(), form.bag.end(), [](const Label& b) { return b.enabled; });
    const bool allEnabled =
        std::all_of(form.bag.begin(), form.bag.end(), [](const Label& b) { return b.enabled; });

    // A predicted click counts only while the game is in play; after a win or a loss, clicks must
    // leave the game's text alone like any other call.
    if (outcome_ == Outcome::inPlay && expectedClick_) {
        const int k = *expectedClick_;
        if (form.text2.text != textForm(k))
            fault("a click on hole " + std::to_string(k) + " was not recorded");
        if (textForm(k) == trap_) {
            // Clicking the trap keeps every hole shown but disables them all and turns the shape
            // red. The repair count stays as it was, timers 2 to 4 and label2 come on, and the
            // game is lost.
            if (anyEnabled || !allVisible || form.shape1.backColor != colours::red ||
                form.text3.text != old.text3.text || !form.timer2.enabled || !form.timer3.enabled ||
                !form.timer4.enabled || !form.label2.visible)
                fault("the trap did not end the game as it should");
            outcome_ = Outcome::lost;
            ++tally_.losses;
        } else if (safePicks_ == 18) {
            if (anyVisible || !form.vv.visible || form.text3.text != "18" || !form.timer5.enabled ||
                form.timer4.enabled || form.de[0].picture != Picture::beatenDevil)
                fault("the 19th safe click did not win");
            outcome_ = Outcome::won;
            ++tally_.wins;
        } else {
            ++safePicks_;
            const auto hole = static_cast<std::size_t>(k);
            // A repairing click raises the count by one and turns the clicked hole blue; all holes
            // stay shown and enabled, and timer1 and label2 come on.
            if (form.text3.text != textForm(safePicks_) || form.bag[hole].backColor != colours::blue ||
                !form.timer1.enabled || !form.label2.visible || !allVisible || !allEnabled)
                fault("a safe click did not repair hole " + std::to_string(k));
            repaired_[hole] = true;
            ++tally_.safePicks;
        }
    } else if (form.text2.text != old.text2.text || form.text3.text != old.text3.text) {
        fault("the game's state changed without a click");
    }

    // Whatever the call, the repair count must always show the number of safe clicks tracked for
    // this game.
    if (form.text3.text != textForm(safePicks_))
        fault("the repair count shows " + form.text3.text + " after " + std::to_string(safePicks_) +
              " safe clicks");
    switch (outcome_) {
    case Outcome::inPlay:
        if (!allVisible || !allEnabled)
            fault("a hole is closed while the game is in play");
        break;
    case Outcome::won:
        if (anyVisible || !form.vv.visible)
            fault("a won game shows its holes again");
        break;
    case Outcome::lost:
        if (anyEnabled || form.shape1.backColor == colours::blue)
            fault("a lost game takes clicks again");
        break;
    }
    // A hole is blue exactly when it was repaired in this game, so no repair is ever undone and no
    // hole turns blue by itself.
    for (std::size_t i = 0; i < form.bag.size(); ++i) {
        const bool blue = form.bag[i].backColor == colours::blue;
        if (repaired_[i] && !blue)
            fault("repaired hole " + std::to_string(i) + " came open again");
        if (!repaired_[i] && blue)
            fault("hole " + std::to_string(i) + " turned blue without a repair");
    }
    // Timers 4 and 5 start with a loss and a win in turn, and never both at once.
    if (form.timer4.enabled && form.timer5.enabled)
        fault("both grade timers are enabled");
    // The fly-out's sideways step stops at the client area's side edges: garbage that was within
    // them stays within them.
    if (call.kind == CallKind::tick) {
        // Checked only on ticks, comparing each piece of garbage before and after. Garbage already
        // outside the side edges is not held to them.
        for (std::size_t i = 0; i < form.gomi.size(); ++i) {
            const Box& was = old.gomi[i].box;
            const Box& is = form.gomi[i].box;
            const auto within = [&form](const Box& box) {
                return box.left >= 0 && box.left + box.width <= form.clientWidth;
            };
            if (within(was) && !within(is))
                fault("garbage " + std::to_string(i) + " flew out through a side of the window");
        }
    }
    // Every grade is hidden while the game is in play and shown once it has ended, won or lost.
    for (const Label& grade : form.ca) {
        if (grade.visible != (outcome_ != Outcome::inPlay))
            fault("the grade row shows while the game is in play, or hides after its end");
    }
}

} // namespace tidora::fuzz
