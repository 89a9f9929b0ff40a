// Keyboard play: Tab cycles もう一度 → おわり → HP → panel; on the panel the arrows move the focus
// ring and Space or Enter press the hole; a held key presses nothing again.
const pressKeys = new Set([' ', 'Enter']);

export class Keyboard {
  // panelKeys: the browser's names of the keys the station panel takes; buttons: the command
  // buttons in focus order; holes(): the hole elements by index; act(fn) runs fn on the game,
  // brings the page up to date and gives the game's view; view(): the last view.
  constructor(document, panelKeys, buttons, holes, act, view) {
    this.document = document;
    this.panelKeys = new Set(panelKeys);
    this.buttons = buttons;
    this.holes = holes;
    this.act = act;
    this.view = view;
  }

  install() {
    const isHole = (element) => Boolean(element?.classList?.contains('hole'));
    this.document.addEventListener('keydown', (event) => this.keyDown(event), true);
    this.document.addEventListener('keyup', (event) => this.keyUp(event), true);
    // The panel has the focus while one of its holes has it; moving from hole to hole keeps it.
    this.document.addEventListener('focusin', (event) => {
      if (isHole(event.target) && !isHole(event.relatedTarget)) this.act((game) => game.setPanelFocus(true));
    });
    this.document.addEventListener('focusout', (event) => {
      if (isHole(event.target) && !isHole(event.relatedTarget)) this.act((game) => game.setPanelFocus(false));
    });
  }

  // The focus stops in order: the buttons, then the hole the panel's focus rests on, if shown.
  stops() {
    const stops = [...this.buttons];
    const rest = this.holes().find((hole) => hole.tabIndex === 0 && !hole.hidden && hole.isConnected);
    if (rest) stops.push(rest);
    return stops;
  }

  keyDown(event) {
    if (event.key === 'Tab' && !event.altKey && !event.ctrlKey && !event.metaKey) {
      this.cycle(event);
      return;
    }
    const hole = event.target.closest?.('.hole');
    if (hole) {
      this.holeKey(event, Number(hole.dataset.hole));
      return;
    }
    // Buttons press once per key press; repeats would press again.
    if (event.repeat && pressKeys.has(event.key)) event.preventDefault();
  }

  keyUp(event) {
    // Space on a hole has been handled on key down; it must not click the element as well.
    if (event.key === ' ' && event.target.closest?.('.hole')) event.preventDefault();
  }

  // Tab goes round the stops, Shift+Tab the other way: past the last comes the first again. The
  // page moves the focus itself, as the stops are not in the document's order (the panel's parts
  // come before the buttons, as a screen reader reads them).
  cycle(event) {
    const stops = this.stops();
    const at = stops.indexOf(this.document.activeElement);
    if (at < 0) return;
    const to = event.shiftKey ? at - 1 : at + 1;
    event.preventDefault();
    stops[(to + stops.length) % stops.length].focus();
  }

  holeKey(event, index) {
    const key = event.key;
    if (!this.panelKeys.has(key) || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    // A screen reader may have put the focus on another hole than the ring's: press that one.
    const elsewhere = pressKeys.has(event.key) && index !== this.view().focusedHole;
    const view = this.act((game) => {
      if (!elsewhere) game.keyPress(key, event.repeat);
      else if (!event.repeat) game.pressHole(index);
    });
    const target = view.window ? this.holes()[view.focusedHole] : null;
    if (target && target !== this.document.activeElement && !target.hidden) target.focus();
  }
}
