#!/usr/bin/env python3
"""Whole games of tidora.exe under Wine on a private Xvfb, with the Linux desktop's own scenarios.

The scenarios of tests/e2e drive the program as a player would (xdotool clicks and keys) and judge
screenshots at the same places and colours; here they drive tidora.exe through a small launcher
that starts it under Wine in a private prefix.

Usage: wine_scenarios.py TIDORA_EXE WINEPREFIX OUTPUT_DIR
"""
import os
import pathlib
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
export WINEPREFIX='{prefix}' WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
exec wine '{exe}' "$@"
"""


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


def check_button_captions(image):
    """Each button shows its caption in black on its face: no glyph is missing or cut."""
    for name, box in (("もう一度", L.NEW_GAME_BUTTON), ("おわり", L.QUIT_BUTTON), ("HP", L.HP_BUTTON)):
        inner = L.shrink(box, 6)
        check(L.count(image, inner, L.BLACK) > 40, f"the {name} button shows no black caption")


SCENARIOS = [
    ("start", scenario_start),
    ("win", scenarios.scenario_win),
    ("loss", scenarios.scenario_loss),
    ("new-game", scenarios.scenario_new_game),
    ("home-page", scenarios.scenario_home_page),
    ("quit", scenarios.scenario_quit),
    ("keyboard", scenarios.scenario_keyboard),
    ("keyboard-panel", scenarios.scenario_keyboard_panel),
]


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    exe, prefix, out = (os.path.abspath(a) for a in argv[1:])
    os.makedirs(out, exist_ok=True)
    launcher = os.path.join(out, "tidora-under-wine")
    with open(launcher, "w") as f:
        f.write(LAUNCHER.format(prefix=prefix, exe=exe))
    os.chmod(launcher, os.stat(launcher).st_mode | stat.S_IXUSR)
    L.on_text_blend = between_text_blend
    scenarios.SCENARIOS = SCENARIOS
    # Each scenario starts a few Wine processes; a start takes about a second.
    scenarios.SCENARIO_SECONDS = 120
    return scenarios.main([argv[0], launcher, out])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
