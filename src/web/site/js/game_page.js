// The page around one game: canvas, command buttons and screen-reader layer kept in step with the
// session after every call into it, and the empty page with its restart control after おわり.
import { AccessLayer } from './access_layer.js';
import { CanvasPainter } from './canvas_painter.js';
import { Keyboard } from './keyboard.js';
import { fitStage } from './stage_fit.js';
import { cssFont } from './text_metrics.js';
import { WebHost } from './web_host.js';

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
    this.text = text;
    this.painter = new CanvasPainter(byId('screen'), pictures, text);
    this.access = new AccessLayer(
      document,
      {
        message: byId('message'),
        taunt: byId('taunt'),
        sign: byId('sign'),
        grade: byId('grade'),
        panel: byId('panel'),
        pictures: byId('pictures'),
        announcer: byId('announcer'),
      },
      (index) => this.act((game) => game.pressHole(index)),
    );
    this.host = new WebHost(text, window);
    this.host.tick = (timer) => this.act((game) => game.tick(timer));
    this.game = new Game(this.host);
    this.buttons = this.makeButtons(Game, byId('commands'));
    this.keyboard = new Keyboard(document, this.buttons, () => this.access.holes, (fn) => this.act(fn));
    this.keyboard.install(byId('panel'));
    this.listen(byId('screen'));
    this.restart.addEventListener('click', () => this.act((game) => game.start()));
    this.accessConnected = false;
    this.design = Game.designSize();
    this.fit = fitStage(0, 0, this.design);
  }

  start() {
    this.act((game) => game.start());
  }

  // Runs fn on the game, then brings the page up to date in one step.
  act(fn) {
    fn(this.game);
    this.catchUp();
  }

  catchUp() {
    if (this.host.shown && !this.host.fresh) this.settleFocus();
    const requests = this.host.takeRequests();
    if (!requests.shown) {
      if (requests.quitting) this.end();
      return;
    }
    if (requests.fresh) {
      this.showFresh();
      return;
    }
    this.painter.paint(requests.dirty, this.game.paintList(), this.game.focusRing());
    this.updateAccess();
  }

  // A new window: the play area shown and painted whole, the focus on もう一度.
  showFresh() {
    this.ended.hidden = true;
    this.playArea.hidden = false;
    this.layOut();
    if (this.accessConnected) this.access.reset(this.game.accessState());
    this.updateAccess();
    // The play area starts at the page's top: nothing to scroll to, and no layout needed for it.
    this.buttons[0].focus({ preventScroll: true });
  }

  // おわり: the play area goes; the page tries to close, and where the browser keeps it open the
  // empty page offers a new game.
  end() {
    this.playArea.hidden = true;
    this.ended.hidden = false;
    this.announce('');
    this.window.close();
    this.restart.focus();
  }

  announce(text) {
    this.document.getElementById('announcer').textContent = text;
  }

  // With no hole left to focus, the panel leaves the focus chain and the focus returns to もう一度.
  settleFocus() {
    const active = this.document.activeElement;
    const onHole = active && active.classList.contains('hole');
    if (this.game.panelInFocusChain()) return;
    if (this.game.focusRing() || onHole) {
      this.game.setPanelFocus(false);
      this.buttons[0].focus();
    }
  }

  // A picture that has just arrived is drawn wherever it shows.
  repaintPicture(name) {
    if (this.playArea.hidden || !this.game.hasWindow()) return;
    const items = this.game.paintList();
    const boxes = items.filter((item) => item.picture === name).map((item) => item.box);
    this.painter.paint(boxes, items, this.game.focusRing());
  }

  // The screen-reader layer joins after the first frame and from then on follows every change.
  connectAccess() {
    this.accessConnected = true;
    if (!this.playArea.hidden && this.game.hasWindow()) this.access.reset(this.game.accessState());
    this.updateAccess();
  }

  updateAccess() {
    if (!this.accessConnected) return;
    this.access.update(this.game.accessState(), this.game.focusedHole(), this.game.panelInFocusChain());
  }

  makeButtons(Game, container) {
    return Game.buttons().map((model, index) => {
      const button = this.document.createElement('button');
      button.type = 'button';
      button.className = model.colour ? 'command graphical' : 'command';
      button.textContent = model.caption;
      button.style.font = cssFont(model.face, model.size, model.bold);
      if (model.colour) button.style.setProperty('--face', model.colour);
      Object.assign(button.style, {
        left: `${model.box.left}px`,
        top: `${model.box.top}px`,
        width: `${model.box.width}px`,
        height: `${model.box.height}px`,
      });
      button.addEventListener('click', () => this.act((game) => game.pressButton(index)));
      container.append(button);
      return button;
    });
  }

  // Presses and releases on the canvas go to the session in game pixels; the focus stays put.
  listen(canvas) {
    const at = (event) => {
      const rect = canvas.getBoundingClientRect();
      return [(event.clientX - rect.left) / this.fit.scale, (event.clientY - rect.top) / this.fit.scale];
    };
    canvas.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      // The release comes back here even off the canvas, as the desktop's mouse grab does.
      canvas.setPointerCapture(event.pointerId);
      const [x, y] = at(event);
      this.act((game) => game.pointerPress(x, y, event.button === 0));
    });
    canvas.addEventListener('pointerup', (event) => {
      const [x, y] = at(event);
      this.act((game) => game.pointerRelease(x, y, event.button === 0));
    });
    canvas.addEventListener('mousedown', (event) => event.preventDefault());
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    this.window.addEventListener('resize', () => this.layOut());
    // A new device pixel ratio (another screen, a zoom) redraws at the new resolution.
    const watchRatio = () => {
      const query = this.window.matchMedia(`(resolution: ${this.window.devicePixelRatio}dppx)`);
      query.addEventListener('change', () => (this.layOut(), watchRatio()), { once: true });
    };
    watchRatio();
  }

  // Fits the stage to the viewport, tells the session its client height and paints everything.
  layOut() {
    if (this.playArea.hidden || !this.game.hasWindow()) return;
    this.fit = fitStage(this.window.innerWidth, this.window.innerHeight, this.design);
    const { scale, clientWidth, clientHeight } = this.fit;
    const ratio = this.window.devicePixelRatio || 1;
    this.painter.setSize(clientWidth, clientHeight, scale, ratio);
    this.stage.style.width = `${clientWidth}px`;
    this.stage.style.height = `${clientHeight}px`;
    this.stage.style.transform = scale === 1 ? '' : `scale(${scale})`;
    // The page scrolls exactly as far as the canvas reaches.
    this.playArea.style.width = this.painter.canvas.style.width;
    this.playArea.style.height = this.painter.canvas.style.height;
    this.game.setClientSize(clientWidth, clientHeight);
    this.host.takeRequests();
    this.painter.paintAll(this.game.paintList(), this.game.focusRing());
    this.updateAccess();
  }
}
