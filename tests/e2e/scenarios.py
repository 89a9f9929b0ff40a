# End-to-end scenarios of tidora: a player's session with the real program under Xvfb.
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback
import urllib.parse

import harness
from harness import Failure, Game, ScenarioTimeout, Shots, XServer, check, wait_for
import looks as L

SCENARIO_SECONDS = 60
CLICK_GAP = 0.25  # between clicks on the same hole: quicker than a double click, as players do
TAUNT_CLEAR = 0.65  # the taunt line hides 500 ms after a safe click
# How long the browser launcher may take to be called, and a closed game's windows to go: generous,
# since a busy machine (or Wine, starting a helper process for each) is slow at both.
LAUNCHER_SECONDS = 5
WINDOWS_GONE_SECONDS = 10


class Context:
    def __init__(self, binary, xserver, work_dir, shots, name):
        self.binary, self.xs, self.work_dir = binary, xserver, work_dir
        self.shots, self.name = shots, name
        self.games = []

    def start(self, label=None, slow_launcher=False, extra_env=None, binary=None, failing_launcher=False,
              args=()):
        game = Game(binary or self.binary, self.xs, self.work_dir, self.shots,
                    self.name if label is None else f"{self.name}-{label}", slow_launcher, extra_env,
                    failing_launcher, args)
        self.games.append(game)
        game.wait_window()
        return game

    def note(self, text):
        print(f"    note: {text}", flush=True)

    def close(self):
        for game in self.games:
            game.stop()


# --- moves of a player ------------------------------------------------------------------------

def click_hole(game, k):
    game.click(*L.centre(L.HOLES[k]))


def press(game, button):
    game.click(*L.centre(button))


def probe(game, k, step):
    """Clicks hole k once and waits for the game's answer. Returns ('safe' | 'trap' | 'won',
    screenshot, seconds from the click to that screenshot); fails when nothing happens."""
    clicked = time.monotonic()
    click_hole(game, k)

    def outcome():
        image = game.grab()
        if L.panel_state(image) in ("red", "pink"):
            return ("trap", image)
        if L.hole_state(image, k) == "repaired":
            return ("safe", image)
        if L.victory_shown(image):
            return ("won", image)
        return None
    result, image = wait_for(outcome, 5, what=f"an answer to the click on hole {k}")
    delay = time.monotonic() - clicked
    game.shots.save(image, f"{game.scenario}-{step}")
    return result, image, delay


def new_game(game, how="click"):
    """Starts a new game with the もう一度 button; returns the id of the window that went away."""
    old = game.window.id
    old_origin = game.origin
    if how == "click":
        press(game, L.NEW_GAME_BUTTON)
    else:
        game.key(how)
    game.wait_window(not_id=old)
    check(not any(w.id == old for w in game.xs.game_windows()),
          "the old window is still shown after a new game was started")
    check(abs(game.origin[0] - old_origin[0]) <= 2 and abs(game.origin[1] - old_origin[1]) <= 2,
          f"the new window is at {game.origin}, the old one was at {old_origin}")
    return old


def find_safe_hole(ctx, game, first_hole=0, tries=6):
    """Clicks holes like a player until one is safe, starting new games after each trap.
    Returns (hole, screenshot after its first click)."""
    k = first_hole
    for attempt in range(tries):
        result, image, _ = probe(game, k, f"probe-{attempt}-hole{k}")
        check(result != "won", "the game was won on the first click")
        if result == "safe":
            return k, image
        ctx.note(f"hole {k} was the trap; starting a new game")
        new_game(game)
        k = (k + 1) % len(L.HOLES)
    raise Failure(f"no safe hole found in {tries} games")


def wait_taunt_gone(game):
    wait_for(lambda: L.count(game.grab(), L.TAUNT, L.OLIVE) == 0, 3,
             what="the taunt line to hide")


def reference_start(game, step="start"):
    """The start screen as shown by a fresh process, pointer away from the controls."""
    game.park_pointer()
    image = wait_for(lambda: settled(game), 5, what="a steady start screen")
    game.shots.save(image, f"{game.scenario}-{step}")
    return image


def settled(game):
    """A screenshot equal to the next one (the window has finished painting), or None."""
    first = game.grab()
    time.sleep(0.1)
    second = game.grab()
    return second if L.differing_pixels(first, second) == 0 else None


def wait_same_screen(game, reference, step, exclude=(), timeout=5):
    """Polls until the client area matches reference (less exclude), keeping the last screenshot."""
    seen = {}

    def same():
        image = game.grab()
        seen["last"] = image
        seen["diff"] = L.differing_pixels(reference, image, exclude=exclude, tolerance=8)
        return seen["diff"] <= 20  # a few anti-aliased pixels at most
    try:
        wait_for(same, timeout, what=f"the screen to match the reference ({step})")
    finally:
        if "last" in seen:
            game.shots.save(seen["last"], f"{game.scenario}-{step}")
    return seen["last"]


# --- what the start screen must show ------------------------------------------------------------

def check_start_screen(image):
    outside = L.colours(image, (0, 0) + image.size, exclude=L.START_CONTENT)
    stray = sum(n for c, n in outside.items() if c != L.BACKGROUND)
    check(stray == 0, f"{stray} pixels off the background outside the controls "
                      "(garbage, taunt or grade row showing on the start screen?)")
    # The panel: black border, blue face, pale cyan holes, the sign dark red on blue.
    border = [L.colours(image, b) for b in ((272, 136, 649, 137), (272, 528, 649, 529),
                                            (272, 136, 273, 529), (648, 136, 649, 529))]
    check(all(set(b) == {L.BLACK} for b in border), "the panel's border is not all black")
    check(L.panel_state(image) == "blue", "the panel's face is not all blue")
    open_holes = [k for k in range(len(L.HOLES)) if L.hole_state(image, k) == "open"]
    check(len(open_holes) == 20, f"only holes {open_holes} are pale cyan")
    sign = L.colours(image, L.SIGN)
    check(sign.get(L.SIGN_RED, 0) > 200, "the panel's sign has no dark red text")
    check(all(c[1] == 0 for c in sign),
          "colours other than the sign's dark red on blue in the sign")
    # The message in red on two lines.
    for half, box in (("upper", L.MESSAGE_TOP), ("lower", L.MESSAGE_BOTTOM)):
        check(L.count(image, box, L.RED) > 500, f"no red message text in the {half} line")
    check(L.foreign_pixels(image, L.MESSAGE, inks=(L.RED,)) == 0,
          "the message box has colours other than red text on pale cyan")
    check(L.count(image, L.HP_BUTTON, L.MAGENTA) > 2000,
          "the HP button's face is not magenta")
    devil = L.colours(image, L.DEVIL)
    check(sum(n for c, n in devil.items() if c != L.BACKGROUND) > 1000, "no devil picture")
    corners = [image.getpixel((x, y)) for x in (88, 177) for y in (328, 400)]
    check(all(c == L.BACKGROUND for c in corners),
          "the devil picture is not transparent around it")


# --- scenarios ----------------------------------------------------------------------------------

def scenario_start(ctx):
    game = ctx.start()
    window = game.window
    check(ctx.xs.title_of(window) == "tidora", f"window title is {ctx.xs.title_of(window)!r}")
    check(game.size == (harness.CLIENT_W, harness.CLIENT_H),
          f"client area is {game.size[0]} x {game.size[1]}, not 895 x 677")
    x, y = game.origin
    centre_x, centre_y = x + game.size[0] / 2, y + game.size[1] / 2
    check(abs(centre_x - harness.SCREEN_W / 2) <= 40
          and abs(centre_y - harness.SCREEN_H / 2) <= 40,
          f"window at {x},{y} is not centred on the {harness.SCREEN_W}x{harness.SCREEN_H} screen")
    image = reference_start(game)
    check_start_screen(image)
    # The start screen's pictures and the window icon were drawn at build time: no SVG renderer
    # is loaded before the player does something.
    svg = sorted({line.split()[-1] for line in game.mapped_files() if "svg" in line.rsplit("/", 1)[-1].lower()})
    check(not svg, f"SVG libraries loaded at start: {svg}")


def scenario_win(ctx):
    game = ctx.start()
    start = reference_start(game)
    k, first = find_safe_hole(ctx, game)
    # A safe click repairs the hole and the devil taunts for a moment.
    check(L.count(first, L.TAUNT, L.OLIVE) > 100
          or L.count(game.grab(), L.TAUNT, L.OLIVE) > 100,
          "no taunt line in dark olive after a safe click")
    others = [j for j in range(20) if j != k and L.hole_state(first, j) != "open"]
    check(not others, f"holes {others} changed although only hole {k} was clicked")
    check(L.count(first, L.MESSAGE, L.RED) > 1000,
          "the message is no longer red after a safe click")
    wait_taunt_gone(game)
    game.shot("taunt-gone")
    # Seventeen more quick clicks on the same hole: 18 safe clicks, one short of the win.
    for _ in range(17):
        time.sleep(CLICK_GAP)
        click_hole(game, k)
    time.sleep(TAUNT_CLEAR)
    wait_taunt_gone(game)
    before = game.shot("18-safe-clicks")
    check(L.panel_state(before) == "blue", "the panel is not blue after 18 safe clicks")
    check(L.hole_state(before, k) == "repaired" and
          all(L.hole_state(before, j) == "open" for j in range(20) if j != k),
          "after 18 safe clicks on one hole the holes are not as expected")
    check(all(s == "absent" for s in L.grade_states(before).values()),
          "the grade row shows before the game is over")
    # The 19th safe click wins.
    click_hole(game, k)
    won = wait_for(lambda: (lambda im: im if L.victory_shown(im) else None)(game.grab()), 5,
                   what="the victory picture after the 19th safe click")
    game.shots.save(won, f"{game.scenario}-won")
    game.park_pointer()
    frames = []
    deadline = time.monotonic() + 2.5
    while time.monotonic() < deadline:
        frames.append(game.grab())
        time.sleep(0.1)
    for i, frame in enumerate(frames):
        game.shots.save(frame, f"{game.scenario}-won-{i:02d}")
    image = frames[-1]
    panel = L.colours(image, L.PANEL)
    check(panel.get(L.BLUE, 0) == 0 and panel.get(L.BACKGROUND, 0) == 0,
          "panel blue or a hole shows through the victory picture")
    top_band = L.colours(image, (272, 136, 649, 170))
    check(top_band.get(L.BLACK, 0) >= 0.95 * L.area((272, 136, 649, 170)),
          "no black band along the top of the victory picture")
    check(panel.get(L.WHITE, 0) > 20000, "the victory picture has hardly any white ground")
    # The picture covers exactly the panel's box.
    for y in range(150, 520, 10):
        inside = (image.getpixel((272, y)), image.getpixel((648, y)))
        outside = (image.getpixel((271, y)), image.getpixel((649, y)))
        check(L.BACKGROUND not in inside,
              f"the victory picture does not reach the panel's left or right edge at y {y}")
        check(outside == (L.BACKGROUND, L.BACKGROUND),
              f"something other than background just outside the panel's box at y {y}")
    for x in range(280, 645, 10):
        inside = (image.getpixel((x, 136)), image.getpixel((x, 528)))
        outside = (image.getpixel((x, 135)), image.getpixel((x, 529)))
        check(inside == (L.BLACK, L.BLACK),
              f"the victory picture's black bands do not reach the box's top and bottom at x {x}")
        check(outside == (L.BACKGROUND, L.BACKGROUND),
              f"something other than background just above or below the panel's box at x {x}")
    check(L.count(image, L.TAUNT, L.YELLOW) > 200, "no yellow まいったー in the taunt line")
    check(L.count(image, L.TAUNT, L.OLIVE) == 0 and L.count(image, L.TAUNT, L.RED) == 0,
          "a taunt or gloat shows after the win")
    check(L.count(image, L.MESSAGE, L.GREEN) > 1000 and L.count(image, L.MESSAGE, L.RED) == 0,
          "the message is not green after the win")
    check(L.differing_pixels(start, image, box=L.DEVIL) > 200, "the devil's face did not change")
    check_grade_words(image)
    states = [L.grade_states(f) for f in frames]
    v_seen = {s["V"] for s in states}
    check(v_seen == {"teal", "red"},
          f"V should flash teal and red after a win, seen {sorted(v_seen)}")
    others = {s[letter] for s in states for letter in "ABCD"}
    check(others == {"teal"}, f"the letters Ａ B C D should stay teal, seen {sorted(others)}")
    check(not any(L.hole_state(image, j) in ("open", "repaired") for j in range(20)),
          "a hole is still visible after the win")
    stray = L.colours(image, (0, 0) + image.size,
                      exclude=[L.MESSAGE, L.PANEL, L.DEVIL, L.BUTTONS, L.TAUNT, L.GRADE_ROW])
    check(set(stray) == {L.BACKGROUND},
          "something shows outside the game's controls after the win")
    # The holes are gone: clicking where they were (the trap's place among them) changes nothing.
    for j in range(20):
        click_hole(game, j)
        time.sleep(0.05)
    game.park_pointer()
    time.sleep(TAUNT_CLEAR)
    wait_same_screen(game, image, "after-late-clicks", timeout=3)


def play_to_trap(ctx, game, pace=TAUNT_CLEAR, tries=3):
    """Clicks holes 0, 1, 2, ... once each until one is the trap. Returns (safe clicks, trap hole,
    screenshot, seconds from the click to it). A game won on the way is followed by a new one."""
    for attempt in range(tries):
        safe = 0
        for k in range(20):
            result, image, delay = probe(game, k, f"game{attempt}-hole{k:02d}")
            if result == "trap":
                return safe, k, image, delay
            if result == "won":
                check(safe == 18, f"the game was won after {safe + 1} safe clicks, not 19")
                break
            safe += 1
            time.sleep(pace)
        ctx.note("the trap was the last hole and the game was won; starting a new game")
        new_game(game)
    raise Failure(f"no trap found in {tries} games")


def check_grade_words(image):
    check(L.count(image, L.GRADE_LEAD, L.BLUE) > 300, "今回の成績は is not shown in blue")
    check(L.count(image, L.GRADE_TAIL, L.BLUE) > 100, "です is not shown in blue")


def expected_letter(safe):
    return "D" if safe <= 4 else "C" if safe <= 9 else "B" if safe <= 14 else "A"


def scenario_loss(ctx):
    game = ctx.start()
    start = reference_start(game)
    safe, trap, first, delay = play_to_trap(ctx, game)
    trap_at = time.monotonic() - delay
    letter = expected_letter(safe)
    ctx.note(f"hole {trap} was the trap after {safe} safe clicks: grade {letter} expected")
    if delay < 0.4:
        check(L.panel_state(first) == "red", "the panel did not turn red at once on the trap")
    else:
        ctx.note(f"first screenshot came {delay:.2f} s after the click: red-at-once not judged")
    first_garbage = L.garbage_visible(first)
    game.park_pointer()
    frames = [(delay, first)]
    while time.monotonic() - trap_at < 2.6:
        frames.append((time.monotonic() - trap_at, game.grab()))
        time.sleep(0.08)
    for i, (_, frame) in enumerate(frames):
        game.shots.save(frame, f"{game.scenario}-trap-{i:02d}")
    # The garbage flies out over about a second and then rests around the panel.
    settled_frame = wait_for(
        lambda: (lambda im: im if L.garbage_at_rest(im) else None)(game.grab()), 2,
        what="the garbage pictures at their resting places")
    game.shots.save(settled_frame, f"{game.scenario}-garbage-rest")
    # Once at rest it stays there. How long the flight takes is the core's (its ticks are tested
    # there on a clock of their own): a machine busy with other work stalls a frame or two here,
    # and a wall-clock moment by which it must have landed failed under Wine on such a machine.
    rested = [i for i, (_, f) in enumerate(frames) if L.garbage_at_rest(f)]
    check(not rested or all(L.garbage_at_rest(f) for _, f in frames[rested[0]:]),
          "the garbage pictures left their resting places after coming to rest")
    if delay < 0.4:
        moving = [t for t, f in frames if 0 < L.garbage_visible(f) and not L.garbage_at_rest(f)]
        check(moving,
              "the garbage did not fly out: never seen between the panel and its resting place")
        check(first_garbage < 0.5 * 4 * 105 * 113,
              "the garbage was already (nearly) all out on the first frame after the trap")
    images = [f for _, f in frames]
    panels = {L.panel_state(f) for f in images}
    check(panels == {"red", "pink"}, f"the panel should flash red and pink, seen {sorted(panels)}")
    states = [L.grade_states(f) for f in images]
    flashing = {s[letter] for s in states}
    check(flashing == {"teal", "red"},
          f"grade {letter} should flash teal and red, seen {sorted(flashing)}")
    steady = {s[o] for s in states for o in L.LETTERS if o != letter}
    check(steady == {"teal"},
          f"the letters other than {letter} should stay teal, seen {sorted(steady)}")
    last = images[-1]
    check_grade_words(last)
    for name, image in (("first", first), ("last", last)):
        check(L.count(image, L.TAUNT, L.RED) > 200,
              f"no gloat in red in the taunt line ({name} frame)")
        check(L.count(image, L.TAUNT, L.OLIVE) == 0,
              f"the taunt is still shown after the trap ({name} frame)")
    check(L.count(last, L.MESSAGE, L.RED) > 1000 and L.count(last, L.MESSAGE, L.GREEN) == 0,
          "the message is not red after the trap")
    check(L.differing_pixels(start, last, box=L.MESSAGE) > 500,
          "the message did not change on the trap")
    check(L.differing_pixels(start, last, box=L.DEVIL) == 0, "the devil's face changed on a loss")
    expected_holes = ["repaired"] * safe + ["open"] * (20 - safe)
    got = [L.hole_state(last, j) for j in range(20)]
    check(got[trap] in ("open", "repaired"), f"the trap hole {trap} is no longer visible")
    got[trap] = "open"
    check(got == expected_holes, f"holes after the trap: {got}")
    # Holes no longer respond: click the trap, a repaired hole and the untouched ones.
    before = settled_frame
    for j in [trap, 0] + list(range(trap + 1, 20)):
        click_hole(game, j)
        time.sleep(0.05)
    game.park_pointer()
    time.sleep(TAUNT_CLEAR)
    # The panel and the letter flash: wait for a frame in the same phase as before.
    wait_same_screen(game, before, "after-late-clicks", timeout=3)


def scenario_new_game(ctx):
    game = ctx.start()
    start = reference_start(game)
    origin = game.origin
    outcomes = []
    # First a game to its end (the trap, as a rule), then one to the other end.
    for round_ in range(4):
        if "lost" not in outcomes:
            play_to_trap(ctx, game, pace=0.05)
            outcomes.append("lost")
        else:
            k, _ = find_safe_hole(ctx, game, first_hole=round_)
            for _ in range(18):
                time.sleep(CLICK_GAP)
                click_hole(game, k)
            wait_for(lambda: L.victory_shown(game.grab()), 5, what="the victory picture")
            outcomes.append("won")
        game.shot(f"{outcomes[-1]}-{round_}")
        new_game(game)
        check(game.origin == origin,
              f"the new window is at {game.origin}, the first was at {origin}")
        game.park_pointer()
        # Focus is on もう一度 in both the reference and the new window, and the pointer rests away
        # from the buttons, so the whole client area must match, buttons included.
        wait_same_screen(game, start, f"new-after-{outcomes[-1]}-{round_}")
        if "won" in outcomes:
            break
    check(outcomes[-1] == "won" and "lost" in outcomes, f"games played: {outcomes}")


def file_address(path):
    """The file: address the browser launcher is handed for a page."""
    return "file://" + urllib.parse.quote(os.path.realpath(path))


def built_home_page(ctx):
    """The home page the build wrote beside the program a scenario runs."""
    return os.path.join(os.path.dirname(ctx.binary), "home", "index.html")


def check_is_home_page(path):
    check(os.path.isfile(path), f"no home page at {path}")
    with open(path, encoding="utf-8") as f:
        page = f.read()
    check('<html lang="ja">' in page and "<title>tidora" in page, f"{path} is not the game's home page")


def scenario_home_page(ctx):
    # The stand-in launcher keeps running for 30 s, as a browser would: the game must not wait.
    game = ctx.start(slow_launcher=True)
    start = reference_start(game)
    window = game.window.id
    press(game, L.HP_BUTTON)
    game.park_pointer()
    wait_for(game.open_calls, LAUNCHER_SECONDS, what="the browser launcher to be called")
    time.sleep(0.5)
    calls = game.open_calls()
    check(len(calls) == 1, f"the browser launcher was called {len(calls)} times: {calls}")
    # Run from the build tree: the page the build wrote beside the program.
    page = built_home_page(ctx)
    check_is_home_page(page)
    check(calls[0] == file_address(page), f"the launcher got {calls[0]!r}, not {file_address(page)!r}")
    check(game.alive(), "the game ended after HP was clicked")
    check([w.id for w in ctx.xs.game_windows()] == [window], "the game window changed after HP")
    # Clicking HP gives it the keyboard focus, so the buttons' focus frames may differ.
    wait_same_screen(game, start, "after-hp", exclude=[L.BUTTONS])
    # The game still plays while the launcher runs: probe fails unless the click is answered.
    probe(game, 0, "after-hp-hole0")


def scenario_home_page_installed(ctx):
    # Installed, the program is in <prefix>/games and the page in <prefix>/share/tidora/home; with
    # no page in either place HP does nothing and the game goes on.
    built_pages = os.path.join(os.path.dirname(ctx.binary), "home")
    installed = os.path.join(ctx.work_dir, "installed")
    os.makedirs(os.path.join(installed, "games"))
    shutil.copy2(ctx.binary, os.path.join(installed, "games", "tidora"))
    shutil.copytree(built_pages, os.path.join(installed, "share", "tidora", "home"))
    alone = os.path.join(ctx.work_dir, "alone")
    os.makedirs(os.path.join(alone, "games"))
    shutil.copy2(ctx.binary, os.path.join(alone, "games", "tidora"))

    game = ctx.start("installed", binary=os.path.join(installed, "games", "tidora"))
    reference_start(game)
    press(game, L.HP_BUTTON)
    wait_for(game.open_calls, LAUNCHER_SECONDS, what="the browser launcher to be called")
    page = os.path.join(installed, "share", "tidora", "home", "index.html")
    check_is_home_page(page)
    check(game.open_calls() == [file_address(page)],
          f"the launcher got {game.open_calls()}, not {[file_address(page)]}")
    game.stop()

    game = ctx.start("no-page", binary=os.path.join(alone, "games", "tidora"))
    start = reference_start(game)
    press(game, L.HP_BUTTON)
    game.park_pointer()
    check_page_not_opened(game, start, "no-page")
    check(game.open_calls() == [], f"with no home page the launcher was still called: {game.open_calls()}")


def check_page_not_opened(game, start, step):
    """After HP: one line along the bottom edge says the page could not be opened, over a game
    that is otherwise as it was and goes on; it goes again after a few seconds."""
    shown = wait_for(lambda: (lambda image: image if L.notice_shown(image) else None)(game.grab()),
                     LAUNCHER_SECONDS, what="the line saying the home page could not be opened")
    appeared = time.monotonic()
    game.shots.save(shown, f"{game.scenario}-{step}-notice")
    check(game.alive(), "the game ended when the home page could not be opened")
    # Clicking HP gives it the keyboard focus, so the buttons' focus frames may differ.
    wait_same_screen(game, start, f"{step}-under-the-notice", exclude=[L.BUTTONS, L.NOTICE])
    # The game plays on beneath it: probe fails unless the click is answered.
    probe(game, 0, f"{step}-hole0")
    wait_for(lambda: not L.notice_shown(game.grab()), 10, what="the line to go")
    shown_for = time.monotonic() - appeared
    check(3 < shown_for < 9, f"the line showed for {shown_for:.1f} s, not about 5 s")


def scenario_home_page_failing(ctx):
    # A launcher that finds no browser: the game says so, once, and goes on.
    game = ctx.start(failing_launcher=True)
    start = reference_start(game)
    press(game, L.HP_BUTTON)
    game.park_pointer()
    check_page_not_opened(game, start, "no-browser")
    check(game.open_calls() == [file_address(built_home_page(ctx))],
          f"the launcher was called with {game.open_calls()}")


def scenario_home_page_burst(ctx):
    # 200 presses in about a second start the launcher (a browser, for the player) once, and the
    # game answers at once afterwards.
    game = ctx.start(slow_launcher=True)
    reference_start(game)
    game.move(*L.centre(L.HP_BUTTON))
    began = time.monotonic()
    game.click_repeatedly(200, 5)
    took = time.monotonic() - began
    game.park_pointer()
    wait_for(game.open_calls, LAUNCHER_SECONDS, what="the browser launcher to be called")
    time.sleep(1.5)
    calls = game.open_calls()
    check(len(calls) == 1, f"200 presses in {took:.1f} s called the browser launcher {len(calls)} times")
    check(game.alive(), "the game ended after a burst of HP presses")
    _, _, delay = probe(game, 0, "after-burst-hole0")
    check(delay < 3, f"the game took {delay:.1f} s to answer a click after the burst")


def scenario_quit(ctx):
    game = ctx.start("button")
    reference_start(game)
    press(game, L.QUIT_BUTTON)
    status = game.wait_exit(5)
    check(status is not None, "the game is still running 5 s after おわり")
    check(status == 0, f"おわり ended the game with status {status}")
    check(not ctx.xs.game_windows(), "a tidora window is still shown after おわり")

    game = ctx.start("close")
    reference_start(game)
    ctx.xs.send_delete(game.window.id)
    status = game.wait_exit(5)
    check(status is not None, "the game is still running 5 s after its window was closed")
    check(status == 0, f"closing the window ended the game with status {status}")
    check(not ctx.xs.game_windows(), "a tidora window is still shown after it was closed")

    # Quitting works as well while the loss effects are running.
    game = ctx.start("after-trap")
    reference_start(game)
    play_to_trap(ctx, game, pace=0.05)
    press(game, L.QUIT_BUTTON)
    status = game.wait_exit(5)
    check(status == 0, f"おわり during the fly-out ended the game with status {status}")


def scenario_keyboard(ctx):
    game = ctx.start()
    start = reference_start(game)
    # Space presses もう一度, which has the focus at the start.
    new_game(game, how="space")
    after = wait_same_screen(game, start, "after-space")
    check_start_screen(after)
    # Tab twice reaches HP.
    window = game.window.id
    game.key("Tab")
    game.key("Tab")
    game.key("space")
    wait_for(game.open_calls, LAUNCHER_SECONDS, what="the browser launcher after Tab Tab Space")
    time.sleep(0.3)
    check(game.open_calls() == [file_address(built_home_page(ctx))],
          f"launcher calls after Tab Tab Space: {game.open_calls()}")
    check([w.id for w in ctx.xs.game_windows()] == [window],
          "Tab Tab Space did not press HP alone")
    # Two more Tabs, past the station panel, cycle back to もう一度 and Enter presses it.
    game.key("Tab")
    game.key("Tab")
    new_game(game, how="Return")
    wait_same_screen(game, start, "after-tab-return")
    # In the new window: Tab to おわり, Enter quits.
    game.key("Tab")
    game.key("Return")
    status = game.wait_exit(5)
    check(status == 0, f"Tab Enter (おわり) ended the game with status {status}")
    check(len(game.open_calls()) == 1, "the browser launcher was called again")


def scenario_held_key(ctx):
    """Space or Enter held on もう一度 for seconds, as the X server repeats it: one new game."""
    game = ctx.start()
    reference_start(game)
    watch = harness.MapWatch(ctx.xs)
    try:
        for key in ("space", "Return", "space", "Return"):
            old = game.window.id
            watch.mapped()
            game.hold_key(key, 2.5)
            game.wait_window(not_id=old)
            time.sleep(0.5)  # a repeat that slipped through would map yet another window
            new = watch.mapped()
            check(len(new) == 1, f"holding {key} on もう一度 mapped {len(new)} new windows, not one")
            check([w.id for w in ctx.xs.game_windows()] == new,
                  f"after holding {key} the window shown is not the one new game's")
    finally:
        watch.close()


def scenario_keyboard_panel(ctx):
    game = ctx.start()
    reference_start(game)
    for attempt in range(4):
        # Tab past the three buttons to the station panel: the ring frames the first hole.
        for _ in range(3):
            game.key("Tab")
        image = wait_for(lambda: (lambda im: im if L.rings(im) else None)(game.grab()), 3,
                         what="the focus ring after Tab Tab Tab")
        game.shots.save(image, f"{game.scenario}-{attempt}-panel-focused")
        check(L.rings(image) == [0], f"after Tab Tab Tab the ring frames holes {L.rings(image)}, not [0]")
        # An arrow moves it to a neighbour.
        game.key("Right")
        image = wait_for(lambda: (lambda im: im if L.rings(im) not in ([], [0]) else None)(game.grab()),
                         3, what="the focus ring to move right")
        moved = L.rings(image)
        check(len(moved) == 1, f"after Right the ring frames holes {moved}")
        k = moved[0]
        check(L.HOLES[k][0] > L.HOLES[0][0], f"Right moved the ring to hole {k}, not to the right")
        game.shots.save(image, f"{game.scenario}-{attempt}-moved")
        # Space clicks the hole the ring frames.
        game.key("space")

        def outcome():
            shot = game.grab()
            if shot.getpixel((290, 200)) in (L.RED, L.PINK):
                return ("trap", shot)
            if L.hole_state(shot, k) == "repaired":
                return ("safe", shot)
            return None
        result, image = wait_for(outcome, 5, what=f"an answer to Space on hole {k}")
        game.shots.save(image, f"{game.scenario}-{attempt}-{result}")
        if result == "safe":
            others = [j for j in range(20) if j != k and L.hole_state(image, j) != "open"]
            check(not others, f"holes {others} changed although Space was pressed on hole {k}")
            check(L.rings(image) == [k], "the ring does not frame the repaired hole")
            return
        ctx.note(f"hole {k} was the trap; starting a new game")
        new_game(game)
    raise Failure("no safe hole found for the keyboard in 4 games")


def scenario_missing_fonts(ctx):
    # A machine without the Japanese faces: fontconfig sees only DejaVu.
    config = os.path.join(ctx.work_dir, "dejavu-only.conf")
    with open(config, "w") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
                "<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
                f"<cachedir>{ctx.work_dir}/fontconfig-cache</cachedir></fontconfig>\n")
    game = ctx.start(extra_env={"FONTCONFIG_FILE": config})
    shot = game.shot("start")
    check(shot.getpixel((290, 200)) == L.BLUE, "the game did not draw its panel without the faces")
    new_game(game)
    game.shot("after-new-game")

    with open(game.log_path, errors="replace") as f:
        reports = [line for line in f if line.startswith("tidora: no Japanese face")]
    wanted = {"fonts-ipafont-gothic": 2, "fonts-reggae": 2}  # two design faces each
    for package, count in wanted.items():
        found = sum(package in line for line in reports)
        check(found == count, f"expected {count} reports naming {package}, found {found}: {reports}")
    check(len(reports) == 4, f"the faces were reported more than once: {reports}")


def make_locale(work_dir, name):
    """Compiles a UTF-8 locale (ja_JP, en_US) into a private folder; returns the folder for LOCPATH."""
    locales = os.path.join(work_dir, "locales")
    os.makedirs(locales, exist_ok=True)
    if os.path.isdir(os.path.join(locales, f"{name}.UTF-8")):
        return locales
    result = subprocess.run(["localedef", "-i", name, "-f", "UTF-8", os.path.join(locales, f"{name}.UTF-8")],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
    check(result.returncode == 0, f"localedef could not compile {name}.UTF-8 (Debian package locales): "
                                  + result.stdout.decode(errors="replace"))
    return locales


def make_japanese_locale(work_dir):
    """Compiles ja_JP.UTF-8 into a private folder; returns the folder for LOCPATH."""
    return make_locale(work_dir, "ja_JP")


def scenario_japanese_desktop(ctx):
    # Under a Japanese locale fontconfig names the faces in Japanese; the game must still find
    # them, say nothing, and look exactly as it does under C.UTF-8.
    locales = make_japanese_locale(ctx.work_dir)
    japanese = ctx.start("ja", extra_env={"LOCPATH": locales, "LC_ALL": "ja_JP.UTF-8", "LANG": "ja_JP.UTF-8"})
    seen = reference_start(japanese, "start")
    with open(japanese.log_path, errors="replace") as f:
        said = f.read()
    check(said == "", f"the game wrote under ja_JP.UTF-8: {said!r}")
    japanese.stop()

    plain = ctx.start("c")
    expected = reference_start(plain, "start")
    differing = L.differing_pixels(expected, seen)
    check(differing == 0, f"{differing} pixels differ between ja_JP.UTF-8 and C.UTF-8")


def english_environment(ctx):
    """A player's English desktop: en_US.UTF-8 in LANG, nothing in LC_ALL."""
    return {"LOCPATH": make_locale(ctx.work_dir, "en_US"), "LC_ALL": "", "LANG": "en_US.UTF-8"}


def scenario_english_desktop(ctx):
    # Under an English locale the window speaks English in the design's boxes, colours and faces,
    # and HP opens the English page.
    english = ctx.start("en", slow_launcher=True, extra_env=english_environment(ctx))
    seen = reference_start(english, "start")
    check_start_screen(seen)
    check(ctx.xs.title_of(english.window) == "tidora", f"window title is {ctx.xs.title_of(english.window)!r}")
    press(english, L.HP_BUTTON)
    english.park_pointer()
    wait_for(english.open_calls, LAUNCHER_SECONDS, what="the browser launcher to be called")
    page = os.path.join(os.path.dirname(ctx.binary), "home", "en", "index.html")
    check(english.open_calls() == [file_address(page)],
          f"the launcher got {english.open_calls()}, not {[file_address(page)]}")
    with open(page, encoding="utf-8") as f:
        check('<html lang="en">' in f.read(), f"{page} is not the English home page")
    english.stop()

    plain = ctx.start("c")
    expected = reference_start(plain, "start")
    plain.stop()
    check(L.differing_pixels(expected, seen, box=L.MESSAGE) > 1000, "the message is the same as under C")
    outside = L.differing_pixels(expected, seen, exclude=[L.MESSAGE, L.SIGN, L.BUTTONS])
    check(outside == 0, f"{outside} pixels differ from C outside the message, the sign and the buttons")

    # --lang en under C is the English window, pixel for pixel.
    chosen = ctx.start("lang-en", args=["--lang", "en"])
    differing = L.differing_pixels(seen, reference_start(chosen, "start"))
    check(differing == 0, f"{differing} pixels differ between --lang en and en_US.UTF-8")


def scenario_japanese_everywhere_else(ctx):
    # The design's Japanese, pixel for pixel as under C: chosen against an English locale, in a
    # language without a catalogue, and with LANGUAGE naming English where the locale is C (as
    # gettext ignores it there).
    plain = ctx.start("c")
    expected = reference_start(plain, "start")
    plain.stop()
    # Languages of players the game has no catalogue for, by what its help lists.
    helped = subprocess.run([ctx.binary, "--help"], stdout=subprocess.PIPE, timeout=10).stdout.decode()
    uncatalogued = [name for name in ("fr_FR", "de_DE", "ko_KR", "it_IT") if f" {name[:2]}," not in helped
                    and f" {name[:2]})" not in helped][:2]
    check(len(uncatalogued) == 2, f"the game has a catalogue for every language tried: {helped}")
    cases = [
        ("lang-ja", english_environment(ctx), ["--lang", "ja"]),
        ("no-catalogue", {"LC_ALL": "", "LANG": f"{uncatalogued[0]}.UTF-8",
                          "LANGUAGE": ":".join(uncatalogued)}, []),
        ("c-language-en", {"LANGUAGE": "en"}, []),
    ]
    for label, env, args in cases:
        game = ctx.start(label, extra_env=env, args=args)
        differing = L.differing_pixels(expected, reference_start(game, "start"))
        game.stop()
        check(differing == 0, f"{differing} pixels differ from C ({label})")


def desktop_settings(ctx, name, animations):
    """A private GSettings keyfile with GNOME's animations switch; the environment that reads it."""
    config = os.path.join(ctx.work_dir, f"settings-{name}")
    os.makedirs(os.path.join(config, "glib-2.0", "settings"), exist_ok=True)
    env = {"GSETTINGS_BACKEND": "keyfile", "XDG_CONFIG_HOME": config}
    set_animations(env, animations)
    return env


def set_animations(env, animations):
    """Switches animations as the desktop's settings panel would, through GSettings."""
    result = subprocess.run(
        ["gsettings", "set", "org.gnome.desktop.interface", "enable-animations", str(animations).lower()],
        env={**os.environ, **env}, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=30)
    check(result.returncode == 0, "gsettings could not write the keyfile: " + result.stdout.decode(errors="replace"))


def check_flight(ctx, game, at_rest_at_once):
    """Plays to the trap; checks that its first frame shows the garbage already at rest, or that
    the garbage is seen on its way out (its flight takes about a second)."""
    safe, trap, first, delay = play_to_trap(ctx, game, pace=0.05)
    trap_at = time.monotonic() - delay
    if at_rest_at_once:
        check(L.garbage_at_rest(first), "the garbage was not at rest on the first frame after the trap")
    else:
        frames = [first]
        while time.monotonic() - trap_at < 1.5 and L.garbage_visible(frames[-1]) == 0:
            frames.append(game.grab())
        while time.monotonic() - trap_at < 1.5 and not L.garbage_at_rest(frames[-1]):
            frames.append(game.grab())
        check(any(0 < L.garbage_visible(f) and not L.garbage_at_rest(f) for f in frames),
              "the garbage was never seen flying, with animations on")
    return safe, trap_at


def scenario_reduced_motion(ctx):
    # GNOME's animations switched off: the garbage shows where its flight ends, the panel and the
    # earned letter stop flashing within 5 s and rest on red.
    env = desktop_settings(ctx, "off", animations=False)
    game = ctx.start("off", extra_env=env)
    safe, trap_at = check_flight(ctx, game, at_rest_at_once=True)
    check_flashes_rest(game, safe, trap_at)


def check_flashes_rest(game, safe, trap_at):
    """The panel and the earned letter have stopped flashing 5.6 s after the trap, on red."""
    letter = expected_letter(safe)
    time.sleep(max(0.0, trap_at + 5.6 - time.monotonic()))
    game.park_pointer()
    resting = game.grab()
    time.sleep(1.2)
    later = game.grab()
    game.shots.save(resting, f"{game.scenario}-resting")
    check(L.panel_state(resting) == "red", f"the panel rests on {L.panel_state(resting)}, not red")
    check(L.grade_states(resting)[letter] == "red", f"grade {letter} does not rest on red")
    check(L.differing_pixels(resting, later) == 0, "something still changes 5.6 s after the trap")


def scenario_reduced_motion_changed(ctx):
    # Switched off while the game runs: the next game's flight already follows it.
    env = desktop_settings(ctx, "changed", animations=True)
    game = ctx.start("changed", extra_env=env)
    check_flight(ctx, game, at_rest_at_once=False)
    set_animations(env, False)
    time.sleep(1)  # the settings file is watched: GLib reads it again from the event loop
    new_game(game)
    check_flight(ctx, game, at_rest_at_once=True)


def scenario_reduced_motion_no_schema(ctx):
    # A desktop without GNOME's schema: motion stays on, and nothing breaks.
    empty = os.path.join(ctx.work_dir, "no-schemas")
    os.makedirs(empty, exist_ok=True)
    game = ctx.start("no-schema", extra_env={**desktop_settings(ctx, "no-schema", animations=False),
                                             "XDG_DATA_DIRS": empty})
    check_flight(ctx, game, at_rest_at_once=False)
    check(game.process.poll() is None, "the game ended without GNOME's schema")


class PrivateSessionBus:
    """A D-Bus session bus of the scenario's own, with a fake desktop portal on it."""

    def __init__(self, ctx):
        self.daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                       stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, preexec_fn=harness.PREEXEC)
        self.address = self.daemon.stdout.readline().decode().strip()
        check(self.address, "the private D-Bus session did not start")
        self.portal = None

    def start_portal(self, value):
        """A portal whose reduced-motion setting is value (None: a portal without the setting)."""
        self.stop_portal()
        here = os.path.dirname(os.path.abspath(__file__))
        self.portal = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(here, "fake_portal.py"), "none" if value is None else str(value)],
            env={**os.environ, "DBUS_SESSION_BUS_ADDRESS": self.address}, stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, preexec_fn=harness.PREEXEC)
        check(self.portal.stdout.readline().strip() == b"ready", "the fake portal did not take its name")

    def change_portal(self, value):
        self.portal.stdin.write(f"{value}\n".encode())
        self.portal.stdin.flush()

    def stop_portal(self):
        if self.portal:
            self.portal.stdin.close()
            harness.stop_process(self.portal)
            self.portal = None

    def close(self):
        self.stop_portal()
        harness.stop_process(self.daemon)


def scenario_reduced_motion_portal(ctx):
    # The desktop portal's setting wins over GNOME's switch, and its changes are followed; a portal
    # without the setting leaves the answer to GNOME's switch.
    bus = PrivateSessionBus(ctx)
    try:
        bus.start_portal(1)
        env = {**desktop_settings(ctx, "portal", animations=True), "DBUS_SESSION_BUS_ADDRESS": bus.address}
        game = ctx.start("portal", extra_env=env)
        check_flight(ctx, game, at_rest_at_once=True)
        bus.change_portal(0)
        time.sleep(0.5)
        new_game(game)
        check_flight(ctx, game, at_rest_at_once=False)
        game.stop()

        bus.start_portal(None)
        env = {**desktop_settings(ctx, "no-setting", animations=False), "DBUS_SESSION_BUS_ADDRESS": bus.address}
        game = ctx.start("no-setting", extra_env=env)
        check_flight(ctx, game, at_rest_at_once=True)
    finally:
        bus.close()


SCENARIOS = [
    ("start", scenario_start),
    ("win", scenario_win),
    ("loss", scenario_loss),
    ("new-game", scenario_new_game),
    ("home-page", scenario_home_page),
    ("home-page-installed", scenario_home_page_installed),
    ("home-page-failing", scenario_home_page_failing),
    ("home-page-burst", scenario_home_page_burst),
    ("quit", scenario_quit),
    ("keyboard", scenario_keyboard),
    ("keyboard-panel", scenario_keyboard_panel),
    ("held-key", scenario_held_key),
    ("missing-fonts", scenario_missing_fonts),
    ("japanese-desktop", scenario_japanese_desktop),
    ("english-desktop", scenario_english_desktop),
    ("japanese-everywhere-else", scenario_japanese_everywhere_else),
    ("reduced-motion", scenario_reduced_motion),
    ("reduced-motion-changed", scenario_reduced_motion_changed),
    ("reduced-motion-no-schema", scenario_reduced_motion_no_schema),
    ("reduced-motion-portal", scenario_reduced_motion_portal),
]


# --- running ------------------------------------------------------------------------------------

def _die_with_parent():
    """Children get SIGKILL if this runner dies without cleaning up."""
    try:
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    except OSError:
        pass


def _on_alarm(signum, frame):
    raise ScenarioTimeout(f"scenario took longer than {SCENARIO_SECONDS} s")


def _on_term(signum, frame):
    raise SystemExit(128 + signum)


def windows_left(xs):
    """The game windows still on the screen once a scenario's games are stopped: a stopped
    game's windows go when the X server sees its connection close, which takes a moment."""
    deadline = time.monotonic() + WINDOWS_GONE_SECONDS
    while True:
        left = [w.id for w in xs.game_windows()]
        if not left or time.monotonic() >= deadline:
            return left
        time.sleep(0.1)


def main(argv):
    if len(argv) != 3:
        print("usage: scenarios.py TIDORA_BINARY OUTPUT_DIR", file=sys.stderr)
        return 2
    binary, out = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    only = os.environ.get("TIDORA_E2E_ONLY", "").split()
    harness.PREEXEC = _die_with_parent
    shots = Shots(out)
    # Screenshots and logs of an earlier run would mislead: remove those (and only those).
    names = tuple(f"{name}-" for name, _ in SCENARIOS)
    for old in os.listdir(out):
        if (old.startswith(names) and old.endswith((".png", ".log"))) or old == "xvfb.log":
            os.remove(os.path.join(out, old))
    signal.signal(signal.SIGTERM, _on_term)
    signal.signal(signal.SIGALRM, _on_alarm)
    passed = failed = 0
    began = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="tidora-e2e-") as work:
        xs = XServer(out)
        try:
            for name, scenario in SCENARIOS:
                if only and name not in only:
                    continue
                ctx = Context(binary, xs, work, shots, name)
                t0 = time.monotonic()
                print(f"--- {name}", flush=True)
                signal.alarm(SCENARIO_SECONDS)
                try:
                    scenario(ctx)
                    ok, why = True, ""
                except (Failure, ScenarioTimeout) as e:
                    ok, why = False, str(e)
                except Exception as e:  # a fault of the run itself still fails the scenario
                    ok, why = False, f"{type(e).__name__}: {e}\n{traceback.format_exc()}"
                finally:
                    signal.alarm(0)
                    ctx.close()
                leftover = windows_left(xs) if ok else []
                if leftover:
                    ok, why = False, f"windows left behind: {leftover}"
                took = time.monotonic() - t0
                if ok:
                    passed += 1
                    print(f"PASS {name} ({took:.1f} s)", flush=True)
                else:
                    failed += 1
                    print(f"FAIL {name} ({took:.1f} s): {why}", flush=True)
        finally:
            xs.stop()
    print(f"screenshots in {out}; took {time.monotonic() - began:.0f} s")
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 and passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
