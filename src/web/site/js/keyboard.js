// Keyboard play: Tab cycles もう一度 → おわり → HP → panel; on the panel the arrows move the focus
// ring and Space or Enter press the hole; a held key presses nothing again.
const sessionKeys = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, ' ': 4, Enter: 5 };
const pressKeys = new Set([' ', 'Enter']);

export class Keyboard {
  // buttons: the command buttons in focus order; holes(): the hole elements; act(fn) runs fn on
  // the game and brings the page up to date.
  constructor(document, buttons, holes, act) {
    this.document = document;
    this.buttons = buttons;
    this.holes = holes;
    this.act = act;
  }

  install(panel) {
    this.document.addEventListener('keydown', (event) => this.keyDown(event), true);
    this.document.addEventListener('keyup', (event) => this.keyUp(event), true);
    panel.addEventListener('focusin', () => this.act((game) => game.setPanelFocus(true)));
    panel.addEventListener('focusout', (event) => {
      if (!panel.contains(event.relatedTarget)) this.act((game) => game.setPanelFocus(false));
    });
  }

  // The focus stops in order: the buttons, then the hole the panel's focus rests on, if shown.
  stops() {
    const stops = [...this.buttons];
    const rest = this.holes().find((hole) => hole.tabIndex === 0 && !hole.hidden);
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

  // Tab past the last stop comes back to the first, and Shift+Tab the other way.
  cycle(event) {
    const stops = this.stops();
    const at = stops.indexOf(this.document.activeElement);
    if (at < 0) return;
    const to = event.shiftKey ? at - 1 : at + 1;
    if (to >= 0 && to < stops.length) return;
    event.preventDefault();
    stops[(to + stops.length) % stops.length].focus();
  }

  holeKey(event, index) {
    const key = sessionKeys[event.key];
    if (key === undefined || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    let focused = index;
    this.act((game) => {
      // A screen reader may have put the focus on another hole than the ring's: press that one.
      if (pressKeys.has(event.key) && index !== game.focusedHole()) {
        if (!event.repeat) game.pressHole(index);
      } else {
        game.keyPress(key, event.repeat);
      }
      focused = game.focusedHole();
    });
    const target = this.holes()[focused];
    if (target && target !== this.document.activeElement && !target.hidden) target.focus();
  }
}
