#!/usr/bin/python3
# Soak: many new games and minutes of animation in one real process, watching its resident memory
# and, for a sanitized build, what LeakSanitizer says when it ends.
import argparse
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from measure import GAME_CHECKS, NEW_GAME_BUTTON, Program, XServer, spring_the_trap  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("game")
    parser.add_argument("--new-games", type=int, default=1000)
    parser.add_argument("--animation-minutes", type=float, default=3)
    parser.add_argument("--allowed-growth-mib", type=float, default=2.0)
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="tidora-soak-")
    os.chmod(work, 0o700)
    stderr_path = os.path.join(work, "stderr.txt")
    xs = XServer(work)
    failures = []
    try:
        with open(stderr_path, "wb") as stderr:
            game = Program(xs, args.game, "tidora", work, stderr=stderr)
            game.wait_painted(GAME_CHECKS, timeout=60)
            samples = []
            for number in range(1, args.new_games + 1):
                old = game.window.id
                game.click(*NEW_GAME_BUTTON)
                game.window = None
                game.wait_painted(GAME_CHECKS, other_than=old, timeout=60)
                if number % 100 == 0:
                    samples.append((number, game.status("VmRSS")))
                    print(f"after {number} new games: resident {samples[-1][1] / 1024:.1f} MiB", flush=True)

            spring_the_trap(game)
            animated = []
            deadline = time.monotonic() + 60 * args.animation_minutes
            while time.monotonic() < deadline:
                time.sleep(15)
                animated.append(game.status("VmRSS"))
            print(f"during {args.animation_minutes:g} min of flashing: resident "
                  f"{min(animated) / 1024:.1f}..{max(animated) / 1024:.1f} MiB", flush=True)

            # Growth after the first hundred games, once caches have filled.
            growth = (samples[-1][1] - samples[0][1]) / 1024 if len(samples) > 1 else 0
            animation_growth = (animated[-1] - animated[0]) / 1024 if len(animated) > 1 else 0
            for what, value in (("new games", growth), ("animation", animation_growth)):
                print(f"growth over the {what}: {value:+.2f} MiB")
                if value > args.allowed_growth_mib:
                    failures.append(f"resident memory grew {value:.2f} MiB over the {what}")

            xs.send_delete(game.window.id)
            status = game.process.wait(timeout=120)
            if status != 0:
                failures.append(f"the game ended with status {status}")
    finally:
        xs.stop()
    with open(stderr_path, errors="replace") as f:
        report = f.read()
    if "LeakSanitizer" in report or "AddressSanitizer" in report or "runtime error" in report:
        failures.append("the sanitizers reported:\n" + report[-4000:])
    for failure in failures:
        print("FAIL " + failure)
    print("soak: " + ("failed" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
