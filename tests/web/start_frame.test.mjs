// The start screen the page draws before its script has run: the arrangement its media queries
// pick against the engine's, its caption lines against the engine's, the hand-over to the engine
// with no visible change, nothing for a screen reader, and a tap or key given to it answered.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { centre, colours, devicePixels, holes } from './design.mjs';
import { servePageModules, setUp, shot, siteDir } from './harness.mjs';
import { visiblyDifferentPixels } from './png.mjs';

let env;
before(async () => (env = await setUp()));
after(() => env.close());

// The layout the build's tool wrote, from which the page's start screen was made.
const layout = JSON.parse(readFileSync(path.join(siteDir, '..', 'src', 'web', 'start_screen.json'), 'utf8'));

// A page whose game script waits until release() is called: until then the page has only its
// markup, its style sheet and its small scripts. A language other than Japanese is asked for as a
// player's browser asks (its languages), its words drawn in their faces.
async function heldPage({ width, height, ratio = 1, touch = false, language = 'ja' }) {
  const context = await env.browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: touch, locale: language });
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await context.route(/\/js\/game\.js$/, async (route) => {
    await held;
    await route.continue();
  });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error));
  page.on('console', (message) => message.type() === 'error' && page.errors.push(message.text()));
  await page.goto(env.url, { waitUntil: 'commit' });
  // The frame drawn, its picture decoded.
  await page.waitForFunction(() => {
    const shown = [...document.querySelectorAll('.start-frame')].find((frame) => getComputedStyle(frame).display !== 'none');
    return shown && performance.getEntriesByType('resource').some((entry) => entry.name.endsWith('/pictures/devil.svg') && entry.responseEnd > 0);
  });
  await page.waitForFunction(() => document.fonts.status === 'loaded');
  await page.waitForTimeout(200);
  return { page, release };
}

async function handedOver(page) {
  await page.locator('#game').waitFor({ state: 'visible' });
  await page.waitForFunction(() => !document.getElementById('start-screen'));
}

// The engine's own answers in a page of the test's own: the arrangement for a viewport, and the
// start window's view there, in a language.
async function engineAnswers(sizes, language = 'ja') {
  const context = await env.browser.newContext({ viewport: { width: 895, height: 677 } });
  await servePageModules(context);
  const page = await context.newPage();
  await page.route(/\/js\/game\.js$/, (route) => route.fulfill({ body: '', contentType: 'text/javascript' }));
  await page.goto(env.url);
  const answers = await page.evaluate(async ([sizes, language]) => {
    const { startEngine, measuringHost } = await import('./js/page_engine.js');
    const { TextMetrics } = await import('./js/text_metrics.js');
    for (const face of ['gothic', 'pop', 'gothic translated', 'pop translated']) await document.fonts.load(`16px "tidora ${face}"`);
    const { Game } = await startEngine();
    const text = new TextMetrics();
    const host = measuringHost(text);
    return sizes.map(([width, height]) => {
      const game = new Game(host);
      game.chooseLanguage([language]);
      game.fitView(width, height);
      game.start();
      const view = game.view();
      return { arrangement: view.stage.arrangement, paint: view.paint, buttons: view.buttons, buttonCaptions: view.buttonCaptions };
    });
  }, [sizes, language]);
  await context.close();
  return answers;
}

test('the media queries pick the arrangement the engine picks, over a grid of viewports and at the edges', async () => {
  const sizes = [];
  for (let width = 200; width <= 1400; width += 23) {
    for (let height = 200; height <= 1100; height += 19) sizes.push([width, height]);
  }
  // The design's threshold (671.25 x 507.75) and the shape where upright gives way to sideways.
  for (const width of [671, 672]) for (const height of [507, 508, 300, 900]) sizes.push([width, height]);
  for (const [w, h] of [[356, 289], [712, 578], [357, 289], [355, 289], [713, 578], [711, 578]]) sizes.push([w, h]);
  const answers = await engineAnswers(sizes);

  const context = await env.browser.newContext({ viewport: { width: 1500, height: 1200 } });
  const page = await context.newPage();
  await page.route(/\/js\/game\.js$/, () => {}); // never answered: the frame stays the page's
  // A frame of the page inside the page, of the same origin, resized to each viewport.
  await page.goto(env.url, { waitUntil: 'commit' });
  await page.locator('#start-screen').waitFor({ state: 'attached' });
  await page.evaluate((address) => {
    const iframe = document.createElement('iframe');
    iframe.src = address;
    iframe.style.cssText = 'border:0;position:fixed;left:0;top:0;z-index:2';
    document.body.append(iframe);
  }, env.url);
  await page.frameLocator('iframe').locator('#start-screen').waitFor({ state: 'attached' });
  const shown = await page.evaluate(async (sizes) => {
    const iframe = document.querySelector('iframe');
    const inner = iframe.contentWindow;
    const result = [];
    for (const [width, height] of sizes) {
      iframe.style.width = `${width}px`;
      iframe.style.height = `${height}px`;
      const frames = [...inner.document.querySelectorAll('.start-frame')].filter((f) => inner.getComputedStyle(f).display !== 'none');
      result.push(frames.map((f) => f.id.replace('start-', '')).join(','));
    }
    return result;
  }, sizes);
  await context.close();
  const wrong = sizes.filter((_, i) => shown[i] !== answers[i].arrangement).map(([w, h], i) => `${w}x${h}: ${shown[i]} for ${answers[i].arrangement}`);
  assert.deepEqual(wrong, [], `${sizes.length} viewports`);
});

// The caption lines of a start window the build's tool laid out against the engine's in the page.
function assertSameLines(ours, theirs, where) {
  assert.equal(ours?.length, theirs?.length, `${where}: lines`);
  for (const [k, line] of (ours ?? []).entries()) {
    assert.equal(line.text, theirs[k].text, `${where}: line ${k}`);
    assert.equal(line.baseline, theirs[k].baseline, `${where}: line ${k}'s baseline`);
    // The faces' advances as the browser keeps them (single precision) differ in the fifth place.
    assert.ok(Math.abs(line.x - theirs[k].x) < 1e-3, `${where}: line ${k} at ${line.x}, the engine's at ${theirs[k].x}`);
  }
}

const viewports = { design: [895, 677], portrait: [390, 844], landscape: [844, 390] };

test('the start screen holds the lines, boxes and buttons the engine lays out in the page', async () => {
  const answers = await engineAnswers(Object.values(viewports));
  for (const [i, arrangement] of layout.arrangements.entries()) {
    const engine = answers[i];
    assert.equal(engine.arrangement, arrangement.name);
    assert.deepEqual(arrangement.buttons, engine.buttons, `${arrangement.name}: buttons`);
    assert.equal(arrangement.paint.length, engine.paint.length, `${arrangement.name}: paint list`);
    for (const [j, item] of arrangement.paint.entries()) {
      const theirs = engine.paint[j];
      const where = `${arrangement.name} ${item.part}`;
      assert.deepEqual({ ...item, lines: undefined }, { ...theirs, lines: undefined }, where);
      assertSameLines(item.lines, theirs.lines, where);
    }
  }
});

test("each translation's start window holds the captions, fonts and lines the engine lays out in that language", async () => {
  const languages = layout.arrangements[0].translations.map(({ language }) => language);
  assert.ok(languages.includes('en'), languages.join());
  for (const language of languages) {
    const answers = await engineAnswers(Object.values(viewports), language);
    for (const [i, arrangement] of layout.arrangements.entries()) {
      const translation = arrangement.translations.find((t) => t.language === language);
      const engine = answers[i];
      assert.equal(translation.paint.length, engine.paint.length, `${language} ${arrangement.name}: paint list`);
      for (const [j, item] of translation.paint.entries()) {
        const where = `${language} ${arrangement.name} ${item.part}`;
        assert.deepEqual({ ...item, lines: undefined }, { ...engine.paint[j], lines: undefined }, where);
        assertSameLines(item.lines, engine.paint[j].lines, where);
      }
      // The buttons keep the design's fonts in every language.
      assert.deepEqual(
        translation.buttonCaptions.map(({ text, face, size, bold }) => ({ text, face, size, bold })),
        arrangement.buttonFaces.map(({ face, size, bold }, k) => ({ text: engine.buttonCaptions[k], face, size, bold })),
        `${language} ${arrangement.name}: buttons`,
      );
    }
  }
});

// Viewports of each arrangement: the design's own size and a desktop larger than it, a phone
// upright and on its side.
const handOvers = [
  ['design', 895, 677],
  ['design', 1280, 1024],
  ['portrait', 390, 844],
  ['landscape', 844, 390],
];

describe('the hand-over from the start screen to the engine', () => {
  for (const language of ['ja', 'en']) {
    for (const ratio of [1, 2]) {
      for (const [arrangement, width, height] of handOvers) {
        test(`${arrangement} at ${width} x ${height}, ratio ${ratio}, in ${language}: no visible change`, async () => {
          const { page, release } = await heldPage({ width, height, ratio, language });
          const before = await shot(page);
          assert.equal(await page.locator(`#start-${arrangement}`).isVisible(), true);
          release();
          await handedOver(page);
          const afterwards = await shot(page);
          // Glyphs filled from outlines and from the font, and box edges at a scale between whole
          // numbers, fall a fraction of a pixel apart; anything out of place would be far more.
          const changed = visiblyDifferentPixels(before, afterwards);
          const share = changed.length / (before.width * before.height);
          assert.ok(share < 0.0075, `${changed.length} pixels look different (${(share * 100).toFixed(2)} %), first ${JSON.stringify(changed.slice(0, 3))}`);
          assert.deepEqual(page.errors, []);
          await page.context().close();
        });
      }
    }
  }
});

test('a screen reader finds nothing of the start screen, and after the hand-over it is gone', async () => {
  const { page, release } = await heldPage({ width: 895, height: 677 });
  assert.equal(await page.locator('#start-screen').getAttribute('aria-hidden'), 'true');
  const tree = await page.locator('body').ariaSnapshot();
  assert.ok(!/もう一度|おわり|HP|ごみ/.test(tree), tree);
  release();
  await handedOver(page);
  assert.equal(await page.locator('#start-screen').count(), 0);
  assert.match(await page.locator('body').ariaSnapshot(), /穴 1/);
  await page.context().close();
});

// The look of a hole held down on the start screen, before the game runs (page.css).
const pressedHole = '#70b8b8';

for (const touch of [false, true]) {
  const input = touch ? 'a finger' : 'the mouse';
  test(`a hole tapped with ${input} on the start screen shows pressed until the game answers; a key waits for the game`, async () => {
    const { page, release } = await heldPage({ width: 895, height: 677, touch });
    const tapped = holes[4];
    const { x, y } = centre(tapped);
    if (touch) await page.touchscreen.tap(x, y);
    else await page.mouse.click(x, y);
    // A press let go off its hole makes no click: that hole comes back.
    const slipped = centre(holes[9]);
    await page.mouse.move(slipped.x, slipped.y);
    await page.mouse.down();
    await page.mouse.move(slipped.x, slipped.y + 120);
    await page.mouse.up();
    // Tab moves the focus from もう一度, which has it once the game shows, to おわり.
    await page.keyboard.press('Tab');
    await page.waitForTimeout(100);
    const held = await shot(page);
    assert.ok(held.all(devicePixels(tapped), pressedHole), 'the tapped hole shows pressed');
    assert.ok(held.all(devicePixels(holes[9]), colours.paleCyan), 'the hole let go elsewhere is back');
    assert.ok(held.all(devicePixels(holes[0]), colours.paleCyan), 'the others untouched');
    // Still so while the game is not there.
    await page.waitForTimeout(400);
    assert.ok((await shot(page)).all(devicePixels(tapped), pressedHole), 'kept until the game comes');
    release();
    await handedOver(page);
    await page.locator('#panel .hole').first().waitFor({ state: 'attached' });
    // The trap may lie under the tapped hole: then the game is lost instead of the hole repaired.
    const repaired = (await page.locator('.hole[data-hole="4"]').getAttribute('aria-pressed')) === 'true';
    const lost = (await page.locator('.hole[aria-disabled="true"]').count()) > 0;
    assert.ok(repaired || lost, 'the tap was answered');
    assert.equal(await page.locator('.hole[data-hole="9"]').getAttribute('aria-pressed'), 'false', 'no click from the slipped press');
    // The game's own answer on screen, no pressed look left: the hole blue, or the panel flashing.
    const answered = await shot(page);
    assert.equal(answered.count(devicePixels(tapped), pressedHole), 0);
    if (repaired) assert.ok(answered.all(devicePixels(tapped), colours.blue), 'the game painted the hole');
    assert.equal(await page.evaluate(() => document.activeElement?.textContent), 'おわり');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}

test("the game's script and first picture are asked for, and the script run, only once the page read whole has had a frame", async () => {
  const context = await env.browser.newContext({ viewport: { width: 895, height: 677 } });
  // The moments the page was read and its first frame after that began, as the page saw them.
  await context.addInitScript(() => {
    document.addEventListener('DOMContentLoaded', () => {
      performance.mark('test-read');
      requestAnimationFrame(() => performance.mark('test-frame'));
    });
  });
  // The page's reading held back a while (its style sheet, which the parser waits for): a script
  // or picture fetched from the page's start would be asked for meanwhile.
  const asked = [];
  let sheetHeld = true;
  // The page's own asking: not the offline copy's worker filling itself afterwards.
  context.on('request', (request) => request.serviceWorker() || asked.push([new URL(request.url()).pathname.replace(/^.*\//, ''), sheetHeld]));
  await context.route(/\/page\.css$/, async (route) => {
    await new Promise((resolve) => setTimeout(resolve, 500));
    sheetHeld = false;
    await route.continue();
  });
  const page = await context.newPage();
  await page.goto(env.url);
  await handedOver(page);
  const whileHeld = asked.filter(([, held]) => held).map(([file]) => file);
  assert.ok(whileHeld.includes('page.css'), whileHeld.join(' '));
  for (const file of ['game.js', 'devil.svg']) assert.ok(!whileHeld.includes(file), `${file} asked for while the page was read: ${whileHeld.join(' ')}`);
  const marks = await page.evaluate(() => ({
    ...Object.fromEntries(performance.getEntriesByType('mark').map((mark) => [mark.name, mark.startTime])),
    ...Object.fromEntries(performance.getEntriesByType('resource').map((entry) => [entry.name.replace(/^.*\//, ''), entry.startTime])),
  }));
  assert.ok(marks['test-frame'] > marks['test-read'], JSON.stringify(marks));
  for (const file of ['game.js', 'devil.svg']) assert.ok(marks[file] > marks['test-frame'], `${file} asked for at ${marks[file]}, the frame began at ${marks['test-frame']}`);
  assert.ok(marks['tidora-modules'] > marks['test-frame'], `the script ran at ${marks['tidora-modules']}, the frame began at ${marks['test-frame']}`);
  // Fetched once: the picture the start screen asked for is the one the game draws.
  assert.deepEqual(asked.filter(([file]) => file === 'devil.svg' || file === 'game.js').map(([file]) => file).sort(), ['devil.svg', 'game.js']);
  await context.close();
});
