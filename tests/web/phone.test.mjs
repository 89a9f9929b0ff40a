// The game on phones, upright and on their side, played by tapping: the whole game on the screen,
// targets a finger can hit, no caption cut, a lost and a won game, the garbage in view at rest, and
// a phone turned while the garbage flies.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { colours } from './design.mjs';
import { setUp, shot, shownCaptions } from './harness.mjs';
import {
  deviceBox,
  holeRects,
  openPhone,
  phones,
  rectOf,
  shareOnScreen,
  sizeName,
  tapButton,
  tapHole,
  tapUntilTheGameEnds,
  targetSpacingFailures,
} from './phone.mjs';

let env;
before(async () => (env = await setUp()));
after(() => env.close());

const everyHole = [...Array(20).keys()];

// The station panel's colour in its left strip, clear of the holes and the sign.
async function panelColour(page, image, ratio) {
  const panel = await rectOf(page.locator('#panel'));
  const [left, top, , bottom] = deviceBox(panel, ratio);
  return image.at(left + 4 * ratio, Math.round((top + bottom) / 2));
}

// Each garbage picture at least half on the screen, one in each quarter, and drawn where it is.
async function expectGarbageInView(page, { width, height, ratio }) {
  const image = await shot(page);
  for (let i = 0; i < 4; i++) {
    const rect = await rectOf(page.locator(`#garbage-${i}`));
    const where = `garbage ${i} at ${JSON.stringify(rect)}`;
    assert.ok(shareOnScreen(rect, width, height) >= 0.5, `${where}: half of it on the screen`);
    const centreX = rect.left + rect.width / 2;
    const centreY = rect.top + rect.height / 2;
    assert.equal(centreX < width / 2, i % 2 === 0, `${where}: its side`);
    assert.equal(centreY < height / 2, i < 2, `${where}: its half`);
    assert.ok(Object.keys(image.colours(deviceBox(rect, ratio))).length > 30, `${where}: drawn there`);
  }
}

// Every part of the window and every button lies inside the screen (the garbage at least half:
// its last step up may take it a little beyond the top).
async function expectEverythingOnScreen(page, { width, height }) {
  const placed = await page.locator('#parts > :not([id^="garbage-"]), .command').evaluateAll((elements) =>
    elements.map((element) => {
      const r = element.getBoundingClientRect();
      return { name: element.id || element.textContent, left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    }),
  );
  assert.ok(placed.length >= 7);
  for (const p of placed) {
    const inside = p.left >= -0.5 && p.top >= -0.5 && p.right <= width + 0.5 && p.bottom <= height + 0.5;
    assert.ok(inside, `${p.name} inside the screen: ${JSON.stringify(p)}`);
  }
}

for (const phone of phones) {
  describe(`a phone at ${sizeName(phone)}`, () => {
    const { width, height, ratio } = phone;
    let page;
    let image;
    before(async () => {
      page = await openPhone(env, phone);
      image = await shot(page);
    });
    after(() => page.context().close());

    test('the whole game on the screen with nothing to scroll, the panel as large as the screen allows', async () => {
      const layout = await page.evaluate(() => ({
        width: innerWidth,
        height: innerHeight,
        scrollWidth: document.documentElement.scrollWidth,
        scrollHeight: document.documentElement.scrollHeight,
        arrangement: document.getElementById('game').dataset.arrangement,
      }));
      assert.equal(layout.arrangement, phone.arrangement);
      assert.deepEqual([layout.width, layout.height], [width, height], 'the page declares its viewport: no zooming out');
      assert.ok(layout.scrollWidth <= width && layout.scrollHeight <= height, `nothing to scroll: ${JSON.stringify(layout)}`);
      assert.equal(image.width, width * ratio);
      await expectEverythingOnScreen(page, phone);

      const panel = await rectOf(page.locator('#panel'));
      if (phone.arrangement === 'portrait') assert.ok(panel.width >= 0.9 * width, `panel ${panel.width} wide`);
      else assert.ok(panel.height >= 0.8 * height, `panel ${panel.height} high`);
      // The canvas draws the panel where the layer has it, crisp: from the page's pale cyan to the
      // black border at the edge to blue inside, with no blended pixel between.
      const [left, top, , bottom] = deviceBox(panel, ratio);
      const y = Math.round((top + bottom) / 2);
      const across = [...Array(4 * ratio).keys()].map((i) => image.at(left - 2 + i, y));
      const runs = across.filter((colour, i) => colour !== across[i - 1]);
      assert.deepEqual(runs, [colours.paleCyan, colours.black, colours.blue], across.join(' '));
      assert.equal(image.at(left, y), colours.black, 'the border where the layer puts the edge');
    });

    test('every hole is a target a finger can hit (WCAG 2.5.8), its element over the hole drawn', async () => {
      const rects = await holeRects(page);
      assert.equal(rects.filter(Boolean).length, 20);
      assert.deepEqual(targetSpacingFailures(rects), [], 'no small hole crowded by another');
      for (const [i, rect] of rects.entries()) {
        assert.ok(image.all(deviceBox(rect, ratio, 2), colours.paleCyan), `hole ${i + 1} drawn under its element`);
        const [left, top, , bottom] = deviceBox(rect, ratio);
        assert.equal(image.at(left - 3, Math.round((top + bottom) / 2)), colours.blue, `and no wider: hole ${i + 1}`);
      }
    });

    test('the three buttons are at least 44 x 44 CSS pixels, their captions inside', async () => {
      const buttons = await page.locator('.command').evaluateAll((elements) =>
        elements.map((b) => {
          const r = b.getBoundingClientRect();
          return { caption: b.textContent, width: r.width, height: r.height, fits: b.scrollWidth <= b.clientWidth && b.scrollHeight <= b.clientHeight };
        }),
      );
      assert.deepEqual(
        buttons.map((b) => b.caption),
        ['もう一度', 'おわり', 'HP'],
      );
      for (const b of buttons) {
        assert.ok(b.width >= 44 && b.height >= 44, `${b.caption}: ${b.width} x ${b.height}`);
        assert.ok(b.fits, `${b.caption} fits its face`);
      }
      const hp = deviceBox(await rectOf(page.getByRole('button', { name: 'HP', exact: true })), ratio, 3);
      assert.ok(image.count(hp, colours.magenta) > 0.7 * (hp[2] - hp[0]) * (hp[3] - hp[1]), 'HP drawn in magenta');
    });

    test('a lost game by taps: the trap springs, the garbage comes to rest in view, the grade row on screen', async () => {
      await loseAGame(page);
      assert.match(await page.locator('#grade').textContent(), /^今回の成績は [ＡBCD] です$/);
      // Captions: every one a label can show, laid out by the page in that label's box here (the
      // taunt line shows now), whole: no line wider than the box, none below its bottom.
      await expectCaptionsFit(page);

      await page.clock.runFor(3000);
      await expectGarbageInView(page, phone);
      await expectEverythingOnScreen(page, phone);
      const image = await shot(page);
      assert.ok([colours.red, colours.pink].includes(await panelColour(page, image, ratio)), 'the panel flashes');
      assert.equal(await page.getByRole('button', { name: '穴 1', exact: true }).getAttribute('aria-disabled'), 'true');
      assert.deepEqual(page.errors, []);
    });

    test('a won game by taps: the victory picture over the panel, V', async () => {
      // A game to learn the trap (the clock has moved on since the last), then one that avoids it.
      await tapButton(page, 'もう一度');
      assert.equal(await page.locator('#grade').isVisible(), false, 'a fresh game');
      const last = await tapUntilTheGameEnds(page, everyHole);
      if ((await page.locator('#grade').textContent()) !== '今回の成績は V です') {
        await tapButton(page, 'もう一度');
        for (const hole of everyHole.filter((i) => i !== last)) await tapHole(page, hole);
      }
      assert.equal(await page.locator('#grade').textContent(), '今回の成績は V です');
      assert.equal(await page.getByRole('button', { name: /^穴/ }).count(), 0, 'no hole left to tap');
      const victory = await rectOf(page.getByRole('img', { name: '修理完了の絵' }));
      const image = await shot(page);
      assert.equal(image.count(deviceBox(victory, ratio), colours.paleCyan), 0, 'the picture covers the panel and its holes');
      await expectEverythingOnScreen(page, phone);
      assert.deepEqual(page.errors, []);
    });
  });
}

// The smallest phones, 320 CSS pixels on their short side: the compact arrangement, fitted to the
// height upright, leaves holes under 24 px (12 at 320 x 480), which WCAG 2.5.8 allows where each
// hole's 24 px circle meets no other hole and no other small hole's circle, as on the common
// phones; the buttons are larger than 24 px. A hole tapped is repaired.
describe('the smallest phones', () => {
  const smallest = [
    { width: 320, height: 480, ratio: 2, arrangement: 'portrait' },
    { width: 480, height: 320, ratio: 2, arrangement: 'landscape' },
  ];
  for (const phone of smallest) {
    test(`${sizeName(phone)}: every hole and button is a target a finger can hit (WCAG 2.5.8)`, async () => {
      const page = await openPhone(env, phone);
      assert.equal(await page.evaluate(() => document.getElementById('game').dataset.arrangement), phone.arrangement);
      const rects = await holeRects(page);
      assert.equal(rects.filter(Boolean).length, 20);
      assert.ok(Math.min(...rects.map((r) => Math.min(r.width, r.height))) < 24, 'holes under 24 px: the spacing counts');
      assert.deepEqual(targetSpacingFailures(rects), [], 'no small hole crowded by another');
      for (const button of await page.locator('.command').evaluateAll((elements) => elements.map((b) => b.getBoundingClientRect().toJSON()))) {
        assert.ok(button.width >= 24 && button.height >= 24, JSON.stringify(button));
      }
      await expectEverythingOnScreen(page, phone);
      await tapHole(page, 0);
      const repaired = await page.getByRole('button', { name: '穴 1', exact: true }).getAttribute('aria-pressed');
      assert.ok(repaired === 'true' || (await page.locator('#grade').isVisible()), 'the tap played');
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});

// Taps the holes in order until the trap springs: the trap's index.
async function loseAGame(page) {
  let trap = await tapUntilTheGameEnds(page, everyHole);
  // Every hole tapped was safe and the last one won: the trap is the hole left, in every game on
  // this page's paused clock.
  if ((await page.locator('#grade').textContent()) === '今回の成績は V です') {
    trap = everyHole.find((i) => i > trap);
    await tapButton(page, 'もう一度');
    await tapHole(page, trap);
  }
  return trap;
}

async function expectCaptionsFit(page) {
  // In the design's Japanese and in every translation: a translated caption keeps its label's box.
  for (const languages of [[], ['en-US']]) await expectCaptionsFitIn(page, languages);
}

async function expectCaptionsFitIn(page, languages) {
  const captions = await shownCaptions(page, languages);
  assert.equal(captions.some((c) => c.caption === 'Trash Station'), languages.length > 0, `the captions of ${languages[0] ?? 'ja'}`);
  const wrapped = captions.filter((caption) => !caption.autoSize);
  assert.deepEqual([...new Set(wrapped.map((caption) => caption.part))].sort(), ['message', 'taunt']);
  // Laid out in the boxes the page shows those labels in.
  const shownBoxes = await page.evaluate(() =>
    Object.fromEntries(
      ['message', 'taunt'].map((id) => {
        const style = document.getElementById(id).style;
        return [id, { width: parseFloat(style.width), height: parseFloat(style.height) }];
      }),
    ),
  );
  for (const { caption, part, box, metrics, lines } of captions) {
    if (shownBoxes[part]) assert.deepEqual({ width: box.width, height: box.height }, shownBoxes[part], `${caption}: the box of ${part}`);
    assert.ok(lines.length >= 1, caption);
    assert.ok(lines.every((line) => line.width <= box.width), `${caption}: every line as wide as the box at most`);
    assert.ok(lines[0].baseline >= metrics.inkAscent, `${caption}: top of the ink inside`);
    assert.ok(lines.at(-1).baseline + metrics.inkDescent <= box.height, `${caption}: ${lines.length} lines in ${box.height} px`);
  }
}

describe('a phone turned while the garbage flies', () => {
  const upright = phones.find((p) => p.width === 390);
  const onItsSide = phones.find((p) => p.width === 844);
  let page;
  before(async () => (page = await openPhone(env, upright)));
  after(() => page.context().close());

  test('the game goes on in the landscape arrangement and the garbage ends in view', async () => {
    await loseAGame(page);
    const grade = await page.locator('#grade').textContent();
    const repaired = await page.locator('.hole[aria-pressed="true"]').count();
    await page.clock.runFor(250); // five steps of the fly-out
    await page.setViewportSize({ width: onItsSide.width, height: onItsSide.height });
    await page.waitForFunction(() => document.getElementById('game').dataset.arrangement === 'landscape');
    await page.clock.runFor(3000);

    await expectGarbageInView(page, onItsSide);
    await expectEverythingOnScreen(page, onItsSide);
    // The same game: the grade row, the repaired holes, the disabled panel, and the flashing.
    assert.equal(await page.locator('#grade').textContent(), grade);
    assert.equal(await page.locator('.hole[aria-pressed="true"]').count(), repaired);
    assert.equal(await page.getByRole('button', { name: '穴 1', exact: true }).getAttribute('aria-disabled'), 'true');
    const colour = async () => panelColour(page, await shot(page), onItsSide.ratio);
    const first = await colour();
    await page.clock.runFor(500);
    assert.deepEqual([first, await colour()].sort(), [colours.pink, colours.red].sort(), 'red and pink by turns');
    // The hole elements followed the panel: over each lies the hole, pale cyan or repaired blue.
    const image = await shot(page);
    for (const [i, rect] of (await holeRects(page)).entries()) {
      const drawn = Object.keys(image.colours(deviceBox(rect, onItsSide.ratio, 2)));
      assert.equal(drawn.length, 1, `hole ${i + 1}: ${drawn}`);
      assert.ok([colours.paleCyan, colours.blue].includes(drawn[0]), `hole ${i + 1}: ${drawn}`);
    }
    assert.deepEqual(page.errors, []);
  });
});
