#!/usr/bin/env python3
"""Whole games of tidora.exe under Wine on a private Xvfb, with the Linux desktop's own scenarios.

The scenarios of tests/e2e drive the program as a player would (xdotool clicks and keys) and judge
screenshots at the same places and colours; here they drive tidora.exe through a small launcher
that starts it under Wine in a private prefix.

Usage: wine_scenarios.py TIDORA_EXE SCREEN_READER_PROBE_EXE WINEPREFIX OUTPUT_DIR
"""
import inspect
import os
import pathlib
import shutil
import stat
import subprocess
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "e2e"))

import harness  # noqa: E402
import looks as L  # noqa: E402
import scenarios  # noqa: E402
from harness import check  # noqa: E402

LAUNCHER = """#!/bin/sh
# Starts tidora.exe under Wine in the tests' prefix (written by wine_scenarios.py).
export WINEPREFIX='{prefix}' WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' LOCPATH='{locales}'
exec wine '{exe}' "$@"
"""


class WineXServer(harness.XServer):
    """The private Xvfb, with Wine's server and background programs started on it.

    Wine's desktop process learns the screen's size (and so the work area a window is centred
    on) from the display it starts on: it starts here, on this server, before any game does, with
    its output in a log so that it holds no pipe of the runner open.
    """

    def __init__(self, log_dir, *args, **kwargs):
        super().__init__(log_dir, *args, **kwargs)
        self.log_dir = log_dir
        self.start_wine()

    def start_wine(self):
        """(Re)starts Wine's server and desktop on this X server."""
        env = {**os.environ, "DISPLAY": self.name}
        subprocess.run(["wineserver", "-k"], env=env, timeout=30, check=False, capture_output=True)
        subprocess.run(["wineserver", "-w"], env=env, timeout=30, check=False, capture_output=True)
        subprocess.run(["wineserver", "-p"], env=env, timeout=60, check=True)
        with open(os.path.join(self.log_dir, "wine-start.log"), "ab") as log:
            subprocess.run(["wine", "cmd", "/c", "exit"], env=env, stdin=subprocess.DEVNULL, stdout=log,
                           stderr=subprocess.STDOUT, timeout=120, check=True)

    def stop(self):
        subprocess.run(["wineserver", "-k"], timeout=30, check=False, capture_output=True)
        super().stop()


def between_text_blend(colour, ink):
    """True for the background, the ink, and the smoothed edges GDI draws between them.

    Windows and Wine smooth text with a contrast curve of their own, channel by channel, not as
    one straight mix of ink and background (the Linux check): each channel must lie between the
    background's and the ink's, and channels that run alike from background to ink must stay
    alike, so that a colour of some other ink still counts as foreign.
    """
    if colour == L.BACKGROUND or colour == ink:
        return True
    slack = 6
    for c, b, i in zip(colour, L.BACKGROUND, ink):
        if not min(b, i) - slack <= c <= max(b, i) + slack:
            return False
    pairs = list(zip(colour, L.BACKGROUND, ink))
    for j, (c, b, i) in enumerate(pairs):
        for c2, b2, i2 in pairs[j + 1:]:
            if (b, i) == (b2, i2) and abs(c - c2) > slack:
                return False
    return True


def scenario_start(ctx):
    game = ctx.start()
    window = game.window
    check(ctx.xs.title_of(window) == "tidora", f"window title is {ctx.xs.title_of(window)!r}")
    check(game.size == (harness.CLIENT_W, harness.CLIENT_H),
          f"client area is {game.size[0]} x {game.size[1]}, not 895 x 677")
    x, y = game.origin
    centre_x, centre_y = x + game.size[0] / 2, y + game.size[1] / 2
    # Without a window manager the client area is all there is on the screen; the title bar is
    # counted in, so the client area sits a little below the middle.
    check(abs(centre_x - harness.SCREEN_W / 2) <= 40 and abs(centre_y - harness.SCREEN_H / 2) <= 40,
          f"window at {x},{y} is not centred on the {harness.SCREEN_W}x{harness.SCREEN_H} screen")
    image = scenarios.reference_start(game)
    scenarios.check_start_screen(image)
    check_button_captions(image)
    check_window_icon(ctx.xs, window)


def check_window_icon(xs, window):
    """The title bar and task bar show the program's own icon, packaging/windows/tidora.ico (Wine
    hands it to X as _NET_WM_ICON), not Wine's default one."""
    from PIL import Image
    from Xlib import X
    prop = window.get_full_property(xs.x.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)
    check(prop is not None and len(prop.value) > 2, "the window has no icon")
    ico = Image.open(HERE.parent.parent / "packaging" / "windows" / "tidora.ico")
    values, compared, at = list(prop.value), [], 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        pixels = values[at + 2:at + 2 + width * height]
        at += 2 + width * height
        if (width, height) not in ico.info.get("sizes", set()):
            continue
        ico.size = (width, height)
        own = ico.convert("RGBA").load()
        # Alpha-weighted colour difference, pixel by pixel.
        total = 0
        for i, argb in enumerate(pixels):
            r, g, b, a = own[i % width, i // width]
            shown = ((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24)
            total += sum(abs(x * a - y * shown[3]) for x, y in zip((r, g, b), shown[:3])) / 255
            total += abs(a - shown[3])
        compared.append(((width, height), total / (width * height)))
    check(compared, "the window's icon has none of the sizes in tidora.ico")
    check(all(difference < 8 for _, difference in compared),
          f"the window's icon is not tidora.ico (mean difference per pixel {compared})")


def check_button_captions(image):
    """Each button shows its caption in black on its face: no glyph is missing or cut."""
    for name, box in (("もう一度", L.NEW_GAME_BUTTON), ("おわり", L.QUIT_BUTTON), ("HP", L.HP_BUTTON)):
        inner = L.shrink(box, 6)
        check(L.count(image, inner, L.BLACK) > 40, f"the {name} button shows no black caption")


def scenario_held_key(ctx):
    game = ctx.start()
    scenarios.reference_start(game)
    for _ in range(3):
        game.key("Tab")
    harness.wait_for(lambda: L.rings(game.grab()) == [0], 3, what="the focus ring on hole 0")
    game.key("Right")
    first = harness.wait_for(lambda: (lambda r: r[0] if r and r != [0] else None)(L.rings(game.grab())), 3,
                             what="the ring to move right once")
    # Held, an arrow repeats: the ring goes on moving right. This shows the repeats arrive.
    game.hold_key("Right", 1.2)
    image = game.shot("held-right")
    moved = L.rings(image)
    check(len(moved) == 1 and moved[0] != first and L.HOLES[moved[0]][0] > L.HOLES[first][0],
          f"a held Right left the ring on holes {moved} (from hole {first}): the keyboard did not repeat")
    # From the panel Tab goes round to もう一度, and twice more to HP. Enter held there opens the
    # home page once, not once per repeat.
    for _ in range(3):
        game.key("Tab")
    game.hold_key("Return", 1.5)
    harness.wait_for(game.open_calls, scenarios.LAUNCHER_SECONDS, what="the browser launcher after Enter on HP")
    time.sleep(1)
    calls = game.open_calls()
    check(len(calls) == 1, f"a held Enter on HP called the browser launcher {len(calls)} times")


def scenario_reverse_tab(ctx):
    """Shift+Tab walks the focus chain backwards: from もう一度 round to the panel, then HP."""
    game = ctx.start()
    scenarios.reference_start(game)
    game.key("shift+Tab")
    image = harness.wait_for(lambda: (lambda im: im if L.rings(im) else None)(game.grab()), 3,
                             what="the focus ring after Shift+Tab")
    check(L.rings(image) == [0], f"after Shift+Tab the ring frames holes {L.rings(image)}, not [0]")
    game.key("shift+Tab")
    harness.wait_for(lambda: not L.rings(game.grab()), 3, what="the ring to go with the focus")
    game.key("space")
    harness.wait_for(game.open_calls, scenarios.LAUNCHER_SECONDS, what="the browser launcher after Shift+Tab Shift+Tab Space")
    check(game.open_calls() == [HOME["address"]], f"launcher calls: {game.open_calls()}")


# The home page beside tidora.exe, as the browser launcher is handed it.
HOME = {}
# tidora.exe itself.
EXE = {}
# The folder of the locales the launchers name in LOCPATH.
LOCALES = {}


# Roles and states of Active Accessibility, as the probe prints them.
ROLE_CLIENT, ROLE_GRAPHIC, ROLE_STATICTEXT, ROLE_GROUPING, ROLE_PUSHBUTTON = 10, 40, 41, 20, 43
STATE_CHECKED = 0x10
PROBE = {}


def read_window(game):
    """The window as the probe reads it: [(depth, role, state, name)]."""
    result = subprocess.run([PROBE["launcher"], "list"], env={**os.environ, "DISPLAY": game.xs.name}, capture_output=True, timeout=30)
    check(result.returncode == 0, f"the screen reader probe failed: {result.stderr.decode(errors='replace')}")
    rows = []
    for line in result.stdout.decode("utf-8").splitlines():
        depth = (len(line) - len(line.lstrip(" "))) // 2
        role, state, name = line.strip(" ").split("\t", 2)
        rows.append((depth, int(role), int(state), name.rstrip("\r")))
    return rows


def scenario_screen_reader(ctx):
    game = ctx.start()
    start = scenarios.reference_start(game)
    rows = read_window(game)
    game.shots.save(start, f"{game.scenario}-read")
    check(rows[0][:2] == (0, ROLE_CLIENT) and rows[0][3] == "tidora", f"the window reads as {rows[0]}")
    top = [(role, name) for depth, role, _, name in rows if depth == 1]
    message = "ごみが飛散しないようにごみステーションを修理してください。ただし一箇所だけばらまきデビルの罠があるよ"
    # Reading order: the message, the devil, the sign, the panel; then the three buttons.
    check(top[:4] == [(ROLE_STATICTEXT, message), (ROLE_GRAPHIC, "ばらまきデビル"),
                      (ROLE_STATICTEXT, "ごみステーション"), (ROLE_GROUPING, "ごみステーション")],
          f"the parts read as {top[:4]}")
    check([name for _, name in top[4:]] == ["もう一度", "おわり", "HP"], f"the buttons read as {top[4:]}")
    holes = [(role, state, name) for depth, role, state, name in rows if depth == 2]
    check([name for _, _, name in holes] == [f"穴 {n}" for n in range(1, 21)], f"the holes read as {holes}")
    check(all(role == ROLE_PUSHBUTTON and not state & STATE_CHECKED for role, state, _ in holes),
          "a hole is not an unpressed button at the start")
    # Hole 1 pressed through the screen reader: repaired on the screen, or the trap springs.
    result = subprocess.run([PROBE["launcher"], "press", "1"], env={**os.environ, "DISPLAY": game.xs.name}, capture_output=True, timeout=30)
    check(result.returncode == 0, "the screen reader could not press hole 1")

    def answered():
        image = game.grab()
        if L.panel_state(image) in ("red", "pink"):
            return "trap"
        return "safe" if L.hole_state(image, 0) == "repaired" else None
    outcome = harness.wait_for(answered, 5, what="an answer to hole 1 pressed by the screen reader")
    game.shot(f"pressed-{outcome}")
    rows = read_window(game)
    if outcome == "safe":
        first = next(state for depth, _, state, name in rows if depth == 2 and name == "穴 1")
        check(first & STATE_CHECKED, "the repaired hole 1 does not read as pressed in")
    else:
        names = [name for depth, _, _, name in rows if depth == 1]
        check(any("ばらまかれて" in name for name in names), f"the trap's message is not read: {names}")


def read_hit(game, x, y):
    """What the client area answers at a point on the screen: (name, left, top, width, height)."""
    result = subprocess.run([PROBE["launcher"], "hit", str(x), str(y)], env={**os.environ, "DISPLAY": game.xs.name},
                            capture_output=True, timeout=30)
    check(result.returncode == 0, f"the screen reader's hit test at {x},{y} failed: {result.stderr.decode(errors='replace')}")
    name, *place = result.stdout.decode("utf-8").rstrip("\r\n").split("\t")
    return (name, *(int(v) for v in place))


def scenario_grade_row_read(ctx):
    """After the trap a screen reader finds the grade row as one part, as on the desktop and the
    web: a point on its last word answers the row, and the row lies across all its labels."""
    game = ctx.start()
    scenarios.reference_start(game)
    safe, _, image, _ = scenarios.play_to_trap(ctx, game)
    letter = scenarios.expected_letter(safe).replace("A", "Ａ")
    x, y = game.origin
    # The row in the design: from 今回の成績は (264) to the end of です, from the V's top (552) to
    # its bottom (600); its first label alone ends near 414.
    for what, point in (("its last word", L.centre(L.GRADE_TAIL)), ("its first word", L.centre(L.GRADE_LEAD)),
                        ("the letter", L.centre(L.LETTERS[scenarios.expected_letter(safe)]))):
        name, left, top, width, height = read_hit(game, x + point[0], y + point[1])
        check(name == f"今回の成績は {letter} です", f"a point on {what} of the grade row reads as {name!r}")
        box = (left - x, top - y, left - x + width, top - y + height)
        check(abs(box[0] - 264) <= 1 and abs(box[1] - 552) <= 1 and abs(box[3] - 600) <= 1 and 660 <= box[2] <= 676,
              f"the grade row lies at {box} (client pixels), not across the whole row")
    # Elsewhere the parts answer for themselves: the message, and a hole through its panel.
    name, *_ = read_hit(game, x + 400, y + 40)
    check("ばらまかれて" in name, f"a point on the message reads as {name!r}")
    name, *_ = read_hit(game, x + L.centre(L.HOLES[5])[0], y + L.centre(L.HOLES[5])[1])
    check(name == "ごみステーション", f"a point on a hole reads at the window's level as {name!r}, not the panel")


def scenario_command_line(ctx):
    """tidora.exe answers the command line as the desktop does, in a message box, with its exit
    codes; no game window opens."""
    version = next(line.split("VERSION ")[1].split()[0] for line in open(HERE.parent.parent / "CMakeLists.txt")
                   if line.startswith("project(tidora VERSION"))
    cases = [
        (["--help"], 0, ["Usage: tidora [-h | --help | -v | --version]", "-v, --version", "puzzle game"]),
        (["-h"], 0, ["Usage: tidora"]),
        (["--version"], 0, [f"tidora {version}"]),
        (["-v"], 0, [f"tidora {version}"]),
        (["--bogus"], 2, ["unknown argument '--bogus'", "usage: tidora [-h | --help | -v | --version]"]),
        (["-platform", "xcb"], 2, ["unknown argument '-platform'"]),
        (["x" * 5000], 2, ["'" + "x" * 60 + "... (5000 characters)'"]),
    ]
    env = {**os.environ, "DISPLAY": ctx.xs.name}
    for arguments, status, wanted in cases:
        shown = " ".join(a if len(a) < 20 else f"<{len(a)} characters>" for a in arguments)
        game = subprocess.Popen([ctx.binary, *arguments], env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            box = subprocess.run([PROBE["launcher"], "dialog"], env=env, capture_output=True, timeout=60)
            text = box.stdout.decode("utf-8").replace("\r", "")
            check(box.returncode == 0, f"{shown}: no message box: {box.stderr.decode(errors='replace')}")
            for line in wanted:
                check(line in text, f"{shown}: the message box does not say {line!r}: {text!r}")
            check("Qt" not in text, f"{shown}: the message box speaks of Qt: {text!r}")
            # A game whose window had opened would still be running.
            code = game.wait(timeout=30)
            check(code == status, f"{shown}: exit status {code}, expected {status}")
        finally:
            harness.stop_process(game)


def scenario_home_page_missing(ctx):
    """tidora.exe alone, without its home page beside it: the shell cannot open the page, and the
    window says so along its bottom edge while the game goes on."""
    play_alone(ctx, "alone")


def play_alone(ctx, folder_name, env=None):
    """Presses HP in a copy of tidora.exe with no home page beside it."""
    folder = os.path.join(ctx.work_dir, folder_name)
    os.makedirs(folder, exist_ok=True)
    exe = os.path.join(folder, "tidora.exe")
    shutil.copy2(EXE["path"], exe)
    launcher = os.path.join(folder, "tidora-alone")
    with open(launcher, "w") as f:
        f.write(LAUNCHER.format(prefix=os.environ["WINEPREFIX"], exe=exe, locales=LOCALES["path"]))
    os.chmod(launcher, 0o755)
    game = ctx.start(binary=launcher, extra_env=env)
    start = scenarios.reference_start(game)
    scenarios.press(game, L.HP_BUTTON)
    game.park_pointer()
    scenarios.check_page_not_opened(game, start, "no-page")
    check(game.open_calls() == [], f"with no home page the browser was still started: {game.open_calls()}")


# The settings key where Windows (and Wine) keep the desktop's dots per inch.
DPI_KEY = r"HKCU\Control Panel\Desktop"


def set_desktop_dpi(dpi):
    if dpi == 96:
        command = ["wine", "reg", "delete", DPI_KEY, "/v", "LogPixels", "/f"]
    else:
        command = ["wine", "reg", "add", DPI_KEY, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f"]
    subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, timeout=60, check=False)


def wine_screen(xs):
    """The screen's size as Wine tells its programs on this X server: (width, height), or None."""
    result = subprocess.run([PROBE["launcher"], "screen"], env={**os.environ, "DISPLAY": xs.name},
                            stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    words = result.stdout.split()
    return tuple(int(w) for w in words) if result.returncode == 0 and len(words) == 2 else None


def play_scaled(ctx, screen, dpi, label):
    """Starts the game on a screen of its own at a density; checks the window's size and places at
    the factor it chose, and a click on a hole there. Returns the factor."""
    xs = WineXServer(ctx.shots.dir, size=screen, log_name=f"xvfb-{label}.log")
    game = None
    try:
        set_desktop_dpi(dpi)
        xs.start_wine()  # the desktop reads its density as it starts
        # Wine may tell a program started at once a screen of its own default size (on a busy
        # machine a game on the 2000 x 1600 screen fitted its window to what matches 1024 x 768):
        # the game starts once Wine's programs are told this screen's size.
        harness.wait_for(lambda: wine_screen(xs) == screen, 60, interval=0.5,
                         what=f"Wine's programs to be told the {screen[0]} x {screen[1]} screen")
        game = harness.Game(ctx.binary, xs, ctx.work_dir, ctx.shots, f"{ctx.name}-{label}")
        window = harness.wait_for(lambda: (lambda found: found[0] if len(found) == 1 else None)(xs.game_windows()),
                                  30, what=f"the window on the {label} screen")
        game.window = window
        x, y, width, height = xs.geometry(window)
        game.origin, game.size = (x, y), (width, height)
        factor = height / harness.CLIENT_H
        check(abs(width - round(harness.CLIENT_W * factor)) <= 1,
              f"the client area {width} x {height} is not the design's shape at factor {factor:.3f}")
        check(x >= 0 and y >= 0 and x + width <= screen[0] and y + height <= screen[1],
              f"the window at {x},{y} ({width} x {height}) does not fit the {screen[0]}x{screen[1]} screen")

        def at(point):
            return (round(point[0] * factor), round(point[1] * factor))

        def grab():
            return xs.grab().crop((x, y, x + width, y + height))
        harness.wait_for(lambda: grab().getpixel(at((290, 500))) == L.BLUE, 10, what="the panel painted")
        image = grab()
        ctx.shots.save(image, f"{game.scenario}-start")
        # The panel's corners, a hole, the HP button and the message, each at its scaled place.
        check(image.getpixel(at((273.5, 137.5))) in (L.BLACK, L.BLUE), "no panel at the panel's top-left corner")
        check(image.getpixel(at((271, 300))) == L.BACKGROUND, "something left of the panel's scaled place")
        check(image.getpixel(at((650, 300))) == L.BACKGROUND, "something right of the panel's scaled place")
        for k in (0, 14, 19):
            check(image.getpixel(at(L.centre(L.HOLES[k]))) == L.BACKGROUND, f"hole {k} is not at its scaled place")
        check(image.getpixel(at(L.centre(L.HP_BUTTON))) == L.MAGENTA, "the HP button is not at its scaled place")
        message = [at(p) for p in (L.MESSAGE[:2], L.MESSAGE[2:])]
        check(L.count(image, message[0] + message[1], L.RED) > 800 * factor * factor,
              "the message is not drawn at its scaled place")
        # A click at the scaled place of hole 14 is a click on hole 14.
        xs.x.sync()
        subprocess.run(["xdotool", "mousemove", str(x + at(L.centre(L.HOLES[14]))[0]),
                        str(y + at(L.centre(L.HOLES[14]))[1]), "click", "1"],
                       env={**os.environ, "DISPLAY": xs.name}, check=True, timeout=10)

        def answered():
            shot = grab()
            if shot.getpixel(at((290, 500))) in (L.RED, L.PINK):
                return "trap"
            return "safe" if shot.getpixel(at(L.centre(L.HOLES[14]))) == L.BLUE else None
        outcome = harness.wait_for(answered, 5, what="an answer to a click on hole 14")
        ctx.shots.save(grab(), f"{game.scenario}-clicked-{outcome}")
        return factor
    finally:
        if game is not None:
            game.stop()
        set_desktop_dpi(96)
        xs.stop()
        ctx.xs.start_wine()


def scenario_scaled(ctx):
    # 200 %: the design at twice its size, on a screen with room for it.
    factor = play_scaled(ctx, (2000, 1600), 192, "200-percent")
    check(abs(factor - 2) < 0.01, f"at 192 dpi the window took factor {factor:.3f}, not 2")
    # A screen too small for the design at 96 dpi: the whole window shrinks to fit.
    factor = play_scaled(ctx, (800, 600), 96, "small-screen")
    check(0.7 < factor < 0.9, f"on an 800x600 screen the window took factor {factor:.3f}")


EVENT_SHOW, EVENT_HIDE, EVENT_STATECHANGE, EVENT_NAMECHANGE = 0x8002, 0x8003, 0x800A, 0x800C


def scenario_screen_reader_told(ctx):
    """What a screen reader listening to the window is told when a hole is clicked."""
    game = ctx.start()
    scenarios.reference_start(game)
    watcher = subprocess.Popen([PROBE["launcher"], "watch", "6"], env={**os.environ, "DISPLAY": game.xs.name},
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        check(watcher.stdout.readline().strip() == b"ready", "the probe could not listen to the window")
        result, image, _ = scenarios.probe(game, 0, "clicked")
        output, _ = watcher.communicate(timeout=30)
    finally:
        harness.stop_process(watcher)
    told = []
    for line in output.decode("utf-8").splitlines():
        event, object_id, name = line.rstrip("\r").split("\t", 2)
        told.append((int(event, 16), int(object_id), name))
    ctx.note(f"told after a {result} click: {told}")
    if result == "safe":
        check((EVENT_STATECHANGE, 1, "穴 1") in told, "not told that hole 1 was repaired")
        check(any(event == EVENT_SHOW and obj == -4 and name not in ("", "?") for event, obj, name in told),
              "not told that the taunt line came into view")
    else:
        check(any(event == EVENT_NAMECHANGE and "ばらまかれて" in name for event, _, name in told),
              "not told of the trap's message")


# Wine takes the user's interface languages (GetUserPreferredUILanguages) from the locale in the
# process's environment: ja-JP under ja_JP.UTF-8, en-US under en_US.UTF-8, and en-US under C too,
# so every scenario names its locale. A locale the machine lacks is C to Wine (on a machine set
# up with none, de_DE.UTF-8 was English): the launcher points LOCPATH at the three compiled into
# a folder of the tests' own (main).
JAPANESE = {"LC_ALL": "ja_JP.UTF-8", "LANG": "ja_JP.UTF-8"}
ENGLISH = {"LC_ALL": "", "LANG": "en_US.UTF-8"}
# Languages the game has no catalogue for, as Windows names them by the locale.
UNCATALOGUED = {"LC_ALL": "", "LANG": "de_DE.UTF-8"}


def japanese_unless_told(game_class):
    """The harness's game, started under a Japanese user unless the scenario names a locale."""
    names = inspect.signature(game_class.__init__).parameters
    positions = [name for name in names if name != "self"]

    class UnderJapanese(game_class):
        def __init__(self, *args, **kwargs):
            given = {**dict(zip(positions, args)), **kwargs}
            given["extra_env"] = {**JAPANESE, **(given.get("extra_env") or {})}
            super().__init__(**given)
    return UnderJapanese


def english_page():
    return os.path.join(os.path.dirname(EXE["path"]), "home", "en", "index.html")


def scenario_english(ctx):
    """Under an English user locale the window speaks English in the design's boxes, colours and
    faces, and HP opens the English page beside tidora.exe; --lang en under Japanese is the same
    window, pixel for pixel."""
    game = ctx.start("en", extra_env=ENGLISH)
    seen = scenarios.reference_start(game, "start")
    scenarios.check_start_screen(seen)
    check_button_captions(seen)
    check(ctx.xs.title_of(game.window) == "tidora", f"window title is {ctx.xs.title_of(game.window)!r}")
    scenarios.press(game, L.HP_BUTTON)
    game.park_pointer()
    harness.wait_for(game.open_calls, scenarios.LAUNCHER_SECONDS, what="the browser launcher after HP")
    page = english_page()
    check(game.open_calls() == [scenarios.file_address(page)],
          f"the launcher got {game.open_calls()}, not {[scenarios.file_address(page)]}")
    with open(page, encoding="utf-8") as f:
        check('<html lang="en">' in f.read(), f"{page} is not the English home page")
    game.stop()

    japanese = ctx.start("ja", extra_env=JAPANESE)
    expected = scenarios.reference_start(japanese, "start")
    japanese.stop()
    check(L.differing_pixels(expected, seen, box=L.MESSAGE) > 1000, "the message is the same as in Japanese")
    outside = L.differing_pixels(expected, seen, exclude=[L.MESSAGE, L.SIGN, L.BUTTONS])
    check(outside == 0, f"{outside} pixels differ from Japanese outside the message, the sign and the buttons")

    chosen = ctx.start("lang-en", extra_env=JAPANESE, args=["--lang", "en"])
    differing = L.differing_pixels(seen, scenarios.reference_start(chosen, "start"))
    check(differing == 0, f"{differing} pixels differ between --lang en and en_US.UTF-8")


def scenario_japanese_everywhere_else(ctx):
    """The design's Japanese, pixel for pixel: chosen by --lang ja against an English user locale,
    and under a language without a catalogue."""
    japanese = ctx.start("ja", extra_env=JAPANESE)
    expected = scenarios.reference_start(japanese, "start")
    japanese.stop()
    for label, env, args in (("lang-ja", ENGLISH, ["--lang", "ja"]), ("no-catalogue", UNCATALOGUED, [])):
        game = ctx.start(label, extra_env=env, args=args)
        differing = L.differing_pixels(expected, scenarios.reference_start(game, "start"))
        game.stop()
        check(differing == 0, f"{differing} pixels differ from Japanese ({label})")


def scenario_english_screen_reader(ctx):
    """What a screen reader finds in the English window: the same parts in the same order, named in
    English."""
    game = ctx.start(extra_env=ENGLISH)
    scenarios.reference_start(game)
    rows = read_window(game)
    check(rows[0][:2] == (0, ROLE_CLIENT) and rows[0][3] == "tidora", f"the window reads as {rows[0]}")
    top = [(role, name) for depth, role, _, name in rows if depth == 1]
    check(len(top) >= 7 and top[0][0] == ROLE_STATICTEXT and top[0][1].startswith("Fix the trash station"),
          f"the message reads as {top[:1]}")
    check(top[1:4] == [(ROLE_GRAPHIC, "Scatter Devil"), (ROLE_STATICTEXT, "Trash Station"),
                       (ROLE_GROUPING, "Trash Station")], f"the parts read as {top[1:4]}")
    check([name for _, name in top[4:]] == ["Again", "Quit", "Home"], f"the buttons read as {top[4:]}")
    holes = [name for depth, _, _, name in rows if depth == 2]
    check(holes == [f"Hole {n}" for n in range(1, 21)], f"the holes read as {holes}")


def scenario_english_command_line(ctx):
    """--lang on the command line: an unknown language refused in the usage message box with exit
    code 2, the help naming the languages; nothing of it depends on the user's locale."""
    cases = [
        (["--lang", "xx"], 2, ["unknown language 'xx' (there are ja, en)", "[--lang ja|en]"]),
        (["--lang"], 2, ["'--lang' needs a value"]),
        (["--lang=en", "--help"], 0, ["--lang LANGUAGE", "ja, en"]),
    ]
    env = {**os.environ, "DISPLAY": ctx.xs.name}
    for locale in (ENGLISH, JAPANESE):
        for arguments, status, wanted in cases:
            shown = f"{locale['LANG']}: {' '.join(arguments)}"
            game = subprocess.Popen([ctx.binary, *arguments], env={**env, **locale}, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                box = subprocess.run([PROBE["launcher"], "dialog"], env=env, capture_output=True, timeout=60)
                text = box.stdout.decode("utf-8").replace("\r", "")
                check(box.returncode == 0, f"{shown}: no message box: {box.stderr.decode(errors='replace')}")
                for line in wanted:
                    check(line in text, f"{shown}: the message box does not say {line!r}: {text!r}")
                code = game.wait(timeout=30)
                check(code == status, f"{shown}: exit status {code}, expected {status}")
            finally:
                harness.stop_process(game)


def scenario_english_home_page_missing(ctx):
    """tidora.exe alone under English: the notice along the bottom edge, in English."""
    play_alone(ctx, "alone-en", ENGLISH)


def switch_animations(on):
    """Windows' animation effects on or off, as its settings would switch them."""
    result = subprocess.run([PROBE["switch"], "on" if on else "off"], stdin=subprocess.DEVNULL,
                            capture_output=True, timeout=60, check=False)
    check(result.returncode == 0, f"the animation switch failed: {result.stderr.decode(errors='replace')}")


def scenario_reduced_motion(ctx):
    # Animation effects off: the garbage shows where its flight ends, the flashes rest on red.
    switch_animations(False)
    try:
        game = ctx.start()
        safe, trap_at = scenarios.check_flight(ctx, game, at_rest_at_once=True)
        scenarios.check_flashes_rest(game, safe, trap_at)
        # Switched on again, the next program's garbage flies. (Wine keeps each process's own copy
        # of the setting once read, so a change made while the game runs is not seen here as on
        # Windows, where the game reads the system's value at every step of an effect.)
        switch_animations(True)
        game.stop()
        game = ctx.start("on-again")
        scenarios.check_flight(ctx, game, at_rest_at_once=False)
    finally:
        switch_animations(True)


SCENARIOS = [
    ("start", scenario_start),
    ("win", scenarios.scenario_win),
    ("loss", scenarios.scenario_loss),
    ("new-game", scenarios.scenario_new_game),
    ("home-page", scenarios.scenario_home_page),
    ("quit", scenarios.scenario_quit),
    ("keyboard", scenarios.scenario_keyboard),
    ("keyboard-panel", scenarios.scenario_keyboard_panel),
    ("held-key", scenario_held_key),
    ("reverse-tab", scenario_reverse_tab),
    ("screen-reader", scenario_screen_reader),
    ("screen-reader-told", scenario_screen_reader_told),
    ("grade-row-read", scenario_grade_row_read),
    ("command-line", scenario_command_line),
    ("home-page-missing", scenario_home_page_missing),
    ("home-page-burst", scenarios.scenario_home_page_burst),
    ("scaled", scenario_scaled),
    ("reduced-motion", scenario_reduced_motion),
    ("english", scenario_english),
    ("japanese-everywhere-else", scenario_japanese_everywhere_else),
    ("english-screen-reader", scenario_english_screen_reader),
    ("english-command-line", scenario_english_command_line),
    ("english-home-page-missing", scenario_english_home_page_missing),
]


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    exe, probe, prefix, out = (os.path.abspath(a) for a in argv[1:])
    os.makedirs(out, exist_ok=True)
    # One folder holds them all (make_locale returns it for each).
    for name in ("ja_JP", "en_US", "de_DE"):
        LOCALES["path"] = scenarios.make_locale(out, name)
    launchers = {}
    switch = os.path.join(os.path.dirname(probe), "animation_switch.exe")
    for name, program in (("tidora-under-wine", exe), ("probe-under-wine", probe),
                          ("switch-under-wine", switch)):
        launchers[name] = os.path.join(out, name)
        with open(launchers[name], "w") as f:
            f.write(LAUNCHER.format(prefix=prefix, exe=program, locales=LOCALES["path"]))
        os.chmod(launchers[name], os.stat(launchers[name]).st_mode | stat.S_IXUSR)
    launcher = launchers["tidora-under-wine"]
    EXE["path"] = exe
    HOME["page"] = os.path.join(os.path.dirname(exe), "home", "index.html")
    HOME["address"] = scenarios.file_address(HOME["page"])
    # The scenarios run tidora.exe through a launcher: the page is beside the program itself.
    scenarios.built_home_page = lambda ctx: HOME["page"]
    PROBE["launcher"] = launchers["probe-under-wine"]
    PROBE["switch"] = launchers["switch-under-wine"]
    os.environ.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    # The design's scenarios run under a Japanese user (the harness starts every game under C, which
    # Wine takes for English); the English ones say so.
    os.environ.update(JAPANESE)
    os.environ.pop("LANGUAGE", None)
    scenarios.Game = harness.Game = japanese_unless_told(harness.Game)
    L.on_text_blend = between_text_blend
    scenarios.XServer = WineXServer
    scenarios.SCENARIOS = SCENARIOS
    # Each scenario starts a few Wine processes; a start takes about a second.
    scenarios.SCENARIO_SECONDS = 120
    # The home page opens through Wine's browser helper, a process of its own started per call.
    scenarios.LAUNCHER_SECONDS = 15
    return scenarios.main([argv[0], launcher, out])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
