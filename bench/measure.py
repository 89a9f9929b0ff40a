#!/usr/bin/python3
# Measures the real game against two plain Qt windows under Xvfb: start-up, memory, CPU while idle.
import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import XServer, stop_process  # noqa: E402
from Xlib import X  # noqa: E402
from Xlib.ext import xtest  # noqa: E402

PALE_CYAN = (192, 255, 255)
BLUE = (0, 0, 255)
RED = (255, 0, 0)
NEW_GAME_BUTTON = (804, 128)  # "もう一度", client pixels
HOLES = [(4560, 3240, 375, 375), (5520, 3240, 375, 735), (6480, 3120, 255, 615), (6840, 4200, 495, 495),
         (7680, 3600, 375, 375), (8640, 3840, 255, 615), (8640, 3000, 855, 375), (4680, 4200, 255, 375),
         (4560, 5160, 375, 255), (5400, 5040, 615, 375), (5880, 4320, 495, 375), (7440, 4920, 735, 375),
         (8520, 5160, 375, 375), (4800, 6240, 615, 255), (6240, 5640, 975, 855), (7920, 6120, 1335, 375),
         (4680, 6960, 255, 375), (6120, 6840, 255, 735), (7320, 6960, 615, 615), (8280, 7080, 615, 255)]


class Program:
    """One process of a program under test, with its window once it is mapped. With callgrind_out,
    the program runs under callgrind, which writes its counts there when the process is ended."""

    def __init__(self, xs, binary, title, work, stderr=subprocess.DEVNULL, callgrind_out=None):
        self.xs, self.title = xs, title
        env = dict(os.environ, DISPLAY=xs.name, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8",
                   XDG_RUNTIME_DIR=work, XDG_CURRENT_DESKTOP="")
        command = [binary]
        if callgrind_out:
            command = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + callgrind_out, binary]
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                        stderr=stderr, start_new_session=True)
        self.window = None

    def mapped_window(self, other_than=None):
        for window in self.xs.root.query_tree().children:
            try:
                if window.id == other_than or window.get_attributes().map_state != X.IsViewable:
                    continue
                if self.xs.title_of(window) == self.title:
                    return window
            except Exception:
                continue
        return None

    def pixel(self, x, y):
        data = self.window.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
        return (data[2], data[1], data[0])

    def wait_painted(self, checks, other_than=None, timeout=20.0):
        """Polls until the window is mapped and shows the given colours; returns the seconds taken."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                self.window = self.window if other_than is None and self.window else self.mapped_window(other_than)
                if self.window and all(self.pixel(x, y) == colour for (x, y), colour in checks):
                    return time.monotonic() - self.started
            except Exception:
                self.window = None
            time.sleep(0.001)
        raise RuntimeError(f"{self.title} did not show itself in {timeout} s")

    def status(self, key):
        with open(f"/proc/{self.process.pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
        raise KeyError(key)

    def cpu_and_wakeups(self):
        """Nanoseconds on a CPU and wake-ups (a thread blocking and being woken again: a voluntary
        context switch), summed over every thread. Preemptions by other processes do not count."""
        nanoseconds = switches = 0
        for task in os.listdir(f"/proc/{self.process.pid}/task"):
            base = f"/proc/{self.process.pid}/task/{task}"
            with open(base + "/schedstat") as f:
                nanoseconds += int(f.read().split()[0])
            with open(base + "/status") as f:
                switches += sum(int(line.split()[1]) for line in f if line.startswith("voluntary_ctxt_switches"))
        return nanoseconds, switches

    def idle_cost(self, seconds):
        """(percent of one core, wake-ups per second) over a quiet stretch."""
        ns0, switches0 = self.cpu_and_wakeups()
        time.sleep(seconds)
        ns1, switches1 = self.cpu_and_wakeups()
        return 100.0 * (ns1 - ns0) / 1e9 / seconds, (switches1 - switches0) / seconds

    def click(self, x, y):
        origin = self.window.translate_coords(self.xs.root, 0, 0)
        xtest.fake_input(self.xs.x, X.MotionNotify, x=x - origin.x, y=y - origin.y)
        xtest.fake_input(self.xs.x, X.ButtonPress, 1)
        xtest.fake_input(self.xs.x, X.ButtonRelease, 1)
        self.xs.x.sync()

    def stop(self):
        stop_process(self.process)


# What each program shows once its first frame is on the screen.
GAME_CHECKS = [((20, 200), PALE_CYAN), ((290, 200), BLUE)]
FLOOR_CHECKS = GAME_CHECKS
BASELINE_CHECKS = [((20, 200), PALE_CYAN)]


def spring_the_trap(game):
    for left, top, width, height in HOLES:
        game.click((left + width // 2) // 15, (top + height // 2) // 15)
        time.sleep(0.15)
        if game.pixel(290, 200) != BLUE:
            return
    raise RuntimeError("no hole sprang the trap")


def instructions_to_first_frame(xs, binary, title, checks, work):
    """Instructions from exec to the first painted frame, counted by callgrind: the program is ended
    as soon as its frame is seen, and callgrind writes its totals as the process ends."""
    out = os.path.join(work, f"callgrind.{title}.out")
    program = Program(xs, binary, title, work, callgrind_out=out)
    try:
        program.wait_painted(checks, timeout=180)
        program.process.send_signal(signal.SIGTERM)
        program.process.wait(timeout=60)
    finally:
        program.stop()
    with open(out) as f:
        for line in f:
            if line.startswith("totals:"):
                os.remove(out)
                return int(line.split()[1])
    raise RuntimeError(f"callgrind wrote no totals for {title}")


def median(values):
    return statistics.median(values)


def rotated(items, run):
    """The items in an order that moves on with every run, so that each comes first in turn."""
    shift = run % len(items)
    return items[shift:] + items[:shift]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("game")
    parser.add_argument("baseline")
    parser.add_argument("floor")
    parser.add_argument("--callgrind-runs", type=int, default=31, help="start-ups of each under callgrind")
    parser.add_argument("--start-runs", type=int, default=31, help="start-ups of each timed by the clock")
    parser.add_argument("--runs", type=int, default=5, help="runs of each for memory and CPU")
    parser.add_argument("--idle-seconds", type=float, default=10)
    parser.add_argument("--new-games", type=int, default=100)
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="tidora-bench-")
    os.chmod(work, 0o700)
    xs = XServer(work)
    programs = [("tidora", args.game, GAME_CHECKS), ("floor", args.floor, FLOOR_CHECKS),
                ("baseline", args.baseline, BASELINE_CHECKS)]
    results = {name: {"start": [], "instructions": [], "rss": [], "hwm": [], "idle_cpu": [], "idle_wake": []}
               for name, _, _ in programs}
    after_games, flyout = [], []
    try:
        for run in range(args.callgrind_runs):
            for name, binary, checks in rotated(programs, run):
                results[name]["instructions"].append(instructions_to_first_frame(xs, binary, name, checks, work))
        for run in range(args.start_runs):
            for name, binary, checks in rotated(programs, run):
                program = Program(xs, binary, name, work)
                try:
                    results[name]["start"].append(program.wait_painted(checks))
                finally:
                    program.stop()
        for run in range(args.runs):
            for name, binary, checks in rotated(programs, run):
                program = Program(xs, binary, name, work)
                try:
                    r = results[name]
                    program.wait_painted(checks)
                    time.sleep(1.0)
                    r["rss"].append(program.status("VmRSS"))
                    r["hwm"].append(program.status("VmHWM"))
                    cpu, wake = program.idle_cost(args.idle_seconds)
                    r["idle_cpu"].append(cpu)
                    r["idle_wake"].append(wake)
                    if name == "tidora":
                        for _ in range(args.new_games):
                            old = program.window.id
                            program.click(*NEW_GAME_BUTTON)
                            program.window = None
                            program.wait_painted(GAME_CHECKS, other_than=old)
                        time.sleep(1.0)
                        after_games.append((program.status("VmRSS"), program.status("VmHWM")))
                        spring_the_trap(program)
                        time.sleep(2.5)  # every garbage picture has come to rest
                        flyout.append(program.idle_cost(args.idle_seconds * 2))
                finally:
                    program.stop()
    finally:
        xs.stop()

    g, f, b = results["tidora"], results["floor"], results["baseline"]

    def row(label, key, scale=1.0, digits=1):
        values = [median(r[key]) * scale for r in (g, f, b)]
        ratio = f"{values[0] / values[1]:.3f}" if values[1] else ""
        print(f"| {label} | " + " | ".join(f"{v:.{digits}f}" for v in values) + f" | {ratio} |")

    print(f"start-ups of each program, in turn: {args.callgrind_runs} under callgrind, {args.start_runs} timed; "
          f"{args.runs} runs of each for memory and CPU, idle stretches {args.idle_seconds:g} s\n")
    print("| measure | tidora | floor | baseline | tidora / floor |")
    print("|---|---|---|---|---|")
    row("start-up to first painted frame (M instructions)", "instructions", 1e-6)
    row("start-up to first painted frame (ms)", "start", 1000, 0)
    row("resident memory after start (MiB)", "rss", 1 / 1024)
    row("peak resident memory after start (MiB)", "hwm", 1 / 1024)
    row("idle CPU (% of one core)", "idle_cpu", 1, 2)
    row("idle wake-ups per second", "idle_wake")
    print("\n| tidora | |\n|---|---|")
    print(f"| peak resident memory after {args.new_games} new games (MiB) | "
          f"{median([h for _, h in after_games]) / 1024:.1f} |")
    print(f"| resident memory after {args.new_games} new games (MiB) | "
          f"{median([r for r, _ in after_games]) / 1024:.1f} |")
    print(f"| CPU after the fly-out (% of one core) | {median([c for c, _ in flyout]):.2f} |")
    print(f"| wake-ups per second after the fly-out | {median([w for _, w in flyout]):.1f} |")
    print("\nstart-up instructions, each run (M): " + "; ".join(
        f"{name} " + " ".join(f"{v / 1e6:.1f}" for v in results[name]["instructions"]) for name, _, _ in programs))
    print("start-up ms, each run: " + "; ".join(
        f"{name} " + " ".join(f"{v * 1000:.0f}" for v in results[name]["start"]) for name, _, _ in programs))


if __name__ == "__main__":
    main()
