# Plays the real game under a private Xvfb and keeps pictures of it for the README: the start and a
# lost game in Japanese, and the start, a won and a lost game in English.
# Usage: screenshots.py TIDORA_BINARY OUTPUT_DIR
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import looks as L  # noqa: E402
import scenarios  # noqa: E402
from harness import Shots, XServer, wait_for  # noqa: E402

# A lost game looks best with a few holes repaired before the trap; games are drawn at random.
WANTED_REPAIRS = 3
GAMES = 8


def save(image, out, name):
    path = os.path.join(out, name)
    image.save(path, optimize=True)
    print(f"screenshots: {path}")


def resting_garbage(game):
    """A screenshot with the garbage at rest around the panel, or None while it still flies."""
    image = game.grab()
    return image if L.garbage_at_rest(image) else None


def lost(ctx, game, out, name):
    for _ in range(GAMES):
        safe, _, _, _ = scenarios.play_to_trap(ctx, game)
        if safe >= WANTED_REPAIRS:
            break
        scenarios.new_game(game)
    game.park_pointer()
    # The garbage flies out for about a second and a half and comes to rest around the panel.
    image = wait_for(lambda: resting_garbage(game), 5, what="the garbage to come to rest")
    save(image, out, name)


def won(ctx, game, out, name):
    # Nineteen repairs of one safe hole win; the picture is taken once V shows red.
    k, _ = scenarios.find_safe_hole(ctx, game)
    for _ in range(18):
        time.sleep(scenarios.CLICK_GAP)
        scenarios.click_hole(game, k)
    wait_for(lambda: L.victory_shown(game.grab()), 5, what="the victory picture")
    game.park_pointer()
    image = wait_for(lambda: (lambda im: im if L.grade_states(im)["V"] == "red" else None)(game.grab()), 5,
                     what="the grade V in red")
    save(image, out, name)


def main(argv):
    if len(argv) != 3:
        print("usage: screenshots.py TIDORA_BINARY OUTPUT_DIR", file=sys.stderr)
        return 2
    binary, out = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="tidora-screenshots-") as work:
        xs = XServer(work)
        ctx = scenarios.Context(binary, xs, work, Shots(os.path.join(work, "steps")), "readme")
        try:
            game = ctx.start()
            save(scenarios.reference_start(game), out, "start.png")
            lost(ctx, game, out, "lost.png")
            game.stop()

            game = ctx.start("en", args=["--lang", "en"])
            save(scenarios.reference_start(game), out, "en-start.png")
            won(ctx, game, out, "en-won.png")
            scenarios.new_game(game)
            lost(ctx, game, out, "en-lost.png")
        finally:
            ctx.close()
            xs.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
