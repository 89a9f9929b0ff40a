// Writes the seed inputs of the session fuzzer's corpus: short games that reach a win, a loss, a
// new game, calls from callbacks and numbers that name nothing, and the inputs kept for faults once
// found. Run it again after a change to how inputs are read:
//     tidora_session_seeds tests/fuzz/corpus tests/fuzz/regressions
#include "core/arrangements.h"
#include "core/design.h"
#include "session_calls.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace tidora::fuzz {
namespace {

// Quiet NaN and positive infinity are used as coordinates and sizes in the odd-number seeds, to
// feed the session values that name no place.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Builds one corpus input by chaining calls. Each call is written to out at once, and the bytes
// that the session's random draws will take are queued in out.draws. The calls and the draws must
// stay in the order the session makes and draws them, because playInput replays the draws to the
// reference session one by one.
class Seed {
  public:
    // The name becomes the file name that write gives the seed.
    explicit Seed(std::string name) : name(std::move(name)) {}
    std::string name;
    OutputBytes out;

    // Encodes any call as it stands, with no checks, so callers can write numbers that name
    // nothing.
    Seed& call(SessionCall c)
    {
        writeCall(out, c);
        return *this;
    }
    // A fresh window whose trap the draw puts on a hole. The first start is the program's own,
    // which every input begins with.
    Seed& start(int trap)
    {
        // The trap's draw is queued for every start, the first one included, because the program's
        // own start still draws a trap.
        out.draws.push_back(static_cast<std::uint8_t>(trap));
        // No call is written for the first start, because playInput always makes a start before it
        // reads any input.
        if (!started_) {
            started_ = true;
            return *this;
        }
        return call({CallKind::start});
    }
    Seed& newGame(int trap)
    {
        // Button 0 is the call that starts a new game here, so the trap draw is queued just before
        // it.
        out.draws.push_back(static_cast<std::uint8_t>(trap));
        return button(0);
    }
    Seed& press(double x, double y, int button = 0, PointerId pointer = mousePointer)
    {
        // Leaving out button and pointer gives a primary-button press by the mouse pointer.
        return call({.kind = CallKind::pointerPress, .x = x, .y = y, .pointer = pointer, .button = button});
    }
    Seed& release(double x, double y, int button = 0, PointerId pointer = mousePointer)
    {
        return call({.kind = CallKind::pointerRelease, .x = x, .y = y, .pointer = pointer, .button = button});
    }
    // A mouse click on the middle of a hole; the draw is the taunt line a safe pick shows, or the
    // trap's line.
    Seed& click(int hole, int draw = 0)
    {
        // The hole's box comes from the seed's current arrangement, so that after arrange the
        // click still lands on the hole.
        const Box& box = holes[static_cast<std::size_t>(hole)].box;
        // Casting to int drops the fraction, so the point is a whole number. For example, left 120
        // with width 975 gives x = 607.
        const double x = static_cast<int>(box.left + box.width / 2);
        const double y = static_cast<int>(box.top + box.height / 2);
        // The draw is queued before the press and release that answer it.
        out.draws.push_back(static_cast<std::uint8_t>(draw));
        return press(x, y).release(x, y);
    }
    // Names the hole by number instead of by a point, so it does not depend on where the
    // arrangement puts the hole.
    Seed& pressHole(int hole) { return call({.kind = CallKind::pressHole, .number = hole}); }
    Seed& tick(int timer, int times = 1)
    {
        // Each tick is a separate call. For example, tick(1, 20) writes twenty calls with number
        // 1.
        for (int i = 0; i < times; ++i)
            call({.kind = CallKind::tick, .number = timer});
        return *this;
    }
    Seed& button(int number) { return call({.kind = CallKind::pressButton, .number = number}); }
    Seed& size(double width, double height)
    {
        return call({.kind = CallKind::clientSize, .width = width, .height = height});
    }
    // A taller or shorter client area of the design's width.
    Seed& height(double twips) { return size(designClientWidth, twips); }
    // Later clicks aim at the holes where the arrangement puts them.
    Seed& arrange(int arrangement)
    {
        // The hole map changes only for numbers in range. An out-of-range number is still written
        // as a call, so later clicks keep aiming at the last valid arrangement.
        if (arrangement >= 0 && arrangement < arrangementCount)
            holes = arrangedForm(static_cast<Arrangement>(arrangement)).bag;
        return call({.kind = CallKind::arrange, .number = arrangement});
    }
    Seed& key(Key key, bool autoRepeat = false)
    {
        // The key is written as its enum value, and the auto-repeat bit goes in flag.
        return call({.kind = CallKind::keyPress, .number = static_cast<int>(key), .flag = autoRepeat});
    }
    Seed& focus(bool focused) { return call({.kind = CallKind::panelFocus, .flag = focused}); }
    Seed& close() { return call({CallKind::closeWindow}); }
    // The next call is made from inside the next callback of this kind.
    Seed& from(Callback callback)
    {
        // playInput does not make this call itself. It reads the next call and arms it for the
        // next callback of this kind, and drops it if that next call is another reentry or 16 are
        // already armed.
        SessionCall c{CallKind::reentry};
        c.callback = static_cast<int>(callback);
        return call(c);
    }
    // Safe clicks on every hole but the trap, from the first, as many as asked.
    Seed& repairs(int trap, int count)
    {
        // Hole wraps to 0 after bagCount - 1, and the trap hole is skipped without counting. For
        // example, repairs(19, 19) clicks holes 0 to 18.
        for (int hole = 0, done = 0; done < count; hole = (hole + 1) % bagCount) {
            if (hole == trap)
                continue;
            // The draws cycle through 0 to 24 as the safe clicks go on.
            click(hole, done % 25);
            ++done;
        }
        return *this;
    }

  private:
    // Starts from the design's layout and is replaced only by arrange.
    std::array<Label, bagCount> holes = designForm().bag;
    // Records whether the program's own start has been taken, so only later starts write a call.
    bool started_ = false;
};

std::vector<Seed> seeds()
{
    std::vector<Seed> all;
    // Each seed is built on a fresh Seed and then moved in, so no seed sees another's calls or
    // started_ flag.
    const auto add = [&all](const std::string& name, const std::function<void(Seed&)>& make) {
        Seed seed(name);
        make(seed);
        all.push_back(std::move(seed));
    };
    add("start", [](Seed& s) { s.start(7); });
    // Nineteen safe clicks around trap 19, then three ticks of timer number 4 and two of number 0.
    add("win-nineteen-holes", [](Seed& s) { s.start(19).repairs(19, 19).tick(4, 3).tick(0, 2); });
    // Clicks the same non-trap hole nineteen times, each with its own draw, to see how repeated
    // clicks on one hole are counted.
    add("win-one-hole-nineteen-times", [](Seed& s) {
        s.start(3);
        for (int i = 0; i < 19; ++i)
            s.click(5, i);
        s.tick(4, 2);
    });
    // After the repairs, clicks and a pressHole land where the holes were, to test answers after
    // the game has ended.
    add("win-then-click-where-holes-were",
        [](Seed& s) { s.start(0).repairs(0, 19).click(1).click(0).pressHole(2); });
    // Hits the trap on the first click, then runs many ticks of timers 1 to 3 after the loss.
    add("trap-first-click", [](Seed& s) { s.start(0).click(0, 3).tick(1, 20).tick(2, 3).tick(3, 3); });
    // Each count makes its own seed and file. The trap is clicked after that many repairs, and
    // then a click and a pressHole come after the loss.
    for (const int repaired : {4, 5, 9, 10, 14, 18}) {
        add("trap-after-" + std::to_string(repaired) + "-repairs", [repaired](Seed& s) {
            s.start(10).repairs(10, repaired).click(10, 9).tick(3, 3).click(3).pressHole(4);
        });
    }
    add("fly-out-and-client-heights", [](Seed& s) {
        // Changes the client height while timer 1 keeps ticking after the trap, so every tick sees
        // a new height.
        s.start(2).click(2, 1).tick(1, 20).height(20000).tick(1, 15).height(4000).tick(1, 3);
        // Heights that name no size: NaN, negative, infinite, huge and zero, each followed by
        // ticks.
        s.height(nan).height(-1).height(inf).height(1e300).tick(1, 2).height(0).tick(1, 2);
    });
    add("taunt-line-fades",
        [](Seed& s) { s.start(5).click(1, 9).click(2, 4).tick(0, 2).click(5, 0).tick(0); });
    add("new-game-mid-game",
        [](Seed& s) { s.start(4).repairs(4, 6).newGame(11).repairs(11, 3).click(11, 2); });
    // Asks for a new game with the same trap hole while timers 1 and 2 are still ticking from the
    // loss.
    add("new-game-during-fly-out",
        [](Seed& s) { s.start(6).click(6).tick(1, 5).tick(2).newGame(6).tick(1, 2); });
    add("quit-then-start",
        [](Seed& s) { s.start(1).click(2).button(1).tick(0).pressHole(3).start(8).click(8); });
    add("close-then-start", [](Seed& s) { s.start(1).close().close().start(2).click(2).close().start(3); });
    add("home-page-twice", [](Seed& s) { s.start(9).button(2).click(1).button(2); });
    add("calls-with-no-window", [](Seed& s) {
        s.start(4).button(1);
        // Every one of these calls is made after button 1, while there is no window.
        s.click(1).tick(0).tick(1).button(0).button(1).button(2).focus(true).key(Key::space).close();
        s.height(9000).start(12).click(12);
    });
    add("keyboard-repairs", [](Seed& s) {
        s.start(0).key(Key::space).focus(true).key(Key::right).key(Key::down).key(Key::space, true);
        // This draw is queued between two space presses, so it is taken by the key that follows
        // it.
        s.out.draws.push_back(3);
        s.key(Key::space);
        s.out.draws.push_back(4);
        s.key(Key::enter).key(Key::left).key(Key::up).key(Key::up).focus(false).key(Key::enter);
    });
    add("keyboard-win", [](Seed& s) {
        s.start(7).focus(true);
        // Each enter press gets its own draw, numbered 0 to 18.
        for (int i = 0; i < 19; ++i) {
            s.out.draws.push_back(static_cast<std::uint8_t>(i));
            s.key(Key::enter);
        }
        s.key(Key::left).key(Key::space).focus(false).focus(true);
    });
    add("keyboard-trap", [](Seed& s) {
        s.start(0).focus(true);
        s.out.draws.push_back(5);
        s.key(Key::space).key(Key::right).key(Key::space).tick(3, 2);
    });
    add("pointers-each-their-own", [](Seed& s) {
        // Uses the design layout directly, which matches the seed's holes because this seed never
        // arranges.
        const Box hole = designForm().bag[3].box;
        const double x = hole.left + 10;
        const double y = hole.top + 10;
        s.start(15);
        // Twelve pointers, numbered 0 to 11, press the same point, and none of them releases
        // first.
        for (int pointer = 0; pointer < 12; ++pointer)
            s.press(x, y, 0, pointer);
        s.out.draws.push_back(1);
        // The releases come out of press order. Each pointer's release should answer only its own
        // press.
        s.release(x, y, 0, 11).release(x, y, 0, 0).release(x, y, 0, 1);
        // Pointer 5 is cancelled before its release, so that release follows no live press of its
        // own.
        s.call({.kind = CallKind::pointerCancel, .pointer = 5});
        s.out.draws.push_back(2);
        s.release(x, y, 0, 5).release(x, y, 0, 6);
        // Pointer -1, a release with another button than its press, and button 7 on pointer 3.
        s.press(x, y, 0, -1).release(x, y, 1, -1).press(x, y, 7, 3).release(x, y, 7, 3);
    });
    add("release-elsewhere", [](Seed& s) {
        const Box a = designForm().bag[0].box;
        const Box b = designForm().bag[1].box;
        // The press on hole 0 is released over hole 1, then released again where it pressed, with
        // no press left.
        s.start(9).press(a.left + 5, a.top + 5).release(b.left + 5, b.top + 5).release(a.left + 5, a.top + 5);
        // The last pair releases outside the client area, then presses and releases at a point
        // away from the holes.
        s.press(a.left + 5, a.top + 5).release(-100, -100).press(100, 100).release(100, 100);
    });
    add("odd-numbers", [](Seed& s) {
        constexpr int intMin = std::numeric_limits<int>::min();
        constexpr int intMax = std::numeric_limits<int>::max();
        s.start(13);
        // Hole numbers below zero, past the last hole, and at the int limits.
        for (const int n : {-1, 20, intMin, intMax, 1000000})
            s.pressHole(n);
        for (const int n : {-1, 5, intMin, intMax})
            s.tick(n);
        for (const int n : {3, -1, 255, intMin})
            s.button(n);
        s.focus(true);
        for (const int n : {6, -1, intMax})
            s.call({.kind = CallKind::keyPress, .number = n});
        // Each value is used for both coordinates of the press, and the release keeps only x, at y
        // 500.
        for (const double v : {nan, inf, -inf, 1e300, -1e15, std::numeric_limits<double>::denorm_min(), -0.0})
            s.press(v, v).release(v, 500);
        // The button and pointer swap between the int limits, so the release matches neither field
        // of its press.
        s.press(5000, 5000, intMin, intMax).release(5000, 5000, intMax, intMin);
        s.call({.kind = CallKind::pointerCancel, .pointer = intMin});
        s.click(13, 7);
    });
    add("reentry-repaint-presses-a-hole", [](Seed& s) {
        // The pressHole is made from inside the next repaint callback, not where it sits in the
        // input.
        s.start(19).from(Callback::repaint).pressHole(4);
        s.out.draws.push_back(6);
        s.click(3, 2).click(4, 5);
    });
    add("reentry-repaint-clicks-the-trap", [](Seed& s) {
        s.start(19).from(Callback::repaint).pressHole(19);
        s.out.draws.push_back(1);
        s.click(3).tick(1, 3);
    });
    add("reentry-show-starts-again", [](Seed& s) {
        // Both armed calls are made from show callbacks. Armed calls wait in input order, so the
        // start call takes the first show and button 0 the next.
        s.start(2).from(Callback::show).call({CallKind::start}).from(Callback::show).button(0);
        s.out.draws.push_back(8);
        s.newGame(4).click(4);
    });
    add("reentry-unload-closes", [](Seed& s) {
        // Closes the window from inside the unload callback that the close itself can trigger.
        s.start(2).from(Callback::unload).close();
        s.out.draws.push_back(3);
        s.newGame(5).start(1).click(1);
    });
    add("reentry-quit-starts",
        [](Seed& s) { s.start(2).from(Callback::quit).call({CallKind::start}).start(6).button(1).click(6); });
    add("reentry-timer-start-new-game", [](Seed& s) {
        s.start(0).from(Callback::startTimer).button(0);
        s.out.draws.push_back(12);
        s.click(5).click(12, 1).tick(1, 2);
    });
    add("reentry-timer-stop-ticks", [](Seed& s) {
        // One tick is armed on each stopTimer, and the clicks and ticks that follow give those
        // callbacks a chance to fire.
        s.start(0)
            .from(Callback::stopTimer)
            .tick(0)
            .from(Callback::stopTimer)
            .tick(1)
            .click(3)
            .tick(0)
            .click(0, 4);
        s.tick(1, 4);
    });
    add("reentry-measure-focus", [](Seed& s) {
        s.start(0)
            .from(Callback::measure)
            .focus(true)
            .click(0, 2)
            .from(Callback::measure)
            .height(3000)
            .tick(1, 8);
    });
    add("reentry-open-quits",
        [](Seed& s) { s.start(0).from(Callback::open).button(1).button(2).start(3).button(2); });
    add("reentry-chain", [](Seed& s) {
        // Several calls are armed at once on repaint. Each repaint callback takes the oldest
        // matching one.
        s.start(17).from(Callback::repaint).pressHole(1).from(Callback::repaint).pressHole(2);
        s.from(Callback::repaint).height(12000).from(Callback::startTimer).tick(0);
        s.out.draws.push_back(3);
        s.out.draws.push_back(4);
        s.click(0, 5).click(17, 6).tick(1, 4);
    });
    add("reentry-after-quit", [](Seed& s) {
        s.start(1).from(Callback::repaint).close().click(2).from(Callback::show).pressHole(1).start(1);
    });
    add("arrangements-mid-game", [](Seed& s) {
        // Arranges while a game is running, so later clicks follow the holes to their new places
        // through holes.
        s.start(8).repairs(8, 5).arrange(1).click(2, 3).arrange(2).click(8, 4).tick(1, 10).arrange(0).tick(1,
                                                                                                           3);
        s.arrange(1).newGame(3).repairs(3, 2);
    });
    add("portrait-fly-out-along-the-edges", [](Seed& s) {
        s.start(0)
            .arrange(1)
            .click(0, 1)
            .tick(1, 30)
            .size(4000, 28000)
            .tick(1, 60)
            .size(2000, 28000)
            .tick(1, 5);
    });
    add("landscape-win",
        [](Seed& s) { s.start(6).arrange(2).repairs(6, 19).tick(4, 2).arrange(1).arrange(1); });
    add("arrange-with-no-window", [](Seed& s) {
        // Arrangements 7 and -1 are out of range, so the click on hole 14 still aims at
        // arrangement 2's layout.
        s.start(1).button(1).arrange(2).arrange(7).arrange(-1).start(14).click(14).arrange(0);
    });
    add("turned-between-press-and-release", [](Seed& s) {
        const Box hole = designForm().bag[9].box;
        // The arrangement changes between press and release, so the release point may lie on
        // another hole or none.
        s.start(2).press(hole.left + 20, hole.top + 20).arrange(2).release(hole.left + 20, hole.top + 20);
        s.press(hole.left + 20, hole.top + 20).arrange(2).release(hole.left + 20, hole.top + 20);
    });
    add("odd-sizes", [](Seed& s) {
        // NaN, negative infinity, negative and zero sizes, each with the trap's fly-out still
        // ticking.
        s.start(3).click(3).size(nan, 9000).size(9000, -inf).size(-1, -1).size(0, 0).tick(1, 3);
        // Ends on 13425 by 10155.
        s.size(1e300, 1e300).tick(1, 2).size(13425, 10155).tick(1, 2);
    });
    add("reentry-repaint-turns", [](Seed& s) {
        s.start(11)
            .from(Callback::repaint)
            .arrange(1)
            .from(Callback::repaint)
            .arrange(2)
            .click(4, 2)
            .click(5, 3);
        // A call armed on show changes the arrangement before the new game's first click.
        s.from(Callback::show).arrange(0).newGame(11);
    });
    return all;
}

// Inputs that once broke a rule, each kept with the fault it showed.
std::vector<Seed> regressions()
{
    std::vector<Seed> all;
    // Space pressed from a callback while the panel has the focus, after a new game was asked for
    // from the same call: the key is judged on the spot, so the deferred press repairs a hole of
    // the new game, whose panel does not have the focus.
    Seed key("key-from-callback-across-new-game");
    // Both calls are armed on repaint. The first repaint makes button 0 and the next makes the
    // space press, each as a separate deferred call.
    key.start(5).focus(true).from(Callback::repaint).button(0).from(Callback::repaint).key(Key::space);
    key.out.draws.push_back(9);
    key.key(Key::right);
    all.push_back(std::move(key));
    return all;
}

// libFuzzer's dictionary: whole calls that the fuzzer can drop in, so that a click on a hole or a
// call from a callback is one step away.
void writeDictionary(const std::filesystem::path& path)
{
    // Truncating rewrites the whole dictionary each run.
    std::ofstream file(path, std::ios::trunc);
    file << "# Whole session calls for libFuzzer to insert; written by tidora_session_seeds.\n";
    // Each entry is written as name="..." with every byte as a \xNN escape. For example, byte 10
    // becomes \x0A, whose four characters plus the terminator fill hex exactly.
    const auto entry = [&file](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        file << name << "=\"";
        for (const std::uint8_t b : bytes) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            file << hex;
        }
        file << "\"\n";
    };
    // Only the call bytes are kept, so any draws the call queues, such as a click's, stay out of
    // the entry.
    const auto bytesOf = [](const std::function<void(Seed&)>& make) {
        Seed seed("");
        make(seed);
        return seed.out.bytes;
    };
    for (int hole = 0; hole < bagCount; ++hole)
        entry("click_hole_" + std::to_string(hole), bytesOf([hole](Seed& s) { s.click(hole); }));
    // Gives every other kind one entry with default fields. Presses and releases come in as whole
    // clicks above, and reentries as from_ entries below.
    for (const CallEntry& call : callTable) {
        if (call.kind != CallKind::reentry && call.kind != CallKind::pointerPress &&
            call.kind != CallKind::pointerRelease)
            entry(std::string(call.name), bytesOf([&call](Seed& s) { s.call({call.kind}); }));
    }
    for (int timer = 0; timer < timerCount; ++timer)
        entry("tick_timer" + std::to_string(timer + 1), bytesOf([timer](Seed& s) { s.tick(timer); }));
    for (int button = 0; button < 3; ++button)
        entry("button_" + std::to_string(button), bytesOf([button](Seed& s) { s.button(button); }));
    for (int key = 0; key < 6; ++key)
        entry("key_" + std::to_string(key), bytesOf([key](Seed& s) { s.key(static_cast<Key>(key)); }));
    entry("focus_panel", bytesOf([](Seed& s) { s.focus(true); }));
    for (int arrangement = 0; arrangement < arrangementCount; ++arrangement)
        entry("arrange_" + std::to_string(arrangement),
              bytesOf([arrangement](Seed& s) { s.arrange(arrangement); }));
    for (int callback = 0; callback < callbackCount; ++callback) {
        entry("from_" + std::string(callbackName(static_cast<Callback>(callback))),
              bytesOf([callback](Seed& s) { s.from(static_cast<Callback>(callback)); }));
    }
}

void write(const std::vector<Seed>& seeds, const std::filesystem::path& folder)
{
    // Creates the folder and any missing parents before the files are opened.
    std::filesystem::create_directories(folder);
    for (const Seed& seed : seeds) {
        // input() gives what is written to the corpus file, which the dictionary entries above
        // take only as out.bytes.
        const std::vector<std::uint8_t> bytes = seed.out.input();
        std::ofstream file(folder / seed.name, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Prints each file's name under its folder with its size, as a record of what was written.
        std::printf("%-40s %zu bytes\n", (folder.filename() / seed.name).c_str(), bytes.size());
    }
}

} // namespace
} // namespace tidora::fuzz

int main(int argc, char** argv)
{
    // Takes exactly three paths: the corpus folder, the regressions folder and the dictionary
    // file. Otherwise it prints the usage and exits with 2.
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER REGRESSIONS_FOLDER DICTIONARY\n", argv[0]);
        return 2;
    }
    tidora::fuzz::write(tidora::fuzz::seeds(), argv[1]);
    tidora::fuzz::write(tidora::fuzz::regressions(), argv[2]);
    tidora::fuzz::writeDictionary(argv[3]);
    return 0;
}
