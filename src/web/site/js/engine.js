// The engine as the page sees it: the class Game over the engine's plain calls, one session each,
// with its window's values read from the JSON text the engine hands over.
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

    start() {
      engine._tidora_start(this.id);
    }

    hasWindow() {
      return engine._tidora_has_window(this.id) !== 0;
    }

    pointerPress(x, y, left) {
      engine._tidora_pointer_press(this.id, x, y, flag(left));
    }

    pointerRelease(x, y, left) {
      engine._tidora_pointer_release(this.id, x, y, flag(left));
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

    setClientSize(width, height) {
      engine._tidora_set_client_size(this.id, width, height);
    }

    panelInFocusChain() {
      return engine._tidora_panel_in_focus_chain(this.id) !== 0;
    }

    setPanelFocus(focused) {
      engine._tidora_set_panel_focus(this.id, flag(focused));
    }

    focusedHole() {
      return engine._tidora_focused_hole(this.id);
    }

    keyPress(key, autoRepeat) {
      return engine._tidora_key_press(this.id, key, flag(autoRepeat)) !== 0;
    }

    // The focus ring's box in pixels, or null.
    focusRing() {
      return read(engine._tidora_focus_ring(this.id));
    }

    // What to draw, bottom to top.
    paintList() {
      return read(engine._tidora_paint_list(this.id));
    }

    // What a screen reader is told.
    accessState() {
      return read(engine._tidora_access_state(this.id));
    }

    // The command buttons in focus order: caption, face, size, bold, box and face colour or null.
    static buttons() {
      return read(engine._tidora_buttons());
    }

    // The client area's least size in pixels.
    static designSize() {
      return read(engine._tidora_design_size());
    }
  };
}
