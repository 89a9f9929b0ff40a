// Whole games with the page clock in hand: a safe pick, the trap with its fly-out and flashes, a
// win, and a new game after each that is exactly a fresh page; each call read back in one view.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { colours, devil, devicePixels, garbageSize, gradeLetters, holes, message, panel, taunt } from './design.mjs';
import { decodePng, differingPixels } from './png.mjs';
import { clickHole, newGame, pageWithKnownTrap, panelFlashColour, runningIntervals, setUp, shot } from './harness.mjs';

let env;
let freshLoad;
before(async () => {
  env = await setUp();
  const page = await env.browser.newPage({ viewport: { width: 895, height: 677 } });
  await page.goto(env.url);
  await page.locator('#game').waitFor();
  freshLoad = await page.screenshot();
  await page.close();
});
after(() => env.close());

const tauntArea = devicePixels({ ...taunt, width: panel.left - taunt.left });
const safeHoles = (trap, count) => holes.map((_, i) => i).filter((i) => i !== trap).slice(0, count);

async function expectFreshAfterNewGame(page) {
  await newGame(page);
  assert.equal(differingPixels(await shot(page), decodePng(freshLoad)), 0, 'the same pixels as a fresh page');
  assert.equal(await runningIntervals(page), 0, 'no timer of the old game is left');
  await page.clock.runFor(3000);
  assert.equal(differingPixels(await shot(page), decodePng(freshLoad)), 0, 'and nothing moves later');
  assert.equal(await page.locator('#announcer').textContent(), '');
}

test('a safe pick repairs the hole; the taunt shows, then hides after 500 ms', async () => {
  const { page, trap } = await pageWithKnownTrap(env);
  assert.ok(trap >= 0);
  const [hole] = safeHoles(trap, 1);
  assert.equal(await runningIntervals(page), 0, 'an idle page runs no timer');
  await clickHole(page, hole);
  let image = await shot(page);
  assert.ok(image.all(devicePixels(holes[hole]), colours.blue), 'repaired: painted over in blue');
  assert.ok(image.count(tauntArea, colours.olive) > 50, 'the taunt shows');
  assert.equal(await runningIntervals(page), 1);
  assert.equal(await page.getByRole('button', { name: `穴 ${hole + 1}`, exact: true }).getAttribute('aria-pressed'), 'true');
  const line = await page.locator('#taunt').textContent();
  assert.ok(line.length > 0);
  assert.equal(await page.locator('#announcer').textContent(), line, 'read out politely');

  await page.clock.runFor(499);
  assert.ok((await shot(page)).count(tauntArea, colours.olive) > 50, 'still there before 500 ms');
  await page.clock.runFor(1);
  image = await shot(page);
  assert.ok(image.all(tauntArea, colours.paleCyan), 'gone at 500 ms');
  assert.equal(await runningIntervals(page), 0);
  assert.equal(await page.locator('#taunt').isVisible(), false);
  await expectFreshAfterNewGame(page);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the trap: garbage flies to the edges and rests, the panel flashes red and pink, the grade letter flashes', async () => {
  const { page, trap } = await pageWithKnownTrap(env);
  for (const hole of safeHoles(trap, 3)) await clickHole(page, hole);
  await page.clock.runFor(600); // the last taunt has faded
  await clickHole(page, trap);
  let image = await shot(page);
  assert.equal(panelFlashColour(image), colours.red);
  assert.ok(image.count(devicePixels(message), colours.red) > 500, 'the trap message in red');
  assert.equal(await runningIntervals(page), 3, 'fly-out, panel flash and grade letter');
  // Three repairs earn D; it flashes teal and red, every 500 ms, while V stays teal.
  const letter = (img, name) => (img.count(devicePixels(gradeLetters[name]), colours.red) > 20 ? 'red' : img.count(devicePixels(gradeLetters[name]), colours.teal) > 20 ? 'teal' : 'none');
  assert.equal(letter(image, 'D'), 'teal');
  assert.equal(await page.locator('#grade').textContent(), '今回の成績は D です');
  assert.equal(await page.getByRole('button', { name: '穴 1', exact: true }).getAttribute('aria-disabled'), 'true');

  await page.clock.runFor(500);
  image = await shot(page);
  assert.equal(panelFlashColour(image), colours.pink);
  assert.equal(letter(image, 'D'), 'red');
  assert.equal(letter(image, 'V'), 'teal');
  await page.clock.runFor(500);
  image = await shot(page);
  assert.equal(panelFlashColour(image), colours.red);
  assert.equal(letter(image, 'D'), 'teal');

  // 50 ms steps of 12 px up or down and 6 px aside, until each picture has reached its edge.
  await page.clock.runFor(1000);
  image = await shot(page);
  const rest = [
    { left: 192, top: 0 },
    { left: 624, top: 0 },
    { left: 180, top: 568 },
    { left: 636, top: 568 },
  ];
  for (const [i, place] of rest.entries()) {
    const box = devicePixels({ ...place, ...garbageSize });
    assert.ok(Object.keys(image.colours(box)).length > 30, `garbage ${i} at rest at ${place.left},${place.top}`);
  }
  assert.equal(await runningIntervals(page), 2, 'the resting fly-out timer sleeps');
  assert.equal(await page.getByRole('img', { name: 'ごみ袋' }).count(), 4);
  await expectFreshAfterNewGame(page);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a win: nineteen safe picks, the victory picture, the beaten devil and a flashing V', async () => {
  const { page, trap } = await pageWithKnownTrap(env);
  const safe = safeHoles(trap, 19);
  for (const hole of safe) await clickHole(page, hole);
  let image = await shot(page);
  const panelBox = devicePixels(panel);
  assert.equal(image.count(panelBox, colours.paleCyan), 0, 'no hole left: the victory picture covers the panel');
  assert.ok(Object.keys(image.colours(panelBox)).length > 50);
  assert.ok(image.count(devicePixels(message), colours.green) > 500, 'the win message in green');
  assert.ok(image.count(tauntArea, colours.yellow) > 50, 'the beaten devil says so in yellow');
  // The devil's own box now shows the beaten devil: another picture than at the start.
  const devilBox = devicePixels(devil);
  assert.ok(Object.keys(image.colours(devilBox)).length > 20);
  assert.notDeepEqual(image.colours(devilBox), decodePng(freshLoad).colours(devilBox));
  const v = devicePixels(gradeLetters.V);
  assert.ok(image.count(v, colours.teal) > 20);
  await page.clock.runFor(500);
  image = await shot(page);
  assert.ok(image.count(v, colours.red) > 20 && image.count(v, colours.teal) === 0, 'V flashes red');
  assert.equal(await page.locator('#grade').textContent(), '今回の成績は V です');
  assert.equal(await page.getByRole('button', { name: /^穴/ }).count(), 0, 'no hole left to press');
  assert.equal(await page.getByRole('img', { name: '修理完了の絵' }).count(), 1);
  assert.equal(await page.getByRole('img', { name: 'まいったばらまきデビル' }).count(), 1);
  await expectFreshAfterNewGame(page);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('every call into the game is read back in one view', async () => {
  const { page, trap } = await pageWithKnownTrap(env);
  // Counts the page's JSON reads: the engine hands over nothing else as text.
  await page.evaluate(() => {
    const parse = JSON.parse;
    window.reads = 0;
    JSON.parse = (...args) => (window.reads++, parse(...args));
  });
  const readsFor = async (act) => {
    await page.evaluate(() => (window.reads = 0));
    await act();
    return page.evaluate(() => window.reads);
  };
  const [safe] = safeHoles(trap, 1);
  const cases = [
    ['a button', () => page.getByRole('button', { name: 'HP', exact: true }).click()],
    ['a press and a release on a hole', () => clickHole(page, safe)],
    ['the taunt timer', () => page.clock.runFor(500)],
    ['a key on a hole', () => page.getByRole('button', { name: `穴 ${safe + 1}`, exact: true }).press('ArrowRight')],
  ];
  await page.context().route('http://tidora.example.org/**', (route) => route.fulfill({ body: 'home' }));
  const counts = [];
  for (const [name, act] of cases) counts.push([name, await readsFor(act)]);
  // A press and a release are two calls; the focus coming onto the panel before the key is one.
  assert.deepEqual(counts, [
    ['a button', 1],
    ['a press and a release on a hole', 2],
    ['the taunt timer', 1],
    ['a key on a hole', 2],
  ]);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
