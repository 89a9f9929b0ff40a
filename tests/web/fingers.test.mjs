// Several fingers on the panel at once, as real touches: each finger's press and release on one
// hole repairs that hole, whatever the other fingers do; touches the browser cancels repair none.
import assert from 'node:assert/strict';
import { after, before, beforeEach, test } from 'node:test';
import { setUp } from './harness.mjs';
import { centreOf, holeRects, openPhone, phones, tapButton, tapUntilTheGameEnds } from './phone.mjs';

let env;
let page;
let cdp;
let safe; // the safe holes of every game on this page's stopped clock
before(async () => {
  env = await setUp();
  page = await openPhone(env, phones.find((p) => p.width === 390));
  cdp = await page.context().newCDPSession(page);
  const last = await tapUntilTheGameEnds(page, [...Array(20).keys()]);
  const won = (await page.locator('#grade').textContent()) === '今回の成績は V です';
  const trap = won ? 19 : last;
  safe = [...Array(20).keys()].filter((i) => i !== trap);
});
after(() => env.close());
beforeEach(() => tapButton(page, 'もう一度'));

// Touches as the screen reports them: each event lists the fingers still down, and a finger missing
// from the list has been lifted; the last one's lifting ends the touch, a cancel ends every finger.
async function touches(steps) {
  const rects = await holeRects(page);
  const down = new Map();
  for (const [change, finger, hole] of steps) {
    if (change === 'down') down.set(finger, centreOf(rects[hole]));
    else if (change === 'up') down.delete(finger);
    else down.clear();
    const touchPoints = [...down].map(([id, { x, y }]) => ({ id, x, y }));
    let type = change === 'down' ? 'touchStart' : 'touchMove';
    if (!touchPoints.length) type = change === 'cancel' ? 'touchCancel' : 'touchEnd';
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
}

const repaired = () => page.locator('.hole[aria-pressed="true"]').evaluateAll((holes) => holes.map((h) => Number(h.dataset.hole)).sort((a, b) => a - b));

test('two overlapping fingers: A down, B down, A up, B up repairs both holes', async () => {
  const [a, b] = [safe[0], safe[5]];
  await touches([
    ['down', 1, a],
    ['down', 2, b],
    ['up', 1],
    ['up', 2],
  ]);
  assert.deepEqual(await repaired(), [a, b].sort((x, y) => x - y));
  assert.deepEqual(page.errors, []);
});

test('five fingers at once, lifted in another order, repair five holes', async () => {
  const holes = [safe[1], safe[4], safe[8], safe[12], safe[16]];
  await touches([
    ...holes.map((hole, finger) => ['down', finger + 1, hole]),
    ['up', 3],
    ['up', 1],
    ['up', 5],
    ['up', 2],
    ['up', 4],
  ]);
  assert.deepEqual(await repaired(), [...holes].sort((x, y) => x - y));
});

test('touches the browser cancels repair nothing; a later tap on the hole does', async () => {
  const [hole, other] = [safe[2], safe[3]];
  await touches([
    ['down', 1, hole],
    ['down', 2, other],
    ['cancel'],
  ]);
  assert.deepEqual(await repaired(), []);
  await touches([
    ['down', 1, other],
    ['up', 1],
  ]);
  assert.deepEqual(await repaired(), [other]);
});
