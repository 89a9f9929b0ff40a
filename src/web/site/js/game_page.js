// The page around one game: canvas, command buttons and screen-reader layer kept in step with the
// session after every call into it, the stage fitted to the viewport, and the empty page with its
// restart control after おわり.
import { AccessLayer } from './access_layer.js';
import { CanvasPainter } from './canvas_painter.js';
import { Keyboard } from './keyboard.js';
import { NoticeLine } from './notice_line.js';
import { playersLanguages } from './page_language.js';
import { PointerInput } from './pointer_input.js';
import { cssFont } from './text_metrics.js';
import { WebHost } from './web_host.js';

function sameStage(a, b) {
  return a && b && ['scale', 'left', 'top', 'width', 'height'].every((key) => a[key] === b[key]);
}

export class GamePage {
  // Game: the engine's class of sessions (engine.js).
  constructor(window, Game, text, pictures) {
    this.window = window;
    const document = window.document;
    this.document = document;
    const byId = (id) => document.getElementById(id);
    this.playArea = byId('game');
    this.stage = byId('stage');
    this.ended = byId('ended');
    this.restart = byId('restart');
    this.announcer = byId('announcer');
    this.painter = new CanvasPainter(byId('screen'), pictures);
    this.notice = new NoticeLine(document, this.stage, window);
    this.access = new AccessLayer(document, byId('parts'), this.announcer, (index) =>
      this.act((game) => game.pressHole(index)),
    );
    this.host = new WebHost(text, window);
    this.host.act = (fn) => this.act(fn);
    this.game = new Game(this.host);
    this.largestViewSide = Game.largestViewSide;
    this.view = { window: false };
    this.busy = false;
    this.waiting = [];
    this.shownStage = null; // the stage as the canvas and the layer have it now
    this.ratio = 0;
    this.buttons = this.makeButtons(Game, byId('commands'));
    const act = (fn) => this.act(fn);
    this.keyboard = new Keyboard(document, Game.keys, this.buttons, () => this.access.holes, act, () => this.view);
    this.keyboard.install();
    new PointerInput(this.painter.canvas, () => this.view.stage.scale, act).install();
    this.restart.addEventListener('click', () => this.act((game) => game.start()));
    // Told the code of each language chosen for the windows to come.
    this.languageChosen = () => {};
    // A language the player adds or moves up shows from the next window on.
    window.addEventListener('languagechange', () => this.act((game) => this.chooseLanguage(game)));
    this.watchViewport();
    this.accessConnected = false;
  }

  // The first game: the session starts, then, after pause() (a promise), the page catches up with
  // it and paints. Whatever arrives during the pause (a key, a resize, a timer) waits its turn.
  async start(pause) {
    this.busy = true;
    try {
      this.fitView(this.game);
      this.chooseLanguage(this.game);
      this.game.start();
      await pause();
      this.catchUpWithWaiting();
    } finally {
      this.busy = false;
      this.waiting.length = 0;
    }
  }

  chooseLanguage(game) {
    this.languageChosen(game.chooseLanguage(playersLanguages(this.window)));
  }

  // Runs fn on the game, then brings the page up to date from one view of it. Returns the view.
  // A call made while the page catches up (a focus event as an element goes) waits its turn, as
  // the session's own calls do.
  act(fn) {
    if (this.busy) {
      this.waiting.push(fn);
      return this.view;
    }
    this.busy = true;
    try {
      fn(this.game);
      return this.catchUpWithWaiting();
    } finally {
      this.busy = false;
      this.waiting.length = 0;
    }
  }

  // Brings the page up to date, then runs the calls that waited, each followed by its own catch-up.
  catchUpWithWaiting() {
    let view = this.catchUp();
    while (this.waiting.length) {
      this.waiting.shift()(this.game);
      view = this.catchUp();
    }
    return view;
  }

  catchUp() {
    const requests = this.host.takeRequests();
    let view = this.game.view();
    const focusLeaves = view.window && !requests.fresh && this.focusLeavesThePanel(view);
    if (focusLeaves) {
      this.game.setPanelFocus(false);
      const later = this.game.view();
      view = { ...later, dirty: [...view.dirty, ...later.dirty], said: [...view.said, ...later.said] };
    }
    this.view = view;
    if (view.notice) this.notice.say(view.notice);
    if (!view.window) {
      if (requests.quitting) this.end();
      return view;
    }
    this.painter.colours = view.colours;
    // Before the layer drops the hole that has the focus.
    if (focusLeaves) this.buttons[0].focus();
    if (requests.fresh) this.showFresh(view);
    else if (!sameStage(view.stage, this.shownStage)) this.layOut(view);
    else this.painter.paint(view.dirty, view.paint, view.ring);
    this.placeButtons(view.buttons);
    this.nameButtons(view.buttonCaptions);
    if (this.accessConnected) this.access.update(view);
    return view;
  }

  // With no hole left to focus (a win), the panel leaves the focus chain and the focus returns to
  // もう一度.
  focusLeavesThePanel(view) {
    if (view.panelInFocusChain) return false;
    const active = this.document.activeElement;
    return Boolean(view.ring) || Boolean(active?.classList.contains('hole'));
  }

  // A new window: the play area shown and painted whole, the focus on もう一度.
  showFresh(view) {
    this.notice.hide();
    this.ended.hidden = true;
    this.playArea.hidden = false;
    this.layOut(view);
    if (this.accessConnected) this.access.reset();
    // The play area lies inside the viewport: nothing to scroll to, and no layout needed for it.
    this.buttons[0].focus({ preventScroll: true });
  }

  // おわり: the play area goes; the page tries to close, and where the browser keeps it open the
  // empty page offers a new game.
  end() {
    this.playArea.hidden = true;
    this.ended.hidden = false;
    this.announcer.textContent = '';
    this.window.close();
    this.restart.focus();
  }

  // A picture that has just arrived is drawn wherever it shows.
  repaintPicture(name) {
    if (this.playArea.hidden || !this.view.window) return;
    const boxes = this.view.paint.filter((item) => item.picture === name).map((item) => item.box);
    this.painter.paint(boxes, this.view.paint, this.view.ring);
  }

  // The screen-reader layer joins after the first frame and from then on follows every change.
  connectAccess() {
    this.accessConnected = true;
    if (this.playArea.hidden || !this.view.window) return;
    this.access.update({ ...this.view, said: [] });
  }

  makeButtons(Game, container) {
    this.buttonModels = Game.buttons();
    return this.buttonModels.map((model) => {
      const button = this.document.createElement('button');
      button.type = 'button';
      button.className = model.colour ? 'command graphical' : 'command';
      button.textContent = model.caption;
      button.style.font = cssFont(model.face, model.size, model.bold, model.caption);
      if (model.colour) button.style.setProperty('--face', model.colour);
      button.addEventListener('click', () => this.act((game) => game.pressButton(model.name)));
      container.append(button);
      return button;
    });
  }

  // The buttons stand where the window's arrangement puts them.
  placeButtons(boxes) {
    for (const [i, box] of boxes.entries()) {
      const style = this.buttons[i].style;
      for (const side of ['left', 'top', 'width', 'height']) {
        const value = `${box[side]}px`;
        if (style[side] !== value) style[side] = value;
      }
    }
  }

  // The buttons' captions are the window's, in the language it was built in.
  nameButtons(captions) {
    for (const [i, caption] of captions.entries()) {
      const button = this.buttons[i];
      if (button.textContent === caption) continue;
      const { face, size, bold } = this.buttonModels[i];
      button.style.font = cssFont(face, size, bold, caption);
      button.textContent = caption;
    }
  }

  // The viewport's size picks the arrangement and the client area (a phone turned, a window
  // resized); a new device pixel ratio (another screen, a zoom) redraws at the new resolution.
  watchViewport() {
    this.window.addEventListener('resize', () => this.act((game) => this.fitView(game)));
    const watchRatio = () => {
      const query = this.window.matchMedia(`(resolution: ${this.window.devicePixelRatio}dppx)`);
      query.addEventListener('change', () => (this.view.window && this.layOut(this.view), watchRatio()), { once: true });
    };
    watchRatio();
  }

  // A frame larger than any screen gets the game as large as a screen can be.
  fitView(game) {
    const side = (length) => Math.min(length, this.largestViewSide);
    game.fitView(side(this.window.innerWidth), side(this.window.innerHeight));
  }

  // Places the play area where the stage stands (on whole device pixels), sizes the canvas and the
  // layer to it and paints everything.
  layOut(view) {
    const { scale, left, top, width, height, arrangement } = view.stage;
    const ratio = this.window.devicePixelRatio || 1;
    this.playArea.style.left = `${Math.floor(left * ratio) / ratio}px`;
    this.playArea.style.top = `${Math.floor(top * ratio) / ratio}px`;
    this.painter.setSize(width, height, scale, ratio);
    this.stage.style.width = `${width}px`;
    this.stage.style.height = `${height}px`;
    this.stage.style.transform = scale === 1 ? '' : `scale(${scale})`;
    // The page reaches exactly as far as the canvas.
    this.playArea.style.width = this.painter.canvas.style.width;
    this.playArea.style.height = this.painter.canvas.style.height;
    this.playArea.dataset.arrangement = arrangement;
    this.shownStage = view.stage;
    this.painter.paintAll(view.paint, view.ring);
  }
}
