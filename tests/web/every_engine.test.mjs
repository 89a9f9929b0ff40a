// The same player's scenarios in Chromium, Firefox ESR and WebKitGTK, side by side: the start
// screen against one reference picture, a lost and a won game with the pictures filling their
// boxes, a new game, and keyboard play. The three engines run at once, each on its own display or
// none, against one server.
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { buttons, centre, colours, devicePixels, devil, garbageSize, holes, message, panel } from './design.mjs';
import { engineNames, openEngine, until } from './engines.mjs';
import { serveSite, siteDir } from './harness.mjs';
import { decodePng, visiblyDifferentPixels } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// The start screen as Chromium draws it at 895 x 677, one device pixel per design pixel; written
// again with TIDORA_WRITE_REFERENCE=1.
const referenceFile = path.join(here, 'reference', 'start-895x677.png');
const size = { width: 895, height: 677 };

// Where engines may differ: the text, its anti-aliasing and the devil's rasterising. Outside these
// boxes every pixel must match the reference.
const textBoxes = [
  message,
  { left: panel.left, top: panel.top, width: panel.width, height: 45 }, // the sign
  ...buttons,
  devil,
].map((box) => ({ left: box.left - 2, top: box.top - 2, width: box.width + 4, height: box.height + 4 }));
const inText = (x, y) => textBoxes.some((b) => x >= b.left && x < b.left + b.width && y >= b.top && y < b.top + b.height);
// The share of the text boxes' pixels each engine may draw otherwise than Chromium.
const textTolerance = { chromium: 0.002, firefox: 0.03, webkit: 0.08 };

function compareWithReference(image, reference) {
  let outside = 0;
  let inside = 0;
  let insideAll = 0;
  for (let y = 0; y < reference.height; y++) {
    for (let x = 0; x < reference.width; x++) {
      const a = (y * image.width + x) * image.channels;
      const b = (y * reference.width + x) * reference.channels;
      const differs = [0, 1, 2].some((c) => Math.abs(image.pixels[a + c] - reference.pixels[b + c]) > 24);
      if (inText(x, y)) {
        insideAll++;
        if (differs) inside++;
      } else if (differs) outside++;
    }
  }
  return { outside, insideShare: inside / insideAll };
}

const rests = [
  { left: 192, top: 0 },
  { left: 624, top: 0 },
  { left: 180, top: 568 },
  { left: 636, top: 568 },
];

// What the scenarios need from the page beyond pixels.
const gameShown = "!document.getElementById('game').hidden && document.querySelectorAll('.hole').length === 20";
const flash = (image) => image.at(panel.left + 3, panel.top + 60);

let server;
// The site whose game script never runs: its page shows the start screen the build drew, and only
// that, for ever.
let unscripted;
let unscriptedDir;
before(async () => {
  server = await serveSite();
  unscriptedDir = mkdtempSync(path.join(os.tmpdir(), 'tidora-unscripted-'));
  cpSync(siteDir, unscriptedDir, { recursive: true });
  writeFileSync(path.join(unscriptedDir, 'js', 'game.js'), '');
  unscripted = await serveSite(unscriptedDir);
});
after(() => {
  server.close();
  unscripted.close();
  rmSync(unscriptedDir, { recursive: true, force: true });
});
// The share of the screen that may look different between the drawn start screen and the
// engine's first frame: glyphs filled from outlines and from the font differ at their edges.
const handOverTolerance = { chromium: 0.0075, firefox: 0.0075, webkit: 0.0075 };

describe('every engine', { concurrency: true }, () => {
  for (const name of engineNames) {
    test(name, { timeout: 240_000 }, async (t) => {
      const engine = await openEngine(name);
      t.after(() => engine.close());
      let tab = await engine.open(server.url, size);
      await tab.waitFor(gameShown);
      let trap = -1;

      const newGame = async () => {
        const { x, y } = centre(buttons[0]);
        await tab.click(x, y);
        await tab.waitFor(`document.querySelectorAll('.hole[aria-pressed="true"]').length === 0 && document.querySelectorAll('.hole').length === 20`);
      };
      const clickHole = (index) => {
        const { x, y } = centre(holes[index]);
        return tab.click(x, y);
      };

      await t.test('the start screen matches the reference outside the text, and the text within its tolerance', async () => {
        const image = await tab.shot();
        if (name === 'chromium' && process.env.TIDORA_WRITE_REFERENCE) {
          mkdirSync(path.dirname(referenceFile), { recursive: true });
          writeFileSync(referenceFile, await tab.screenshot());
        }
        const reference = decodePng(readFileSync(referenceFile));
        assert.equal(image.width, reference.width);
        assert.equal(image.height, reference.height);
        const { outside, insideShare } = compareWithReference(image, reference);
        assert.equal(outside, 0, 'panel, holes, background and button faces are the same pixels');
        assert.ok(insideShare <= textTolerance[name], `text drawn otherwise in ${(100 * insideShare).toFixed(1)} % of its boxes`);
      });

      await t.test('the start screen the page draws before its script runs looks as the engine draws it; where the script never runs, a line says so after a while', async () => {
        const afterwards = await tab.shot();
        const drawn = await engine.open(unscripted.url, size);
        await drawn.waitFor(
          "getComputedStyle(document.getElementById('start-design')).display === 'block' && performance.getEntriesByType('resource').some((r) => r.name.endsWith('/pictures/devil.svg') && r.responseEnd > 0)",
        );
        await new Promise((resolve) => setTimeout(resolve, 300));
        const before = await drawn.shot();
        // The line naming what may hold the script back: nothing of it at first (the page keeps it
        // out of layout), then dark words over the start screen's top once twelve seconds are up.
        const darkOnTop = (image) =>
          Object.entries(image.colours([0, 0, size.width, 60]))
            .filter(([colour]) => [1, 3, 5].every((at) => parseInt(colour.slice(at, at + 2), 16) < 96))
            .reduce((sum, [, count]) => sum + count, 0);
        assert.equal(darkOnTop(before), 0, 'no line yet');
        await drawn.waitFor("getComputedStyle(document.getElementById('stalled')).visibility === 'visible'", 20_000);
        await new Promise((resolve) => setTimeout(resolve, 300));
        const stalled = await drawn.shot();
        assert.ok(darkOnTop(stalled) > 300, `${darkOnTop(stalled)} dark pixels at the top`);
        await drawn.close();
        // WebKit's one window showed the other page: the game comes back in it.
        if (name === 'webkit') {
          tab = await engine.open(server.url, size);
          await tab.waitFor(gameShown);
        }
        const changed = visiblyDifferentPixels(before, afterwards);
        const share = changed.length / (before.width * before.height);
        assert.ok(share < handOverTolerance[name], `${(share * 100).toFixed(2)} % looks different, first ${JSON.stringify(changed.slice(0, 3))}`);
      });

      await t.test('a lost game: the trap flashes the panel, the garbage flies out and rests filling its boxes', async () => {
        // A fixed clock draws the same trap in every new game: found by playing one.
        await tab.evaluate('(Date.now = () => 1780000000000, true)');
        await newGame();
        for (const [index] of holes.entries()) {
          await clickHole(index);
          // The panel flashes red and pink in turn: a slow screenshot may catch either.
          const colour = flash(await tab.shot());
          if ([colours.red, colours.pink].includes(colour)) {
            trap = index;
            break;
          }
        }
        // Nineteen safe picks first win the game: the trap is then the last hole.
        if (trap < 0 && (await tab.evaluate("document.querySelector('#grade').textContent")) === '今回の成績は V です') trap = holes.length - 1;
        assert.ok(trap >= 0, 'a trap among the twenty holes');
        await newGame();
        const safe = holes.map((_, i) => i).filter((i) => i !== trap);
        for (const index of safe.slice(0, 2)) await clickHole(index);
        await clickHole(trap);
        assert.ok([colours.red, colours.pink].includes(flash(await tab.shot())));
        assert.equal(await tab.evaluate("document.querySelector('.hole').getAttribute('aria-disabled')"), 'true');
        // 50 ms steps until each picture reaches its edge, well within five seconds; at rest each
        // fills its box from side to side (read on a row that no label covers).
        const edges = (shot) =>
          rests.map((place) => {
            const [left, top, right] = devicePixels({ ...place, ...garbageSize });
            const row = top === 0 ? 100 : 660;
            return [shot.at(left + 1, row), shot.at(right - 2, row)];
          });
        const filled = (shot) => edges(shot).every((pair) => pair.every((colour) => colour !== colours.paleCyan));
        let last;
        await until(async () => filled((last = await tab.shot())), 'the garbage resting at its edges, filling its boxes', 5000).catch(
          (error) => assert.fail(`${error.message}: ${JSON.stringify(edges(last))}`),
        );
        assert.equal(await tab.evaluate("document.querySelector('#grade').textContent"), '今回の成績は D です');
      });

      await t.test('a new game is the start screen again', async () => {
        await newGame();
        // The page is the new game's once its holes are; a screenshot taken under load may still
        // show a frame from before, so the pixels get a few seconds to catch up.
        const reference = decodePng(readFileSync(referenceFile));
        let outside;
        await until(async () => ({ outside } = compareWithReference(await tab.shot(), reference)).outside === 0, 'the start screen again', 5000).catch(() => {});
        assert.equal(outside, 0, 'no garbage, flash or repair left of the old game');
        assert.equal(await tab.evaluate("document.querySelectorAll('.hole[aria-pressed=\"true\"]').length"), 0);
      });

      await t.test('a won game: nineteen repairs, the victory picture fills the whole panel', async () => {
        for (const index of holes.map((_, i) => i).filter((i) => i !== trap)) await clickHole(index);
        await tab.waitFor("document.querySelector('#grade').textContent === '今回の成績は V です'");
        const image = await tab.shot();
        const inside = devicePixels(panel, 1, 1);
        assert.equal(image.count(inside, colours.paleCyan), 0, 'no hole shows');
        assert.equal(image.count(inside, colours.blue), 0, 'no part of the blue panel beside the picture');
        assert.ok(image.count(devicePixels(message), colours.green) > 500, 'the win message in green');
      });

      await t.test('keyboard play: Tab to the panel, an arrow, and Space repairs the hole in the ring', async () => {
        await tab.close();
        tab = await engine.open(server.url, size);
        await tab.waitFor(gameShown);
        await tab.evaluate('(Date.now = () => 1780000000000, true)');
        assert.equal(await tab.evaluate('document.activeElement.textContent'), 'もう一度');
        for (let i = 0; i < 3; i++) await tab.press('Tab');
        assert.equal(await tab.evaluate("document.activeElement.getAttribute('aria-label')"), '穴 1');
        await tab.press('ArrowRight');
        const focused = Number(await tab.evaluate('document.activeElement.dataset.hole'));
        assert.notEqual(focused, 0, 'the ring moved');
        await tab.press('Space');
        await tab.waitFor(`document.querySelectorAll('.hole')[${focused}].getAttribute('aria-pressed') === 'true' || document.querySelector('.hole').getAttribute('aria-disabled') === 'true'`);
        const image = await tab.shot();
        const pressed = await tab.evaluate(`document.querySelectorAll('.hole')[${focused}].getAttribute('aria-pressed')`);
        if (pressed === 'true') assert.ok(image.all(devicePixels(holes[focused], 1, 3), colours.blue), 'repaired: blue');
        else assert.ok([colours.red, colours.pink].includes(flash(image)), 'or it was the trap');
      });

      // Last, as it leaves WebKit's one window on another page. Both origins are asked for Japanese
      // again afterwards, so that nothing opened later in this profile plays in English.
      await t.test('in English, the start screen the page draws before its script runs looks as the engine draws it', async (st) => {
        let drawnByEngine;
        let drawnByPage;
        try {
          const game = await engine.open(`${server.url}?lang=en`, size);
          await game.waitFor(gameShown);
          assert.equal(await game.evaluate('document.activeElement.textContent'), 'Again', 'the game plays in English');
          drawnByEngine = await game.shot();
          if (name !== 'webkit') await game.close();
          const drawn = await engine.open(`${unscripted.url}?lang=en`, size);
          await drawn.waitFor(
            "getComputedStyle(document.getElementById('start-design')).display === 'block' && performance.getEntriesByType('resource').some((r) => r.name.endsWith('/pictures/devil.svg') && r.responseEnd > 0) && document.documentElement.classList.contains('start-in-en') && document.fonts.status === 'loaded'",
          );
          await new Promise((resolve) => setTimeout(resolve, 300));
          drawnByPage = await drawn.shot();
          // The English captions show, and none of the Japanese outlines.
          const [japanese, english] = JSON.parse(
            await drawn.evaluate(
              "JSON.stringify(['ja', 'en'].map((language) => [...document.querySelectorAll(`#start-design .start-${language}`)].map((group) => getComputedStyle(group).display)))",
            ),
          );
          assert.ok(japanese.length > 0 && japanese.every((display) => display === 'none'), `Japanese captions shown as ${japanese}`);
          assert.ok(english.length > 0 && english.every((display) => display !== 'none'), `English captions shown as ${english}`);
          if (name !== 'webkit') await drawn.close();
        } finally {
          const game = await engine.open(`${server.url}?lang=ja`, size);
          await game.waitFor(`${gameShown} && localStorage.getItem('tidora.language') === 'ja'`);
          if (name !== 'webkit') await game.close();
          const drawn = await engine.open(`${unscripted.url}?lang=ja`, size);
          await drawn.waitFor("document.readyState === 'complete' && !document.documentElement.classList.contains('start-in-en')");
          if (name !== 'webkit') await drawn.close();
        }
        const changed = visiblyDifferentPixels(drawnByPage, drawnByEngine);
        const share = changed.length / (drawnByPage.width * drawnByPage.height);
        st.diagnostic(`${name}: ${(share * 100).toFixed(3)} % looks different`);
        assert.ok(share < handOverTolerance[name], `${(share * 100).toFixed(2)} % looks different, first ${JSON.stringify(changed.slice(0, 3))}`);
      });
      await tab.close();
    });
  }
});
