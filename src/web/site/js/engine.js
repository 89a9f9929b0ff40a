// The engine as the page sees it: the class Game over the engine's plain calls, one session each,
// with its window's view read from the JSON text the engine hands over.
export function gameClass(engine) {
  const hosts = (engine.tidoraHosts = []);
  const read = (pointer) => JSON.parse(engine.UTF8ToString(pointer));
  const flag = (value) => (value ? 1 : 0);

  return class Game {
    // host: the object the session calls back (see web_host.js).
    constructor(host) {
      hosts.push(host);
      this.id = engine._tidora_new_game(hosts.length - 1);
    }

    // The viewport's size in CSS pixels: the game takes the arrangement it calls for and fills it.
    fitView(width, height) {
      engine._tidora_fit_view(this.id, width, height);
    }

    start() {
      engine._tidora_start(this.id);
    }

    // Places in game pixels; pointer 0 is the mouse, every finger has a number of its own.
    pointerPress(x, y, left, pointer) {
      engine._tidora_pointer_press(this.id, x, y, flag(left), pointer);
    }

    pointerRelease(x, y, left, pointer) {
      engine._tidora_pointer_release(this.id, x, y, flag(left), pointer);
    }

    pointerCancel(pointer) {
      engine._tidora_pointer_cancel(this.id, pointer);
    }

    pressHole(index) {
      engine._tidora_press_hole(this.id, index);
    }

    tick(timer) {
      engine._tidora_tick(this.id, timer);
    }

    pressButton(button) {
      engine._tidora_press_button(this.id, button);
    }

    setPanelFocus(focused) {
      engine._tidora_set_panel_focus(this.id, flag(focused));
    }

    keyPress(key, autoRepeat) {
      return engine._tidora_key_press(this.id, key, flag(autoRepeat)) !== 0;
    }

    // Everything the page shows, as the last calls left it (boxes in game pixels): window (whether
    // one is shown), stage {arrangement, scale, width, height}, dirty (boxes to repaint since the
    // last view), paint (bottom to top), ring (the focus ring's box or null), buttons (their
    // boxes), focusedHole, panelInFocusChain, parts (what a screen reader reads, in order) and
    // said (what to tell it).
    view() {
      return read(engine._tidora_view(this.id));
    }

    // The command buttons in focus order: caption, face, size, bold and face colour or null.
    static buttons() {
      return read(engine._tidora_buttons());
    }
  };
}
