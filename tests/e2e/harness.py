# Drives the real tidora program under a private Xvfb: processes, windows, input and screenshots.
import os
import select
import shutil
import signal
import stat
import subprocess
import tempfile
import time

from PIL import ImageGrab
from Xlib import X, display as xdisplay, protocol

SCREEN_W, SCREEN_H = 1280, 1024
CLIENT_W, CLIENT_H = 895, 677
TITLE = "tidora"
# Run in each child before it starts (the runner sets it so that children die with it).
PREEXEC = None


class Failure(Exception):
    """A check on what the player sees did not hold."""


class ScenarioTimeout(Exception):
    """A scenario ran past its deadline."""


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(predicate, timeout, interval=0.05, what="condition"):
    """Polls predicate until it returns a truthy value; returns that value or raises Failure."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Failure(f"timed out after {timeout:.1f} s waiting for {what}")
        time.sleep(interval)


class XServer:
    """A private Xvfb on a free display number, chosen by the server itself (-displayfd)."""

    def __init__(self, log_dir, size=(SCREEN_W, SCREEN_H), log_name="xvfb.log"):
        read_fd, write_fd = os.pipe()
        self.size = size
        self.log = open(os.path.join(log_dir, log_name), "wb")
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{size[0]}x{size[1]}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=self.log, stderr=subprocess.STDOUT,
            start_new_session=True, preexec_fn=PREEXEC)
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + 15
        while not number.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            ready, _, _ = select.select([read_fd], [], [], max(remaining, 0))
            if not ready:
                self.stop()
                raise RuntimeError("Xvfb did not report its display number")
            chunk = os.read(read_fd, 64)
            if not chunk:
                self.stop()
                raise RuntimeError("Xvfb exited before reporting its display number")
            number += chunk
        os.close(read_fd)
        self.name = ":" + number.decode().strip()
        self.x = xdisplay.Display(self.name)
        self.root = self.x.screen().root
        self.wm_protocols = self.x.intern_atom("WM_PROTOCOLS")
        self.wm_delete = self.x.intern_atom("WM_DELETE_WINDOW")
        self.net_wm_name = self.x.intern_atom("_NET_WM_NAME")
        self.utf8 = self.x.intern_atom("UTF8_STRING")

    def stop(self):
        try:
            if getattr(self, "x", None) is not None:
                self.x.close()
        except Exception:
            pass
        self.x = None
        stop_process(self.process)
        self.log.close()

    # --- windows -------------------------------------------------------------------------
    def title_of(self, window):
        """The window's title: _NET_WM_NAME (UTF-8) when set, else WM_NAME."""
        prop = window.get_full_property(self.net_wm_name, self.utf8)
        if prop is not None and prop.value:
            value = prop.value
            return value.decode("utf-8") if isinstance(value, bytes) else str(value)
        name = window.get_wm_name()
        if isinstance(name, bytes):
            return name.decode("latin-1")
        return name

    def game_windows(self):
        """Mapped top-level windows titled exactly 'tidora', as Xlib window objects."""
        found = []
        try:
            children = self.root.query_tree().children
            for window in children:
                try:
                    if window.get_attributes().map_state != X.IsViewable:
                        continue
                    if self.title_of(window) == TITLE:
                        found.append(window)
                except Exception:  # the window went away while we looked at it
                    continue
        finally:
            self.x.sync()
        return found

    def geometry(self, window):
        """(x, y, width, height) of the client area in screen pixels."""
        g = window.get_geometry()
        origin = window.translate_coords(self.root, 0, 0)
        return (-origin.x, -origin.y, g.width, g.height)

    def send_delete(self, window_id):
        """Asks the window to close as a window manager's close button would (WM_DELETE_WINDOW)."""
        window = self.x.create_resource_object("window", window_id)
        event = protocol.event.ClientMessage(
            window=window, client_type=self.wm_protocols,
            data=(32, [self.wm_delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self.x.sync()

    def grab(self):
        return ImageGrab.grab(xdisplay=self.name).convert("RGB")


class MapWatch:
    """The game windows the X server maps, as it reports them, on a connection of its own: a new
    game is a new window, however quickly it comes and goes."""

    def __init__(self, xserver):
        self.xs = xserver
        self.x = xdisplay.Display(xserver.name)
        self.x.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.x.sync()

    def mapped(self):
        """The ids of the windows titled tidora mapped since the last call."""
        ids = []
        while self.x.pending_events():
            event = self.x.next_event()
            if event.type != X.MapNotify:
                continue
            try:
                window = self.xs.x.create_resource_object("window", event.window.id)
                if self.xs.title_of(window) == TITLE:
                    ids.append(event.window.id)
            except Exception:  # gone already: a window that came and went is still a new game
                ids.append(event.window.id)
        return ids

    def close(self):
        self.x.close()


def stop_process(process, grace=3.0):
    """Ends a process we started (and its process group), politely first."""
    if process is None or process.poll() is not None:
        return
    for sig, wait in ((signal.SIGTERM, grace), (signal.SIGKILL, 5.0)):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        except PermissionError:
            process.send_signal(sig)
        try:
            process.wait(timeout=wait)
            return
        except subprocess.TimeoutExpired:
            continue


XDG_OPEN_STAND_IN = """#!/bin/sh
# Stand-in browser launcher: records each call, one line of arguments per call.
printf '%s\\n' "$*" >> '{log}'
"""
# A launcher that takes its time, as a browser starting up does; its pid is noted for the clean-up.
XDG_OPEN_SLOW_TAIL = """echo $$ >> '{pids}'
exec sleep 30
"""
# A launcher that finds no browser, as xdg-open answers on a machine without one.
XDG_OPEN_FAILING_TAIL = """echo "xdg-open: no method available for opening '$1'" >&2
exit 3
"""


class Game:
    """One tidora process with its own environment, its window, mouse and keyboard."""

    def __init__(self, binary, xserver, work_dir, shots, scenario, slow_launcher=False, extra_env=None,
                 failing_launcher=False, args=()):
        self.xs = xserver
        self.shots = shots
        self.scenario = scenario
        self.dir = tempfile.mkdtemp(prefix=f"{scenario}-", dir=work_dir)
        runtime = os.path.join(self.dir, "runtime")
        os.mkdir(runtime)
        os.chmod(runtime, stat.S_IRWXU)
        bin_dir = os.path.join(self.dir, "bin")
        os.mkdir(bin_dir)
        self.open_log = os.path.join(self.dir, "xdg-open.log")
        self.launcher_pids = os.path.join(self.dir, "xdg-open.pids")
        stand_in = os.path.join(bin_dir, "xdg-open")
        with open(stand_in, "w") as f:
            f.write(XDG_OPEN_STAND_IN.format(log=self.open_log))
            if slow_launcher:
                f.write(XDG_OPEN_SLOW_TAIL.format(pids=self.launcher_pids))
            if failing_launcher:
                f.write(XDG_OPEN_FAILING_TAIL)
        os.chmod(stand_in, 0o755)
        env = {
            "PATH": bin_dir + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.dir,
            "LC_ALL": "C.UTF-8",
            "LANG": "C.UTF-8",
            "DISPLAY": xserver.name,
            "QT_QPA_PLATFORM": "xcb",
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(self.dir, "config"),
            "XDG_CACHE_HOME": os.path.join(self.dir, "cache"),
            # No desktop session: Qt must fall back on xdg-open from PATH.
            "XDG_CURRENT_DESKTOP": "",
        }
        # A sanitized build reads its settings (and leak suppressions) from these.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        env.update(extra_env or {})
        self.log_path = os.path.join(shots.dir, f"{scenario}-tidora.log")
        self.log = open(self.log_path, "ab")
        self.process = subprocess.Popen([binary, *args], env=env, cwd=self.dir, stdout=self.log,
                                        stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                        start_new_session=True, preexec_fn=PREEXEC)
        self.window = None
        self.origin = (0, 0)
        self.size = (0, 0)

    # --- process and window ----------------------------------------------------------------
    def wait_window(self, not_id=None, timeout=15):
        """Waits for the mapped game window (one different from not_id, if given)."""
        def find():
            check(self.process.poll() is None,
                  f"tidora exited with status {self.process.returncode} while a window was awaited")
            windows = [w for w in self.xs.game_windows() if w.id != not_id]
            return windows[0] if len(windows) == 1 else None
        self.window = wait_for(find, timeout, what="the tidora window to be mapped")
        x, y, w, h = self.xs.geometry(self.window)
        self.origin = (x, y)
        self.size = (w, h)
        # Wait until the first frame is painted: the panel's blue is on the screen.
        wait_for(lambda: self.grab().getpixel((290, 500)) == (0, 0, 255), 10,
                 what="the first frame to be painted")
        return self.window

    def mapped_files(self):
        """The lines of /proc/PID/maps that name a file: the libraries and plugins loaded so far."""
        with open(f"/proc/{self.process.pid}/maps") as f:
            return [line.strip() for line in f if "/" in line]

    def alive(self):
        return self.process.poll() is None

    def wait_exit(self, timeout):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        stop_process(self.process)
        self.log.close()
        self._stop_launchers()
        shutil.rmtree(self.dir, ignore_errors=True)

    def _stop_launchers(self):
        """Ends the slow stand-in launchers this game started (they outlive it by design)."""
        try:
            with open(self.launcher_pids) as f:
                pids = [int(line) for line in f if line.strip().isdigit()]
        except FileNotFoundError:
            return
        for pid in pids:
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    if b"sleep" not in f.read():
                        continue
                os.kill(pid, signal.SIGKILL)
            except (FileNotFoundError, ProcessLookupError):
                pass

    def open_calls(self):
        try:
            with open(self.open_log, encoding="utf-8") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    # --- input -----------------------------------------------------------------------------
    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": self.xs.name},
                       check=True, timeout=10, stdout=subprocess.DEVNULL)

    def move(self, x, y):
        """Moves the pointer to client pixel (x, y)."""
        # No --sync: it waits forever when the pointer is already there. The X server handles
        # the motion before any later click or key from us, which is all the order we need.
        self._xdotool("mousemove", str(self.origin[0] + x), str(self.origin[1] + y))

    def park_pointer(self):
        """Moves the pointer over plain background, away from every control."""
        self.move(20, 660)

    def click(self, x, y):
        """Moves the pointer to client pixel (x, y) and clicks the left button there."""
        self._xdotool("mousemove", str(self.origin[0] + x), str(self.origin[1] + y), "click", "1")

    def click_repeatedly(self, times, delay_ms):
        """Clicks the left button where the pointer is, times over, delay_ms apart."""
        self._xdotool("click", "--repeat", str(times), "--delay", str(delay_ms), "1")

    def key(self, name):
        # The pointer rests in the window: without a window manager X gives it the keyboard.
        self.park_pointer()
        self._xdotool("key", name)

    def hold_key(self, name, seconds):
        """Holds a key down as a finger would: the X server repeats it until it is let go."""
        self.park_pointer()
        self._xdotool("keydown", name)
        try:
            time.sleep(seconds)
        finally:
            self._xdotool("keyup", name)

    # --- screenshots -----------------------------------------------------------------------
    def grab(self):
        """The client area as an image in client pixel coordinates."""
        x, y = self.origin
        return self.xs.grab().crop((x, y, x + CLIENT_W, y + CLIENT_H))

    def shot(self, step):
        """A screenshot of the client area, kept in the output folder under scenario and step."""
        image = self.grab()
        self.shots.save(image, f"{self.scenario}-{step}")
        return image


class Shots:
    """Keeps every screenshot that a check looked at, named by scenario and step."""

    def __init__(self, directory):
        self.dir = directory
        os.makedirs(directory, exist_ok=True)

    def save(self, image, name):
        image.save(os.path.join(self.dir, name + ".png"), compress_level=1)
