// The player's own browser settings: under reduced motion the garbage shows at once where its
// flight ends and the flashes stop within 5 s on red; under forced colours the game keeps its
// design's colours, focus is a ring in the system's highlight colour, and the hidden layer leaves
// no marks. Chromium's own emulation of both settings, the page clock in hand.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { buttons, colours, devicePixels, garbageSize, gradeLetters, gradeRow, holes, message, panel } from './design.mjs';
import { differingPixels } from './png.mjs';
import { clickHole, openPage, pageWithKnownTrap, panelFlashColour, runningIntervals, setUp, shot } from './harness.mjs';

let env;
before(async () => (env = await setUp()));
after(() => env.close());

const reduced = { reducedMotion: 'reduce' };
const safeHoles = (trap, count) => holes.map((_, i) => i).filter((i) => i !== trap).slice(0, count);
const letter = (image, name) => {
  const box = devicePixels(gradeLetters[name]);
  return image.count(box, colours.red) > 20 ? 'red' : image.count(box, colours.teal) > 20 ? 'teal' : 'none';
};

// Where the four garbage pictures rest in a window of the design's size, and whether one is drawn
// at a place: judged on the part of its box that nothing else covers (below the message line and
// below the grade row), which is all pale cyan without it.
const restPlaces = [
  { left: 192, top: 0 },
  { left: 624, top: 0 },
  { left: 180, top: 568 },
  { left: 636, top: 568 },
];
function garbageAt(image, place) {
  const bottom = place.top + garbageSize.height;
  const top = Math.max(place.top, bottom > gradeRow.top ? gradeRow.top + gradeRow.height + 4 : message.top + message.height + 2);
  const band = devicePixels({ left: place.left, top, width: garbageSize.width, height: bottom - top });
  const area = (band[2] - band[0]) * (band[3] - band[1]);
  return area - image.count(band, colours.paleCyan) > area / 4;
}

test('reduced motion, the trap: the garbage shows at rest at once; panel and letter stop flashing within 5 s, on red', async () => {
  const { page, trap } = await pageWithKnownTrap(env, reduced);
  for (const hole of safeHoles(trap, 3)) await clickHole(page, hole);
  await page.clock.runFor(600);
  await clickHole(page, trap);
  let image = await shot(page);
  for (const [i, place] of restPlaces.entries()) assert.ok(garbageAt(image, place), `garbage ${i} at rest at once`);
  assert.equal(await runningIntervals(page), 2, 'no fly-out timer: panel flash and grade letter only');
  assert.equal(panelFlashColour(image), colours.red);
  assert.equal(letter(image, 'D'), 'teal');

  // Until the limit they flash as ever, every 500 ms.
  const seen = [];
  for (let elapsed = 500; elapsed <= 4500; elapsed += 500) {
    await page.clock.runFor(500);
    image = await shot(page);
    seen.push(`${panelFlashColour(image) === colours.red ? 'red' : 'pink'}/${letter(image, 'D')}`);
  }
  // The letter rests on its red at 4.5 s, the panel on its red at 5 s.
  assert.deepEqual(seen, ['pink/red', 'red/teal', 'pink/red', 'red/teal', 'pink/red', 'red/teal', 'pink/red', 'red/teal', 'pink/red']);
  assert.equal(await runningIntervals(page), 1);
  await page.clock.runFor(500);
  const resting = await shot(page);
  assert.equal(panelFlashColour(resting), colours.red);
  assert.equal(letter(resting, 'D'), 'red');
  assert.equal(await runningIntervals(page), 0, 'nothing ticks any more');
  await page.clock.runFor(20_000);
  assert.equal(differingPixels(await shot(page), resting), 0, 'and nothing changes later');

  // A taller window sets the garbage moving again: it shows at once at the new bottom edge, the
  // page's (the game now stands in the middle of the page, lower).
  await page.setViewportSize({ width: 895, height: 800 });
  const { y } = await page.locator('#game').boundingBox();
  assert.ok(y > 0, 'the game moved down');
  image = await shot(page);
  const edge = 800 - garbageSize.height;
  for (const place of restPlaces.slice(2)) assert.ok(garbageAt(image, { ...place, top: edge }), 'at the new edge');
  const belowGrade = y + gradeRow.top + gradeRow.height + 4;
  assert.ok(image.all(devicePixels({ left: 0, top: belowGrade, width: 895, height: edge - belowGrade }), colours.paleCyan), 'nothing on the way there');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('reduced motion, a win: V stops flashing within 5 s, on red', async () => {
  const { page, trap } = await pageWithKnownTrap(env, reduced);
  for (const hole of safeHoles(trap, 19)) await clickHole(page, hole);
  await page.clock.runFor(4500);
  const image = await shot(page);
  assert.equal(letter(image, 'V'), 'red');
  assert.equal(await runningIntervals(page), 0);
  await page.clock.runFor(10_000);
  assert.equal(differingPixels(await shot(page), image), 0);
  await page.context().close();
});

test('reduced motion turned on mid-game: the flight ends at once, and the flashes at their next red', async () => {
  const { page, trap } = await pageWithKnownTrap(env);
  await clickHole(page, trap);
  await page.clock.runFor(150); // three steps of the flight
  assert.ok(!garbageAt(await shot(page), restPlaces[0]), 'still flying');
  await page.emulateMedia(reduced);
  await page.clock.runFor(50);
  let image = await shot(page);
  for (const [i, place] of restPlaces.entries()) assert.ok(garbageAt(image, place), `garbage ${i} at rest on the next tick`);
  await page.clock.runFor(6000);
  image = await shot(page);
  assert.equal(panelFlashColour(image), colours.red);
  assert.equal(letter(image, 'D'), 'red');
  assert.equal(await runningIntervals(page), 0);
  await page.context().close();
});

test('no motion setting: the garbage flies and the flashes go on past 5 s', async () => {
  const { page, trap } = await pageWithKnownTrap(env);
  await clickHole(page, trap);
  assert.ok(!garbageAt(await shot(page), restPlaces[0]), 'under the panel still');
  await page.clock.runFor(10_000);
  assert.equal(await runningIntervals(page), 2);
  const colour = panelFlashColour(await shot(page));
  await page.clock.runFor(500);
  assert.notEqual(panelFlashColour(await shot(page)), colour, 'still flashing at 10.5 s');
  await page.context().close();
});

// The system's highlight colour, [r, g, b, alpha] (Chromium's emulated palette gives it some
// transparency).
async function highlight(page) {
  const [r, g, b, alpha = 1] = await page.evaluate(() => {
    const probe = document.createElement('div');
    probe.style.color = 'Highlight';
    document.body.append(probe);
    const channels = getComputedStyle(probe).color.match(/[\d.]+/g).map(Number);
    probe.remove();
    return channels;
  });
  return [r, g, b, alpha];
}

const channels = (colour) => [1, 3, 5].map((i) => parseInt(colour.slice(i, i + 2), 16));

// Whether the band from `from` to `to` device pixels outside a box is drawn in the highlight colour
// along its four straight sides (the corners are rounded): each pixel the highlight laid over what
// the page shows there without forced colours (within 2 levels, as blending rounds).
function ringAround(image, plain, box, from, to, [r, g, b, alpha]) {
  const [left, top, right, bottom] = devicePixels(box);
  const corner = 5;
  const ringPixel = (x, y) => {
    const under = channels(plain.at(x, y));
    const got = channels(image.at(x, y));
    return [r, g, b].every((c, i) => Math.abs(got[i] - (c * alpha + under[i] * (1 - alpha))) <= 2);
  };
  for (let d = from; d < to; d++) {
    for (let x = left + corner; x < right - corner; x++) {
      if (!ringPixel(x, top - d - 1) || !ringPixel(x, bottom + d)) return false;
    }
    for (let y = top + corner; y < bottom - corner; y++) {
      if (!ringPixel(left - d - 1, y) || !ringPixel(right + d, y)) return false;
    }
  }
  return true;
}

test('forced colours: the game keeps its colours, HP its magenta, the hidden layer leaves no marks; focus is a 2 px ring in the highlight colour', async () => {
  const plain = await openPage(env);
  const forcedContext = await env.browser.newContext({ viewport: { width: 895, height: 677 }, forcedColors: 'active' });
  const forced = await forcedContext.newPage();
  forced.errors = [];
  forced.on('pageerror', (error) => forced.errors.push(error));
  await forced.goto(env.url);
  await forced.locator('#panel .hole').first().waitFor({ state: 'attached' });
  assert.equal(await forced.evaluate(() => matchMedia('(forced-colors: active)').matches), true);

  const a = await shot(plain);
  const b = await shot(forced);
  // Everything but the command buttons and a few pixels around them, where the focus shows.
  const outsideButtons = (image) => {
    const copy = { ...image, pixels: Buffer.from(image.pixels) };
    for (const button of buttons) {
      const [left, top, right, bottom] = devicePixels(button);
      for (let y = top - 4; y < bottom + 4; y++) {
        for (let x = left - 4; x < right + 4; x++) copy.pixels.fill(0, (y * image.width + x) * image.channels, (y * image.width + x + 1) * image.channels);
      }
    }
    return copy;
  };
  assert.equal(differingPixels(outsideButtons(a), outsideButtons(b)), 0, 'the game area as without forced colours');
  const sign = { left: panel.left, top: panel.top, width: panel.width, height: 45 };
  for (const part of [message, sign, panel]) {
    assert.deepEqual(b.colours(devicePixels(part)), a.colours(devicePixels(part)), 'no backplate over the message, the sign or the panel');
  }
  const hp = devicePixels(buttons[2], 1, 2);
  const hpArea = (hp[2] - hp[0]) * (hp[3] - hp[1]);
  assert.ok(b.count(hp, colours.magenta) > hpArea * 0.8, 'HP keeps its magenta face');

  // Focus: もう一度 has it at the start; Tab takes it to おわり, then HP, then the panel's hole.
  const ring = await highlight(forced);
  assert.ok(ringAround(b, a, buttons[0], 1, 3, ring), `a 2 px ring in ${ring} around もう一度`);
  assert.ok(!ringAround(a, a, buttons[0], 1, 3, ring), 'which the page without forced colours does not draw');
  const both = async (key) => {
    await plain.keyboard.press(key);
    await forced.keyboard.press(key);
    return [await shot(plain), await shot(forced)];
  };
  await both('Tab');
  const [plainOnHp, onHp] = await both('Tab');
  assert.ok(ringAround(onHp, plainOnHp, buttons[2], 1, 3, ring), 'and around HP');
  assert.ok(!ringAround(onHp, plainOnHp, buttons[0], 1, 3, ring), 'no longer around もう一度');
  const [plainOnHole, onHole] = await both('Tab');
  const focusedHole = await forced.evaluate(() => Number(document.activeElement.dataset.hole));
  assert.ok(ringAround(onHole, plainOnHole, holes[focusedHole], 1, 3, ring), 'and around the focused hole, over the panel\'s own ring');
  assert.deepEqual(forced.errors, []);
  await plain.context().close();
  await forcedContext.close();
});
