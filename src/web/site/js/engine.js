// The engine as the page sees it: the class Game over the engine's plain calls, one session each,
// with its window's view read from the JSON text the engine hands over. Keys (the browser's key
// names), timers, buttons and pointer buttons go by name both ways; the engine's own tables give
// their codes, so no number is written on this side.
export function gameClass(engine) {
  const hosts = (engine.tidoraHosts = []);
  const read = (pointer) => JSON.parse(engine.UTF8ToString(pointer));
  const flag = (value) => (value ? 1 : 0);
  const codes = read(engine._tidora_codes());
  const namesOf = (table) => new Map(Object.entries(table).map(([name, code]) => [code, name]));
  const timerNames = namesOf(codes.timers);
  const refusals = namesOf(codes.refusals);
  const refusalText = {
    noSuchGame: 'no such game',
    noSuchHost: 'no host object under that number',
    outOfRange: 'a code outside its table',
    noScreenSize: 'no screen is that size',
  };

  // A name the engine has no code for is refused before the call.
  function codeOf(table, kind, name) {
    if (!Object.hasOwn(codes[table], name)) {
      throw new RangeError(`tidora: no ${kind} named ${JSON.stringify(name)} (the ${kind}s: ${Object.keys(codes[table]).join(', ')})`);
    }
    return codes[table][name];
  }

  // Calls an export with its arguments, given as [label, value]; a refusal throws, naming the call
  // and what it was given.
  function call(name, ...args) {
    const result = engine[`_${name}`](...args.map(([, value]) => value));
    if (result >= 0) return result;
    const given = args.map(([label, value]) => `${label} ${value}`).join(', ');
    const why = refusalText[refusals.get(result)] ?? `answer ${result}`;
    throw new RangeError(`tidora: ${name}(${given}) refused: ${why}`);
  }

  // What the engine calls on the page, with its timer codes turned into names.
  function hostCalls(host) {
    return {
      measureText: (text, face, size, bold) => host.measureText(text, face, size, bold),
      faceExtent: (face, size, bold) => host.faceExtent(face, size, bold),
      ink: (text, face, size, bold) => host.ink(text, face, size, bold),
      inkAscent: (characters, face, size, bold) => host.inkAscent(characters, face, size, bold),
      showWindow: () => host.showWindow(),
      unloadWindow: () => host.unloadWindow(),
      quit: () => host.quit(),
      openAddress: (address) => host.openAddress(address),
      startTimer: (timer, intervalMs) => host.startTimer(timerNames.get(timer), intervalMs),
      stopTimer: (timer) => host.stopTimer(timerNames.get(timer)),
      prefersReducedMotion: () => host.prefersReducedMotion(),
    };
  }

  return class Game {
    // host: the object the session calls back (see web_host.js).
    constructor(host) {
      hosts.push(hostCalls(host));
      this.id = call('tidora_new_game', ['host', hosts.length - 1]);
    }

    // The viewport's size in CSS pixels, each side at most Game.largestViewSide: the game takes the
    // arrangement it calls for and fills it.
    fitView(width, height) {
      call('tidora_fit_view', ['game', this.id], ['width', width], ['height', height]);
    }

    // The player's languages, best first (the browser's tags): the windows to come are in the first
    // the game has, else in Japanese; a window already shown keeps its texts. The code of the
    // language chosen ('ja', the design's, or a catalogue's).
    chooseLanguage(preferences) {
      const text = preferences.map((tag) => String(tag).replace(/\s/g, '')).join('\n');
      const bytes = engine.lengthBytesUTF8(text);
      const room = call('tidora_text_room', ['bytes', bytes]);
      engine.stringToUTF8(text, room, bytes + 1);
      return codes.languages[call('tidora_choose_language', ['game', this.id])];
    }

    start() {
      call('tidora_start', ['game', this.id]);
    }

    // Places in design pixels; button 'left' or 'other'; pointer 0 is the mouse, every finger has a
    // number of its own.
    pointerPress(x, y, button, pointer) {
      const code = codeOf('pointerButtons', 'pointer button', button);
      call('tidora_pointer_press', ['game', this.id], ['x', x], ['y', y], ['button', code], ['pointer', pointer]);
    }

    pointerRelease(x, y, button, pointer) {
      const code = codeOf('pointerButtons', 'pointer button', button);
      call('tidora_pointer_release', ['game', this.id], ['x', x], ['y', y], ['button', code], ['pointer', pointer]);
    }

    pointerCancel(pointer) {
      call('tidora_pointer_cancel', ['game', this.id], ['pointer', pointer]);
    }

    pressHole(index) {
      call('tidora_press_hole', ['game', this.id], ['hole', index]);
    }

    // timer: a name the host was given by startTimer ('flyOut', 'panelFlash'...).
    tick(timer) {
      call('tidora_tick', ['game', this.id], ['timer', codeOf('timers', 'timer', timer)]);
    }

    // button: 'again', 'end' or 'home' (the name each of Game.buttons() carries).
    pressButton(button) {
      call('tidora_press_button', ['game', this.id], ['button', codeOf('buttons', 'button', button)]);
    }

    setPanelFocus(focused) {
      call('tidora_set_panel_focus', ['game', this.id], ['focused', flag(focused)]);
    }

    // key: the browser's name for it, one of Game.keys. Whether the station panel used it.
    keyPress(key, autoRepeat) {
      const code = codeOf('keys', 'key', key);
      return call('tidora_key_press', ['game', this.id], ['key', code], ['autoRepeat', flag(autoRepeat)]) !== 0;
    }

    // Everything the page shows, as the last calls left it: the window's view, whose fields
    // docs/architecture.md describes ("What the engine hands the page").
    view() {
      const text = engine._tidora_view(this.id);
      if (!text) throw new RangeError(`tidora: tidora_view(game ${this.id}) refused: ${refusalText.noSuchGame}`);
      return read(text);
    }

    // Every caption the window's labels can show, laid out in their boxes of the current
    // arrangement on the host's measurements: part, caption, autoSize, face, size, bold, box and
    // lines {text, x, baseline, width}. For the tests that check each fits its box.
    shownCaptions() {
      const text = engine._tidora_shown_captions(this.id);
      if (!text) throw new RangeError(`tidora: tidora_shown_captions(game ${this.id}) refused: no window`);
      return read(text);
    }

    // The command buttons in focus order: name, caption, face, size, bold and face colour or null.
    static buttons() {
      return read(engine._tidora_buttons());
    }

    // The browser's names of the keys the station panel takes.
    static get keys() {
      return Object.keys(codes.keys);
    }

    // The longest viewport side, in CSS pixels, that fitView takes: no screen is larger.
    static get largestViewSide() {
      return codes.largestViewSide;
    }
  };
}
