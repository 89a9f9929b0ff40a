// The client area is the viewport: garbage flies to its bottom edge, also when it grows during the
// fly-out, and a phone gets the whole game scaled to its width.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { colours, devicePixels, garbageSize, holes, panel } from './design.mjs';
import { clickHole, pageWithKnownTrap, panelFlashColour, setUp, shot, waitForGame } from './harness.mjs';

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

test('a phone: the whole game scaled to the width, crisp, and a tap repairs a hole', async () => {
  const context = await env.browser.newContext({
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    hasTouch: true,
    isMobile: true,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.goto(env.url);
  await waitForGame(page);
  const size = await page.evaluate(() => ({
    scrollWidth: document.documentElement.scrollWidth,
    scrollHeight: document.documentElement.scrollHeight,
    innerWidth: window.innerWidth,
    viewport: document.querySelector('meta[name="viewport"]')?.content,
    touchAction: getComputedStyle(document.body).touchAction,
  }));
  assert.equal(size.innerWidth, 390, 'no zooming out: the page declares its viewport');
  assert.ok(size.scrollWidth <= 390, 'no horizontal scroll');
  assert.ok(size.scrollHeight <= 844, 'nor a vertical one: the client area is the viewport');
  assert.equal(size.touchAction, 'manipulation');
  const scale = 390 / 895;
  const image = await shot(page);
  assert.equal(image.width, 1170);
  // The panel's right border and the buttons lie inside the screen.
  const [, , right] = devicePixels(panel, 3 * scale);
  assert.equal(image.at(right - 1, Math.round(300 * 3 * scale)), colours.black);
  const hp = devicePixels({ left: 768, top: 252, width: 73, height: 49 }, 3 * scale, 4);
  assert.ok(image.count(hp, colours.magenta) > 0.7 * (hp[2] - hp[0]) * (hp[3] - hp[1]));
  // Crisp: the panel's edge goes from pale cyan to black to blue with no blend between.
  const y = Math.round(300 * 3 * scale);
  const [left] = devicePixels(panel, 3 * scale);
  assert.deepEqual([image.at(left - 1, y), image.at(left, y), image.at(left + 2, y)], [colours.paleCyan, colours.black, colours.blue]);

  const hole = holes[14];
  await page.touchscreen.tap((hole.left + hole.width / 2) * scale, (hole.top + hole.height / 2) * scale);
  const after = await shot(page);
  const repaired = after.all(devicePixels(hole, 3 * scale, 2), colours.blue);
  const trapped = panelFlashColour(after, 3 * scale) === colours.red;
  assert.ok(repaired || trapped, `the tap clicked the hole: ${JSON.stringify(after.colours(devicePixels(hole, 3 * scale, 2)))}`);
  assert.deepEqual(errors, []);
  await context.close();
});
