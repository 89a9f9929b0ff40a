// Presses and releases on the canvas, each pointer on its own: the mouse, and every finger with a
// number of its own, so that overlapping taps on different holes each make their own click.
const mouse = 0;

// The main button (a finger, a pen's tip) is the session's left button.
const buttonOf = (event) => (event.button === 0 ? 'left' : 'other');

function pointerOf(event) {
  return event.pointerType === 'mouse' ? mouse : 1 + Math.max(0, event.pointerId);
}

export class PointerInput {
  // scale(): CSS pixels per design pixel; act(fn) runs fn on the game and brings the page up to date.
  constructor(canvas, scale, act) {
    this.canvas = canvas;
    this.scale = scale;
    this.act = act;
  }

  // The places in design pixels; the focus stays where it is.
  install() {
    const canvas = this.canvas;
    const at = (event) => {
      const rect = canvas.getBoundingClientRect();
      const scale = this.scale();
      return [(event.clientX - rect.left) / scale, (event.clientY - rect.top) / scale];
    };
    canvas.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      // Each pointer's release comes back here even off the canvas, as the desktop's mouse grab does.
      canvas.setPointerCapture(event.pointerId);
      const [x, y] = at(event);
      this.act((game) => game.pointerPress(x, y, buttonOf(event), pointerOf(event)));
    });
    canvas.addEventListener('pointerup', (event) => {
      const [x, y] = at(event);
      this.act((game) => game.pointerRelease(x, y, buttonOf(event), pointerOf(event)));
    });
    // The browser took the finger over (a gesture, a palm): its press makes no click.
    canvas.addEventListener('pointercancel', (event) => this.act((game) => game.pointerCancel(pointerOf(event))));
    canvas.addEventListener('mousedown', (event) => event.preventDefault());
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  }
}
