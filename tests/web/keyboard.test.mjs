// Keyboard play: the focus order, the panel's focus ring and arrows, Space and Enter, held keys.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { buttons, centre, colours, devicePixels, holes } from './design.mjs';
import { clickHole, focusedText, newGame, openPage, pageWithKnownTrap, setUp, shot } from './harness.mjs';
import { differingPixels } from './png.mjs';

let env;
before(async () => (env = await setUp()));
after(() => env.close());

async function tabs(page, count, key = 'Tab') {
  const seen = [];
  for (let i = 0; i < count; i++) {
    await page.keyboard.press(key);
    seen.push(await focusedText(page));
  }
  return seen;
}

// The ring around a hole: two pixels of yellow outside two of black, the hole itself untouched.
function ringAround(image, hole) {
  const [left, top, , bottom] = devicePixels(hole);
  const y = Math.round((top + bottom) / 2);
  return [image.at(left - 4, y), image.at(left - 3, y), image.at(left - 2, y), image.at(left - 1, y), image.at(left, y)];
}
const ring = [colours.yellow, colours.yellow, colours.black, colours.black, colours.paleCyan];

test('Tab goes もう一度 → おわり → HP → panel → もう一度, Shift+Tab back', async () => {
  const page = await openPage(env);
  assert.equal(await focusedText(page), 'もう一度');
  assert.deepEqual(await tabs(page, 4), ['おわり', 'HP', '穴 1', 'もう一度']);
  assert.deepEqual(await tabs(page, 4, 'Shift+Tab'), ['穴 1', 'HP', 'おわり', 'もう一度']);
  await page.context().close();
});

test('the focused panel shows the ring on a hole; the arrows move it and the focus with it', async () => {
  const page = await openPage(env);
  const before = await shot(page);
  assert.notDeepEqual(ringAround(before, holes[0]), ring);
  await tabs(page, 3);
  let image = await shot(page);
  assert.deepEqual(ringAround(image, holes[0]), ring);

  await page.keyboard.press('ArrowDown');
  const name = await focusedText(page);
  const moved = Number(name.replace('穴 ', '')) - 1;
  assert.ok(moved > 0, `the focus moved on, to ${name}`);
  assert.ok(centre(holes[moved]).y > centre(holes[0]).y, 'downwards');
  image = await shot(page);
  assert.deepEqual(ringAround(image, holes[moved]), ring);
  assert.notDeepEqual(ringAround(image, holes[0]), ring, 'the old ring is gone');

  // Leaving the panel takes the ring away.
  await page.keyboard.press('Tab');
  assert.equal(await focusedText(page), 'もう一度');
  assert.notDeepEqual(ringAround(await shot(page), holes[moved]), ring);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('Space and Enter repair the focused hole; a held key repairs once', async () => {
  const { page, trap } = await pageWithKnownTrap(env);
  await tabs(page, 3);
  if (trap === 0) await page.keyboard.press('ArrowRight');
  const first = Number((await focusedText(page)).replace('穴 ', '')) - 1;
  // Held down: one press and many repeats.
  await page.keyboard.down(' ');
  for (let i = 0; i < 10; i++) await page.keyboard.down(' ');
  await page.keyboard.up(' ');
  assert.ok((await shot(page)).all(devicePixels(holes[first]), colours.blue), 'repaired');
  await page.keyboard.down('Enter');
  for (let i = 0; i < 10; i++) await page.keyboard.down('Enter');
  await page.keyboard.up('Enter');
  // Two presses in all: the trap now shows the grade of two repairs, D, not of twenty-two, B.
  await clickHole(page, trap);
  assert.equal(await page.locator('#grade').textContent(), '今回の成績は D です');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('Space and Enter press the focused button; a held Enter opens one tab', async () => {
  const { page, trap } = await pageWithKnownTrap(env);
  await clickHole(page, trap === 0 ? 1 : 0);
  await page.keyboard.press('Enter'); // もう一度 has the focus
  assert.ok((await shot(page)).all(devicePixels(holes[trap === 0 ? 1 : 0]), colours.paleCyan), 'a new game');
  await tabs(page, 2);
  await page.keyboard.down('Enter');
  for (let i = 0; i < 5; i++) await page.keyboard.down('Enter');
  await page.keyboard.up('Enter');
  await page.waitForTimeout(300);
  assert.equal(page.context().pages().length, 2, 'one home page tab');
  assert.equal(page.context().pages()[1].url(), `${env.url}home/index.html`);
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press(' ');
  assert.equal(await page.locator('#game').isVisible(), false, 'Space on おわり ends the game');
  await page.context().close();
});

test('after a win no hole is left and the panel leaves the focus chain', async () => {
  const { page, trap } = await pageWithKnownTrap(env);
  const safe = holes.map((_, i) => i).filter((i) => i !== trap);
  for (const hole of safe.slice(0, 18)) await clickHole(page, hole);
  await newGameFocus(page);
  await tabs(page, 3);
  if (trap === 0) await page.keyboard.press('ArrowRight');
  // A repaired hole may be pressed again: the nineteenth safe pick, and the win.
  await page.keyboard.press('Enter');
  assert.equal(await page.locator('#grade').textContent(), '今回の成績は V です');
  assert.equal(await focusedText(page), 'もう一度', 'the focus goes back to もう一度');
  assert.deepEqual(await tabs(page, 3), ['おわり', 'HP', 'もう一度']);
  assert.deepEqual(await tabs(page, 1, 'Shift+Tab'), ['HP']);
  assert.deepEqual(page.errors, []);
  await newGame(page);
  await page.context().close();
});

// Puts the focus back on もう一度 without pressing it.
async function newGameFocus(page) {
  await page.getByRole('button', { name: 'もう一度', exact: true }).focus();
}

test('Ctrl+A selects nothing of the play area, and no selection band lies over the game', async () => {
  // The clock stands still and the trap is known, so the pick below is safe and nothing moves
  // between two screenshots.
  const { page, trap } = await pageWithKnownTrap(env);
  const selectAll = async (from) => {
    const before = await shot(page);
    await page.keyboard.press('Control+A');
    const selected = await page.evaluate(() => getSelection().toString());
    for (const caption of ['もう一度', 'おわり', 'HP', '穴 1', 'ごみが飛散しない']) {
      assert.ok(!selected.includes(caption), `${caption} selected from ${from}: ${JSON.stringify(selected)}`);
    }
    assert.equal(differingPixels(await shot(page), before), 0, `pixels changed by Ctrl+A from ${from}`);
    return before;
  };
  const before = await selectAll('もう一度');
  // Nor later in play: the buttons look as they did.
  await clickHole(page, trap === 0 ? 1 : 0);
  const played = await shot(page);
  for (const button of buttons) assert.deepEqual(played.colours(devicePixels(button)), before.colours(devicePixels(button)));
  await tabs(page, 3);
  await selectAll('the panel');
  await page.context().close();
});
