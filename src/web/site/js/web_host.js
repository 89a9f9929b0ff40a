// What the C++ front end calls on the page: text measurement, browser timers, the player's motion
// setting and the window's comings and goings, collected until the page catches up after each call.
export class WebHost {
  constructor(text, window) {
    this.text = text;
    this.window = window;
    // act(fn): runs fn on the game and brings the page up to date (GamePage.act); gives the view.
    this.act = () => ({ window: false });
    // Asked whenever an effect moves or flashes, so a change counts from its next step.
    this.motionQuery = window.matchMedia?.('(prefers-reduced-motion: reduce)') ?? null;
    this.intervals = new Map(); // timer name -> interval id
    this.shown = false;
    this.fresh = false;
    this.quitting = false;
  }

  // The caption rule's measurements, answered by the page's TextMetrics.
  measureText(text, face, size, bold) {
    return this.text.width(text, face, size, bold);
  }

  faceExtent(face, size, bold) {
    return this.text.faceExtent(face, size, bold);
  }

  ink(text, face, size, bold) {
    return this.text.ink(text, face, size, bold);
  }

  inkAscent(characters, face, size, bold) {
    return this.text.inkAscent(characters, face, size, bold);
  }

  showWindow() {
    this.shown = true;
    this.fresh = true;
    this.quitting = false;
  }

  unloadWindow() {
    this.shown = false;
    this.fresh = false;
  }

  quit() {
    this.quitting = true;
  }

  // A new tab that cannot reach back to the game. The game's own pages are named relative to the
  // site, wherever it is served. Whether the tab opened: a pop-up blocker answers null. (Opened
  // with noopener, every tab would answer null; the tab is cut off from the game at once instead.)
  openAddress(address) {
    const url = new URL(address, this.window.document.baseURI);
    const tab = this.window.open(url.href, '_blank');
    if (!tab) return false;
    tab.opener = null;
    return true;
  }

  // One browser timer per running session timer, at its interval.
  startTimer(timer, intervalMs) {
    this.stopTimer(timer);
    this.intervals.set(
      timer,
      this.window.setInterval(() => this.act((game) => game.tick(timer)), intervalMs),
    );
  }

  stopTimer(timer) {
    if (!this.intervals.has(timer)) return;
    this.window.clearInterval(this.intervals.get(timer));
    this.intervals.delete(timer);
  }

  prefersReducedMotion() {
    return Boolean(this.motionQuery?.matches);
  }

  // What has been asked for since the last call, handed over once.
  takeRequests() {
    const requests = { fresh: this.fresh, quitting: this.quitting, shown: this.shown };
    this.fresh = false;
    this.quitting = false;
    return requests;
  }
}
