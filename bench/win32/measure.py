#!/usr/bin/python3
"""Measures tidora.exe against a bare Win32 window under Wine on a private Xvfb, taking turns:
start-up to the first painted frame (wall clock, and CPU time of the process, which other work on
the machine disturbs less) and memory one second after it.

Usage: measure.py TIDORA_EXE BARE_WINDOW_EXE WINEPREFIX [--runs N]
"""
import argparse
import os
import pathlib
import statistics
import stat
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
sys.path.insert(0, str(HERE.parent.parent / "tests" / "e2e"))
sys.path.insert(0, str(HERE.parent.parent / "tests" / "win32"))

from measure import BASELINE_CHECKS, GAME_CHECKS, Program  # noqa: E402
from wine_scenarios import LAUNCHER, WineXServer  # noqa: E402


def launcher(work, name, exe, prefix):
    path = os.path.join(work, name)
    with open(path, "w") as f:
        f.write(LAUNCHER.format(prefix=prefix, exe=exe))
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
    return path


def one_run(xs, command, title, checks, work):
    """(seconds to the first painted frame, VmRSS KiB, VmHWM KiB one second later, CPU seconds
    the process had used when the frame was seen)."""
    program = Program(xs, command, title, work)
    try:
        seconds = program.wait_painted(checks, timeout=60)
        with open(f"/proc/{program.process.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        cpu = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")  # utime + stime
        time.sleep(1)
        # Wine's loader becomes the Windows program in the same process: its memory is the program's.
        with open(f"/proc/{program.process.pid}/cmdline", "rb") as f:
            running = f.read().split(b"\0")[0].decode(errors="replace")
        if not running.lower().endswith(".exe"):
            raise RuntimeError(f"process {program.process.pid} runs {running!r}, not the program")
        return seconds, program.status("VmRSS"), program.status("VmHWM"), cpu
    finally:
        program.stop()
        time.sleep(0.3)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("tidora")
    parser.add_argument("bare")
    parser.add_argument("prefix")
    parser.add_argument("--runs", type=int, default=11)
    args = parser.parse_args()
    os.environ.update(WINEPREFIX=args.prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    size = os.path.getsize(args.tidora)
    with tempfile.TemporaryDirectory(prefix="tidora-bench-win32-") as work:
        programs = [
            ("tidora.exe", launcher(work, "tidora", args.tidora, args.prefix), "tidora", GAME_CHECKS),
            ("bare window", launcher(work, "bare", args.bare, args.prefix), "bare window", BASELINE_CHECKS),
        ]
        xs = WineXServer(work)
        results = {name: [] for name, _, _, _ in programs}
        try:
            for _ in range(args.runs):
                for name, command, title, checks in programs:
                    results[name].append(one_run(xs, command, title, checks, work))
        finally:
            xs.stop()

    def median(name, i):
        return statistics.median(r[i] for r in results[name])

    game, bare = "tidora.exe", "bare window"
    print(f"tidora.exe: {size} bytes ({size / 1048576:.2f} MiB)")
    print(f"| measure (medians of {args.runs}) | tidora.exe | bare window | tidora.exe / bare |")
    print("|---|---|---|---|")
    print(f"| start-up to first painted frame (ms) | {median(game, 0) * 1000:.0f} | {median(bare, 0) * 1000:.0f} "
          f"| {median(game, 0) / median(bare, 0):.2f} |")
    print(f"| CPU time of the process to that frame (ms) | {median(game, 3) * 1000:.0f} | {median(bare, 3) * 1000:.0f} "
          f"| {median(game, 3) / median(bare, 3):.2f} |")
    for label, i in (("resident memory after start (MiB)", 1), ("peak resident memory after start (MiB)", 2)):
        print(f"| {label} | {median(game, i) / 1024:.1f} | {median(bare, i) / 1024:.1f} "
              f"| {median(game, i) / median(bare, i):.3f} |")
    for name in results:
        print(f"{name} start-ups (ms): " + " ".join(f"{r[0] * 1000:.0f}" for r in results[name]))


if __name__ == "__main__":
    main()
