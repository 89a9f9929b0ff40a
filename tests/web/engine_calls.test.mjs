// The engine's exported calls as any script on the page could make them: numbers outside their
// tables and games that do not exist are refused with a named answer, never a trap, and the class
// Game turns a refusal into an error naming the call and the value. Run in Chromium on the page's
// own modules, with an engine of the test's own beside the page's.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openPage, servePageModules, setUp } from './harness.mjs';

let env;
let page;
before(async () => {
  env = await setUp();
  page = await openPage(env);
  await servePageModules(page.context());
});
after(() => env.close());

// In the page: a fresh engine from the page's modules, its code tables, a host that records the
// timers started by name, and the class Game over it; kept on window.probe.
async function loadEngine(page) {
  await page.evaluate(async () => {
    const { startEngine } = await import('./js/page_engine.js');
    const { engine, Game } = await startEngine();
    const started = [];
    const host = {
      measureText: (text, face, size) => text.length * size,
      faceExtent: (face, size) => ({ ascent: 0.75 * size, descent: 0.25 * size }),
      ink: (text, face, size) => ({ left: 0, top: -0.75 * size, right: text.length * size, bottom: 0.25 * size }),
      inkAscent: (characters, face, size) => 0.75 * size,
      showWindow() {},
      unloadWindow() {},
      quit() {},
      openAddress() {},
      startTimer: (timer) => started.push(timer),
      stopTimer() {},
      prefersReducedMotion: () => false,
    };
    const codes = JSON.parse(engine.UTF8ToString(engine._tidora_codes()));
    window.probe = { engine, Game, host, started, codes };
  });
}

test('raw exports refuse codes outside their tables and unknown games, and the game plays on', async () => {
  await loadEngine(page);
  const outcome = await page.evaluate(() => {
    const { engine, Game, host, codes } = window.probe;
    const game = new Game(host);
    game.fitView(895, 677);
    game.start();
    const g = game.id;
    const calls = {
      'press_button 3': () => engine._tidora_press_button(g, 3),
      'press_button 4': () => engine._tidora_press_button(g, 4),
      'press_button 5': () => engine._tidora_press_button(g, 5),
      'press_button -1': () => engine._tidora_press_button(g, -1),
      'tick 255': () => engine._tidora_tick(g, 255),
      'tick -1': () => engine._tidora_tick(g, -1),
      'tick 5': () => engine._tidora_tick(g, 5),
      'key_press 6': () => engine._tidora_key_press(g, 6, 0),
      'key_press -1': () => engine._tidora_key_press(g, -1, 0),
      'pointer_press button 2': () => engine._tidora_pointer_press(g, 300, 200, 2, 0),
      'pointer_release button -1': () => engine._tidora_pointer_release(g, 300, 200, -1, 0),
      'unknown game: start': () => engine._tidora_start(g + 7),
      'unknown game: tick': () => engine._tidora_tick(-1, codes.timers.flyOut),
      'unknown game: press_button': () => engine._tidora_press_button(g + 1, codes.buttons.again),
      'unknown game: fit_view': () => engine._tidora_fit_view(g + 1, 895, 677),
      'unknown game: press_hole': () => engine._tidora_press_hole(g + 1, 0),
      'unknown game: pointer_cancel': () => engine._tidora_pointer_cancel(g + 1, 0),
      'unknown game: set_panel_focus': () => engine._tidora_set_panel_focus(g + 1, 1),
      'unknown game: key_press': () => engine._tidora_key_press(1 << 30, codes.keys.Enter, 0),
      'unknown game: view': () => engine._tidora_view(g + 1),
      'unknown game: choose_language': () => engine._tidora_choose_language(g + 1),
      // A text longer than any list of languages, or a length that is none.
      'text_room 4097 bytes': () => engine._tidora_text_room(4097),
      'text_room -1 bytes': () => engine._tidora_text_room(-1),
      'unregistered host': () => engine._tidora_new_game(99),
      // Sizes no screen has: the canvas they would ask for is more than a browser keeps.
      'fit_view 1e9 x 1e9': () => engine._tidora_fit_view(g, 1e9, 1e9),
      'fit_view one pixel past the largest side': () => engine._tidora_fit_view(g, 895, codes.largestViewSide + 1),
      'fit_view negative': () => engine._tidora_fit_view(g, -1, 677),
      'fit_view not a number': () => engine._tidora_fit_view(g, 895, NaN),
      'fit_view infinite': () => engine._tidora_fit_view(g, Infinity, 677),
    };
    const stageBefore = game.view().stage;
    const answers = Object.fromEntries(Object.entries(calls).map(([name, call]) => [name, call()]));
    // The game refused nothing of its own: a hole pressed, every timer ticked, もう一度 pressed.
    const played = [
      engine._tidora_press_hole(g, 0),
      ...Object.values(codes.timers).map((timer) => engine._tidora_tick(g, timer)),
      engine._tidora_press_button(g, codes.buttons.again),
    ];
    const stageAfter = game.view().stage;
    // The largest side a screen may have is taken.
    const largest = engine._tidora_fit_view(g, codes.largestViewSide, 677);
    return { answers, played, codes, view: game.view(), stageBefore, stageAfter, largest };
  });
  const { outOfRange, noSuchGame, noSuchHost, noScreenSize } = outcome.codes.refusals;
  assert.ok(outOfRange < 0 && noSuchGame < 0 && noSuchHost < 0 && noScreenSize < 0, 'refusals are negative, where answers never are');
  const expectedOf = (name) => {
    if (name === 'unknown game: view') return 0;
    if (name.startsWith('unknown game')) return noSuchGame;
    if (name === 'unregistered host') return noSuchHost;
    if (name.startsWith('fit_view')) return noScreenSize;
    return outOfRange;
  };
  for (const [name, answer] of Object.entries(outcome.answers)) assert.equal(answer, expectedOf(name), name);
  assert.deepEqual(outcome.stageAfter, outcome.stageBefore, 'a refused size leaves the stage as it was');
  assert.equal(outcome.largest, 0);
  assert.deepEqual(outcome.played, outcome.played.map(() => 0));
  assert.equal(outcome.view.window, true);
  assert.equal(outcome.view.paint.length > 0, true);
});

test('the class Game names what it refuses: the call, the value, and why', async () => {
  await loadEngine(page);
  const errors = await page.evaluate(() => {
    const { Game, host } = window.probe;
    const game = new Game(host);
    game.fitView(895, 677);
    game.start();
    const stray = new Game(host);
    stray.id = 41; // a number the engine never handed out
    const attempts = {
      button: () => game.pressButton(3),
      timer: () => game.tick(255),
      key: () => game.keyPress('Escape', false),
      pointer: () => game.pointerPress(1, 1, 'middle', 0),
      start: () => stray.start(),
      tick: () => stray.tick('flyOut'),
      view: () => stray.view(),
      size: () => game.fitView(1e9, 1e9),
    };
    const caught = {};
    for (const [name, attempt] of Object.entries(attempts)) {
      try {
        attempt();
        caught[name] = null;
      } catch (error) {
        caught[name] = `${error.constructor.name}: ${error.message}`;
      }
    }
    // After all that, the real game still answers.
    game.pressButton('again');
    caught.stillPlays = game.view().window;
    return caught;
  });
  const expected = {
    button: /^RangeError: tidora: no button named 3 \(the buttons: again, end, home\)$/,
    timer: /^RangeError: tidora: no timer named 255 \(the timers: tauntLine, flyOut, panelFlash, trapGrade, winGrade\)$/,
    key: /^RangeError: tidora: no key named "Escape" \(the keys: ArrowLeft, ArrowRight, ArrowUp, ArrowDown, {2}, Enter\)$/,
    pointer: /^RangeError: tidora: no pointer button named "middle"/,
    start: /^RangeError: tidora: tidora_start\(game 41\) refused: no such game$/,
    tick: /^RangeError: tidora: tidora_tick\(game 41, timer 1\) refused: no such game$/,
    view: /^RangeError: tidora: tidora_view\(game 41\) refused: no such game$/,
    size: /^RangeError: tidora: tidora_fit_view\(game \d+, width 1000000000, height 1000000000\) refused: no screen is that size$/,
  };
  for (const [name, pattern] of Object.entries(expected)) assert.match(String(errors[name]), pattern, name);
  assert.equal(errors.stillPlays, true);
});

test('the engine names its timers to the page: the trap starts the fly-out, the panel flash and the grade letter', async () => {
  await loadEngine(page);
  const { started, trapAt } = await page.evaluate(() => {
    const { Game, host, started } = window.probe;
    const game = new Game(host);
    game.fitView(895, 677);
    game.start();
    // Holes in order until the trap springs; a game won first (the trap on the last hole) is
    // followed by a new one.
    let trapAt = -1;
    for (let round = 0; round < 20 && trapAt < 0; round++) {
      game.pressButton('again');
      for (let hole = 0; hole < 20 && trapAt < 0; hole++) {
        started.length = 0;
        game.pressHole(hole);
        if (started.includes('flyOut')) trapAt = hole;
      }
    }
    return { started: [...started], trapAt };
  });
  assert.ok(trapAt >= 0, 'the trap was found');
  assert.deepEqual([...started].sort(), ['flyOut', 'panelFlash', 'trapGrade']);
});
