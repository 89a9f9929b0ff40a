// What the C++ front end calls on the page: text measurement, browser timers and the window's
// comings and goings, collected until the page catches up after each call.
import { MotionSetting } from './motion_setting.js';

// More fly-out steps than any screen's height needs; past them the flight goes on tick by tick.
const mostStepsAtOnce = 10000;

export class WebHost {
  constructor(text, window) {
    this.text = text;
    this.window = window;
    // act(fn): runs fn on the game and brings the page up to date (GamePage.act); gives the view.
    this.act = () => ({ window: false });
    this.motion = new MotionSetting(window);
    this.runs = new Map(); // timer name -> {id, intervalMs, ticks}
    this.shown = false;
    this.fresh = false;
    this.quitting = false;
  }

  measureText(caption, face, size, bold) {
    return this.text.width(caption, face, size, bold);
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

  // One browser timer per running session timer, at its interval, paced by the player's motion
  // setting.
  startTimer(timer, intervalMs) {
    this.stopTimer(timer);
    const run = { intervalMs, ticks: 0 };
    run.id = this.window.setInterval(() => this.ticked(timer, run), intervalMs);
    this.runs.set(timer, run);
    // Called from inside the session: the page runs it once the current call is done.
    if (this.motion.runsToRest(timer)) this.act((game) => this.runToRest(game, timer));
  }

  stopTimer(timer) {
    if (!this.runs.has(timer)) return;
    this.window.clearInterval(this.runs.get(timer).id);
    this.runs.delete(timer);
  }

  ticked(timer, run) {
    if (this.motion.runsToRest(timer)) {
      this.act((game) => this.runToRest(game, timer));
      return;
    }
    run.ticks += 1;
    const view = this.act((game) => game.tick(timer));
    // It rests: the session still counts it as running, and stops it with the window.
    if (this.motion.flashEnds(timer, run.ticks * run.intervalMs, run.intervalMs, view)) this.window.clearInterval(run.id);
  }

  // Ticks until the session stops the timer, its picture at rest, all in one call: the player sees
  // only where it ends.
  runToRest(game, timer) {
    for (let step = 0; step < mostStepsAtOnce && this.runs.has(timer); step++) game.tick(timer);
  }

  // What has been asked for since the last call, handed over once.
  takeRequests() {
    const requests = { fresh: this.fresh, quitting: this.quitting, shown: this.shown };
    this.fresh = false;
    this.quitting = false;
    return requests;
  }
}
