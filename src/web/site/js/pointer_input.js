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

  // A place in design pixels.
  at(event) {
    const rect = this.canvas.getBoundingClientRect();
    const scale = this.scale();
    return [(event.clientX - rect.left) / scale, (event.clientY - rect.top) / scale];
  }

  // One press, release or cancel to the session (also those kept from before the game was ready).
  replay(event) {
    if (event.type === 'pointercancel') {
      this.act((game) => game.pointerCancel(pointerOf(event)));
      return;
    }
    const [x, y] = this.at(event);
    if (event.type === 'pointerdown') this.act((game) => game.pointerPress(x, y, buttonOf(event), pointerOf(event)));
    else this.act((game) => game.pointerRelease(x, y, buttonOf(event), pointerOf(event)));
  }

  // The focus stays where it is.
  install() {
    const canvas = this.canvas;
    canvas.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      // Each pointer's release comes back here even off the canvas, as the desktop's mouse grab does.
      canvas.setPointerCapture(event.pointerId);
      this.replay(event);
    });
    canvas.addEventListener('pointerup', (event) => this.replay(event));
    // The browser took the finger over (a gesture, a palm): its press makes no click.
    canvas.addEventListener('pointercancel', (event) => this.replay(event));
    canvas.addEventListener('mousedown', (event) => event.preventDefault());
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  }
}
