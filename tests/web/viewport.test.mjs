// The client area is the viewport: garbage flies to its bottom edge, also when it grows during the
// fly-out. (Phones, which get arrangements of their own, are in phone.test.mjs.)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { colours, devicePixels, garbageSize } from './design.mjs';
import { clickHole, pageWithKnownTrap, setUp, shot } from './harness.mjs';

let env;
before(async () => (env = await setUp()));
after(() => env.close());

// The top a lower garbage picture rests at: 12 px steps from 352 px until it reaches the bottom.
function restingTop(clientHeight) {
  let top = 352;
  while (top < clientHeight - garbageSize.height) top += 12;
  return top;
}

test('a taller viewport during the fly-out: the lower garbage goes on to the new bottom edge', async () => {
  const { page, trap } = await pageWithKnownTrap(env);
  await clickHole(page, trap);
  await page.clock.runFor(2000);
  let image = await shot(page);
  const restAt = restingTop(677);
  assert.equal(restAt, 568);
  assert.ok(Object.keys(image.colours(devicePixels({ left: 180, top: restAt, ...garbageSize }))).length > 30);

  await page.setViewportSize({ width: 895, height: 900 });
  // The page has taken the new size once its canvas reaches the new bottom.
  await page.waitForFunction(() => document.getElementById('screen').style.height === '900px');
  await page.clock.runFor(2000);
  image = await shot(page);
  assert.equal(image.height, 900);
  const newRest = restingTop(900);
  const steps = (newRest - 352) / 12;
  for (const left of [288 - 6 * steps, 528 + 6 * steps]) {
    const box = devicePixels({ left, top: newRest, ...garbageSize });
    assert.ok(Object.keys(image.colours(box)).length > 30, `garbage at ${left},${newRest}`);
  }
  // Where it rested before there is only background now (below the grade row).
  assert.ok(image.all(devicePixels({ left: 180, top: 610, width: 60, height: 10 }), colours.paleCyan));
  // The page stays pale cyan to the new bottom edge.
  assert.equal(image.at(5, 899), colours.paleCyan);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
