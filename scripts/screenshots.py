# Plays the real game under a private Xvfb and keeps two pictures of it for the README.
# Usage: screenshots.py TIDORA_BINARY OUTPUT_DIR
import os
import sys
import tempfile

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

            for _ in range(GAMES):
                safe, _, _, _ = scenarios.play_to_trap(ctx, game)
                if safe >= WANTED_REPAIRS:
                    break
                scenarios.new_game(game)
            game.park_pointer()
            # The garbage flies out for about a second and a half and comes to rest around the panel.
            image = wait_for(lambda: resting_garbage(game), 5, what="the garbage to come to rest")
            save(image, out, "lost.png")
        finally:
            ctx.close()
            xs.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
