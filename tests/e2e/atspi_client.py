# A screen reader's view of tidora through AT-SPI: reads the window, presses holes by their
# actions until the game ends, and checks what it is told on the way.
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 10


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pump(seconds=0.0):
    """Lets AT-SPI deliver its events for a while."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= deadline:
            return
        time.sleep(0.02)


def wait_for(predicate, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        pump()
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Failure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.05)


def fresh(accessible):
    """The accessible with nothing cached, so that reads ask the game."""
    accessible.clearCache()
    return accessible


def children(accessible):
    """The children as they stand. The list can change while it is read (the garbage comes into
    view picture by picture as it flies out): read it again until two readings agree."""
    before = None
    for _ in range(100):
        fresh(accessible)
        now = [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]
        if None not in now:
            names = [(child.getRoleName(), child.name) for child in now]
            if names == before:
                return now
            before = names
        time.sleep(0.05)
    raise Failure("the window's parts kept changing for five seconds")


def describe(accessible):
    return (accessible.getRoleName(), accessible.name)


def has_state(accessible, state):
    return fresh(accessible).getState().contains(state)


def text_of(accessible):
    text = fresh(accessible).queryText()
    return text.getText(0, -1)


def find_frame(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is None or app.get_process_id() != pid:
            continue
        for window in children(app):
            if window.getRole() == pyatspi.ROLE_FRAME and window.name == "tidora":
                return window
    return None


class Heard:
    """The events the game sends, by kind, with the name of their source."""

    KINDS = ("object:property-change:accessible-name", "object:state-changed:checked",
             "object:state-changed:enabled", "object:state-changed:showing", "object:text-changed")

    def __init__(self):
        self.events = []
        for kind in self.KINDS:
            pyatspi.Registry.registerEventListener(self.hear, kind)

    def hear(self, event):
        try:
            name = event.source.name
        except Exception:  # the source went away
            name = None
        self.events.append((event.type, name, event.detail1))

    def named(self, kind, name):
        return [e for e in self.events if e[0].startswith(kind) and e[1] == name]


def press(hole):
    action = hole.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names or "press" in names, f"{hole.name} offers no press action: {names}")
    index = names.index("Press") if "Press" in names else names.index("press")
    check(action.doAction(index), f"the press action of {hole.name} failed")


# What a screen reader hears in each language the game is read in: the start of the message and of
# the message after a win, the buttons, the panel, a hole's name, the victory picture and the grade
# row's sentence.
HEARD = {
    "ja": {
        "message": "ごみが", "won": "町内のごみステーションが直り", "buttons": ["もう一度", "おわり", "HP"],
        "panel": "ごみステーション", "hole": "穴 {}", "victory": "修理完了の絵", "grade": "今回の成績は {} です",
    },
    "en": {
        "message": "Fix the trash station", "won": "The station is fixed", "buttons": ["Again", "Quit", "Home"],
        "panel": "Trash Station", "hole": "Hole {}", "victory": "Station repaired", "grade": "You scored {}!",
    },
}


def main(pid, language):
    said = HEARD[language]
    frame = wait_for(lambda: find_frame(pid), "a frame named tidora from the game's process")
    parts = children(frame)
    roles = [describe(p) for p in parts]
    print("the window reads:", roles, flush=True)
    check(roles[0][0] == "label" and roles[0][1].startswith(said["message"]),
          f"the first part is not the message: {roles[0]}")
    message = parts[0]
    first_message = text_of(message)
    check(first_message == message.name, f"the message's text {first_message!r} is not its name")
    check([n for r, n in roles if r == "push button"] == said["buttons"],
          f"the buttons are not {said['buttons']}: {roles}")
    panels = [p for p in parts if p.getRoleName() == "panel"]
    check(len(panels) == 1 and panels[0].name == said["panel"], f"no station panel: {roles}")
    panel = panels[0]
    holes = children(panel)
    names = [h.name for h in holes]
    check(names == [said["hole"].format(i) for i in range(1, 21)], f"the panel's holes are {names}")
    check(all(h.getRoleName() == "push button" for h in holes), "a hole is not a push button")
    check(not any(has_state(h, pyatspi.STATE_CHECKED) for h in holes), "a hole is repaired at the start")
    check(all(has_state(h, pyatspi.STATE_ENABLED) for h in holes), "a hole is disabled at the start")

    heard = Heard()
    pump(1.0)  # the game learns that someone listens

    # Press the holes in turn, as a screen reader user would, until the game ends.
    safe = 0
    for k, hole in enumerate(holes):
        press(hole)

        def answer():
            if has_state(hole, pyatspi.STATE_CHECKED):
                return "safe"
            if text_of(message) != first_message:
                return "over"
            return None
        outcome = wait_for(answer, f"the game's answer to pressing {hole.name}")
        if outcome == "over":
            # The nineteenth repair wins at once: its hole goes with the panel's holes under the
            # victory picture, perhaps before it could be read as repaired.
            if text_of(message).startswith(said["won"]):
                safe += 1
            break
        safe += 1
        wait_for(lambda: heard.named("object:state-changed:checked", hole.name),
                 f"word that {hole.name} is repaired", timeout=3)
    print(f"{safe} holes repaired, then the game ended", flush=True)

    ended = text_of(message)
    wait_for(lambda: heard.named("object:property-change:accessible-name", ended),
             "word of the message's change", timeout=3)
    check(any(e[0].startswith("object:text-changed:insert") and e[1] == ended for e in heard.events),
          "the message's new text was not announced as inserted text")
    parts = children(frame)
    texts = [p.name for p in parts if p.getRoleName() == "label"]
    print("the window reads:", [describe(p) for p in parts], flush=True)
    if safe == 19:
        check(any(describe(p) == ("image", said["victory"]) for p in parts), "no victory picture after the win")
        check(fresh(panel).childCount == 0, "holes are still listed under the victory picture")
        check(said["grade"].format("V") in texts, f"no grade V after the win: {texts}")
    else:
        grade = "D" if safe <= 4 else "C" if safe <= 9 else "B" if safe <= 14 else "Ａ"
        check(said["grade"].format(grade) in texts, f"no grade {grade} after {safe} repairs: {texts}")
        check(not any(has_state(h, pyatspi.STATE_ENABLED) for h in holes),
              "a hole is still enabled after the trap")
        check(heard.named("object:state-changed:enabled", holes[0].name),
              "no word that the holes were disabled")
        repaired = [h.name for h in holes if has_state(h, pyatspi.STATE_CHECKED)]
        check(repaired == [said["hole"].format(i) for i in range(1, safe + 1)],
              f"repaired after the trap: {repaired}")
    print(f"atspi_test: the game reads and plays through AT-SPI ({language})", flush=True)


if __name__ == "__main__":
    try:
        main(int(sys.argv[1]), sys.argv[2] if len(sys.argv) > 2 else "ja")
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
