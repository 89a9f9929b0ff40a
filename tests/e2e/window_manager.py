# The game window under a real window manager (openbox) on screens large and small: its frame,
# title bar included, is centred and wholly on the screen, the window scaled down as a whole where
# the design's size does not fit (and the design pixel for pixel where it does), playable at that
# scale, and it shows up where it stays: it never jumps once it is on the screen.
# Usage: window_manager.py TIDORA_BINARY OUTPUT_DIR
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X, display as xdisplay, protocol

import harness
from harness import Failure, Game, Shots, XServer, check, stop_process, wait_for
import looks as L

SCREENS = [(1280, 1024), (1024, 600), (800, 600)]
# The game asks the window manager for its frame before its first window shows; a manager that
# answers late (here: stopped for this long as the game starts) must not leave that window partly
# off a screen too small for the design.
BUSY_SCREEN, BUSY_MANAGER = (800, 600), 0.7
TOLERANCE = 2  # pixels


class WindowManager:
    """openbox on the server, ready once it announces itself on the root window."""

    def __init__(self, xserver, work_dir, log_dir):
        self.xs = xserver
        home = tempfile.mkdtemp(prefix="openbox-", dir=work_dir)
        self.log = open(os.path.join(log_dir, f"openbox-{xserver.size[0]}x{xserver.size[1]}.log"), "wb")
        env = {**os.environ, "DISPLAY": xserver.name, "HOME": home, "XDG_CONFIG_HOME": home,
               "XDG_CACHE_HOME": home}
        self.process = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=self.log,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        check_atom = xserver.x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        wait_for(lambda: self.process.poll() is None and
                 xserver.root.get_full_property(check_atom, 0) is not None, 10,
                 what="openbox to manage the screen")

    def answer_a_frame_request(self):
        """Asks for a new window's frame as the game does, until the manager answers: it is then
        past its start-up, as a desktop's is when a game starts. (openbox drops such requests for a
        moment after it has announced itself, so one asked too early is asked again.)"""
        probe = self.xs.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        extents = self.xs.x.intern_atom("_NET_FRAME_EXTENTS")
        request = protocol.event.ClientMessage(
            window=probe, client_type=self.xs.x.intern_atom("_NET_REQUEST_FRAME_EXTENTS"), data=(32, [0] * 5))
        asked = [float("-inf")]  # when it was last asked

        def answered():
            if time.monotonic() - asked[0] >= 0.25:
                self.xs.root.send_event(request, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
                self.xs.x.flush()
                asked[0] = time.monotonic()
            return probe.get_full_property(extents, 0) is not None

        wait_for(answered, 10, what="openbox to answer a request for a frame's extents")
        probe.destroy()
        self.xs.x.flush()

    def stop(self):
        stop_process(self.process)
        self.log.close()


def client_window(xs, not_id=None):
    """The mapped window titled tidora, wherever the window manager put it in the tree."""
    def search(window):
        for child in window.query_tree().children:
            try:
                if child.get_attributes().map_state != harness.X.IsViewable:
                    continue
                if xs.title_of(child) == harness.TITLE and child.id != not_id:
                    return child
                found = search(child)
                if found is not None:
                    return found
            except Exception:  # the window went away while we looked at it
                continue
        return None
    return search(xs.root)


def frame_of(xs, window):
    """(left, top, width, height) of the frame: the client area and the extents the window
    manager announces for it, or None while it announces none."""
    extents = window.get_full_property(xs.x.intern_atom("_NET_FRAME_EXTENTS"), 0)
    if extents is None or len(extents.value) != 4:
        return None
    left, right, top, bottom = extents.value
    x, y, w, h = xs.geometry(window)
    return (x - left, y - top, w + left + right, h + top + bottom), (left, right, top, bottom)


class FrameWatch:
    """Where the screen's top-level windows (the window manager's frames) are created, moved and
    mapped, as the X server reports it, on a connection of its own."""

    def __init__(self, xserver):
        self.x = xdisplay.Display(xserver.name)
        self.root = self.x.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.x.sync()
        self.events = []

    def collect(self):
        while self.x.pending_events():
            event = self.x.next_event()
            if event.type in (X.CreateNotify, X.ConfigureNotify):
                self.events.append(("place", event.window.id, (event.x, event.y)))
            elif event.type == X.MapNotify:
                self.events.append(("map", event.window.id, None))

    def jumps_after_map(self, frame_id):
        """The places the frame went to after it was first mapped, away from where it was shown."""
        self.collect()
        shown_at, jumps = None, []
        mapped = False
        for kind, window, place in self.events:
            if window != frame_id:
                continue
            if kind == "map":
                mapped = True
            elif not mapped:
                shown_at = place
            elif place != shown_at:
                jumps.append(place)
        check(mapped, f"the frame 0x{frame_id:x} was never seen mapped")
        return shown_at, jumps

    def close(self):
        self.x.close()


def top_level_of(xs, window):
    """The child of the root that holds the window: the window manager's frame around it."""
    while True:
        parent = window.query_tree().parent
        if parent.id == xs.root.id:
            return window
        window = parent


def check_shown_in_place(watch, xs, window, when):
    frame = top_level_of(xs, window)
    shown_at, jumps = watch.jumps_after_map(frame.id)
    check(not jumps, f"{when}: the frame was shown at {shown_at}, then moved to {jumps}")


def settled_frame(xs, window):
    """The frame once it has stopped moving for half a second."""
    seen = {}

    def still():
        now = frame_of(xs, window)
        if now is None or now != seen.get("frame"):
            seen["frame"], seen["since"] = now, time.monotonic()
            return None
        return now if time.monotonic() - seen["since"] >= 0.5 else None
    return wait_for(still, 10, what="the window's frame to settle")


def check_placement(screen, frame, extents, when):
    left, top, width, height = frame
    check(any(extents), f"{when}: the window manager gave the window no frame")
    screen_w, screen_h = screen
    for axis, start, size, room in (("horizontally", left, width, screen_w),
                                    ("vertically", top, height, screen_h)):
        check(size <= room, f"{when}: the frame {frame} does not fit the screen {axis}")
        centre_off = start + size / 2 - room / 2
        check(abs(centre_off) <= TOLERANCE,
              f"{when}: the frame {frame} is {centre_off:+.1f} px off centre {axis}")
    check(left >= 0 and top >= 0, f"{when}: the frame's top-left corner {left},{top} is off the screen")


def scaled(box, zoom):
    return tuple(round(v * zoom) for v in box)


def play_scaled_to_the_trap(xs, game, zoom, name, shots):
    """Clicks the holes at the window's scale until the trap springs (a game won first, when the
    trap is the last hole clicked, is followed by a new one); the grade row then shows, readable:
    its words in blue, its letters in teal and one of them flashing red."""
    def client():
        x0, y0 = game.origin
        width, height = game.size
        return xs.grab().crop((x0, y0, x0 + width, y0 + height))

    panel_point = (round(290 * zoom), round(200 * zoom))

    def one_game():
        for k in range(len(L.HOLES)):
            cx, cy = L.centre(L.HOLES[k])
            game.click(round(cx * zoom), round(cy * zoom))
            hole = scaled(L.HOLES[k], zoom)
            inner = (hole[0] + 2, hole[1] + 2, hole[2] - 2, hole[3] - 2)

            def answer():
                image = client()
                if image.getpixel(panel_point) in (L.RED, L.PINK):
                    return "trap"
                if set(L.colours(image, inner)) == {L.BLUE}:
                    return "safe"
                if L.victory_shown(image.resize((harness.CLIENT_W, harness.CLIENT_H))):
                    return "won"
                return None
            result = wait_for(answer, 5, what=f"an answer to the click on hole {k} at zoom {zoom:.3f}")
            if result != "safe":
                return result
            time.sleep(0.1)
        raise Failure("no click sprang the trap nor won the game")

    for _ in range(4):
        if one_game() == "trap":
            break
        old = game.window.id
        nx, ny = L.centre(L.NEW_GAME_BUTTON)
        game.click(round(nx * zoom), round(ny * zoom))
        game.window = wait_for(lambda: client_window(xs, not_id=old), 15, what="a new game's window")
        settled_frame(xs, game.window)
        x, y, w, h = xs.geometry(game.window)
        game.origin, game.size = (x, y), (w, h)
    else:
        raise Failure("four games in a row were won before the trap was found")
    time.sleep(1.2)  # the grade letter has flashed red once
    image = client()
    shots.save(image, f"{name}-lost")
    row = scaled(L.GRADE_ROW, zoom)
    found = L.colours(image, row)
    check(found.get(L.BLUE, 0) > 150 * zoom * zoom, f"the grade row's words are not readable: {found}")
    check(found.get(L.TEAL, 0) + found.get(L.RED, 0) > 150 * zoom * zoom,
          f"the grade row's letters are not readable: {found}")


def run_screen(binary, screen, work, shots, busy_manager=0):
    """The game's windows on a screen of that size; with busy_manager, the window manager answers
    nothing for that many seconds from the game's start (a busy machine's), and only the first
    window's place is looked at."""
    xs = XServer(shots.dir, size=screen, log_name=f"xvfb-{screen[0]}x{screen[1]}-{busy_manager}.log")
    wm = game = watch = None
    try:
        wm = WindowManager(xs, work, shots.dir)
        watch = FrameWatch(xs)
        name = f"wm-{screen[0]}x{screen[1]}" + (f"-busy-{busy_manager}s" if busy_manager else "")
        if busy_manager:
            wm.answer_a_frame_request()
            os.kill(wm.process.pid, signal.SIGSTOP)
            threading.Timer(busy_manager, os.kill, (wm.process.pid, signal.SIGCONT)).start()
        game = Game(binary, xs, work, shots, name)
        window = wait_for(lambda: client_window(xs), 15, what="the tidora window to be mapped")
        frame, extents = settled_frame(xs, window)
        print(f"    {name}: frame {frame}, extents {extents}", flush=True)
        check_placement(screen, frame, extents, "first window")
        check_shown_in_place(watch, xs, window, "first window")
        shots.save(xs.grab(), f"{name}-first")
        if busy_manager:
            return
        _, _, width, height = xs.geometry(window)
        zoom = width / harness.CLIENT_W
        if zoom == 1:
            check((width, height) == (harness.CLIENT_W, harness.CLIENT_H),
                  f"the window's client area is {width}x{height}, not the design's")
        else:
            check(abs(height - harness.CLIENT_H * zoom) <= 1,
                  f"the client area {width}x{height} is not the design scaled by {zoom:.3f}")

        # A new game is a new window: placed right at once, with the frame the first one had.
        game.window = window
        game.origin = xs.geometry(window)[:2]
        nx, ny = L.centre(L.NEW_GAME_BUTTON)
        game.click(round(nx * zoom), round(ny * zoom))
        second = wait_for(lambda: client_window(xs, not_id=window.id), 15,
                          what="the new game's window")
        frame, extents = settled_frame(xs, second)
        check_placement(screen, frame, extents, "new game's window")
        check_shown_in_place(watch, xs, second, "new game's window")
        shots.save(xs.grab(), f"{name}-new-game")

        # Played at that scale: a hole takes a click where it is drawn; the grade row is readable.
        game.window = second
        x, y, w, h = xs.geometry(second)
        game.origin, game.size = (x, y), (w, h)
        play_scaled_to_the_trap(xs, game, w / harness.CLIENT_W, name, shots)
    finally:
        if watch is not None:
            watch.close()
        if game is not None:
            game.stop()
        if wm is not None:
            wm.stop()
        xs.stop()


def main(argv):
    if len(argv) != 3:
        print("usage: window_manager.py TIDORA_BINARY OUTPUT_DIR", file=sys.stderr)
        return 2
    binary, out = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    missing = [tool for tool in ("Xvfb", "xdotool", "openbox") if shutil.which(tool) is None]
    if missing:
        print(f"FAIL: {' '.join(missing)} missing (see scripts/setup.sh)", file=sys.stderr)
        return 1
    shots = Shots(out)
    failed = 0
    with tempfile.TemporaryDirectory(prefix="tidora-wm-") as work:
        for screen, busy in [(screen, 0) for screen in SCREENS] + [(BUSY_SCREEN, BUSY_MANAGER)]:
            label = f"{screen[0]}x{screen[1]}" + (f", the window manager busy for {busy} s" if busy else "")
            try:
                run_screen(binary, screen, work, shots, busy)
                print(f"PASS {label}", flush=True)
            except Failure as failure:
                failed += 1
                print(f"FAIL {label}: {failure}", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
