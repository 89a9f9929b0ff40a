// A viewport of any desktop size: the design, which never grows, stands in the middle of a larger
// one with every pixel as in a window of its own size; the client area reaches the viewport's
// bottom edge, where the garbage flies, also when it grows during the fly-out. (Phones, which get
// arrangements of their own, are in phone.test.mjs.)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { clientSize, colours, devicePixels, garbageSize, holes, panel } from './design.mjs';
import { clickHole, openPage, pageWithKnownTrap, setUp, shot } from './harness.mjs';
import { differingPixels } from './png.mjs';

let env;
before(async () => (env = await setUp()));
after(() => env.close());

// The top a lower garbage picture rests at, from the game's top: 12 px steps from 352 px until it
// reaches the bottom of the client area.
function restingTop(clientHeight) {
  let top = 352;
  while (top < clientHeight - garbageSize.height) top += 12;
  return top;
}

// The game's top-left corner in the page, in CSS pixels.
const cornerOf = (page) => page.locator('#game').boundingBox();

test('in a viewport larger than the design the game stands in the middle, every pixel as in a design-sized one', async () => {
  for (const ratio of [1, 2]) {
    const small = await openPage(env, { ratio });
    const reference = await shot(small);
    await small.context().close();
    for (const [width, height] of [[1280, 1024], [1920, 1080]]) {
      const size = `${width} x ${height} at ${ratio}`;
      const page = await openPage(env, { width, height, ratio });
      const { x, y } = await cornerOf(page);
      // As far from the left edge as from the right, from the top as from the bottom, to a pixel.
      assert.ok(Math.abs(x - (width - clientSize.width - x)) <= 2, `${size}: across, at ${x}`);
      assert.ok(Math.abs(y - (height - clientSize.height - y)) <= 2, `${size}: down, at ${y}`);
      const image = await shot(page);
      const [left, top] = [Math.round(x * ratio), Math.round(y * ratio)];
      assert.equal(left, x * ratio, `${size}: on a whole device pixel`);
      const game = image.crop([left, top, left + reference.width, top + reference.height]);
      assert.equal(differingPixels(game, reference), 0, size);
      // Around it, the page's pale cyan to every edge.
      for (const [cx, cy] of [[0, 0], [image.width - 1, 0], [0, image.height - 1], [image.width - 1, image.height - 1]]) {
        assert.equal(image.at(cx, cy), colours.paleCyan, `${size}: ${cx},${cy}`);
      }
      // A click where a hole stands repairs it.
      const { x: holeX, y: holeY } = { x: x + holes[0].left + 3, y: y + holes[0].top + 3 };
      await page.mouse.click(holeX, holeY);
      // (Or springs the trap, when it lies there: then every hole is disabled.)
      const hole = page.getByRole('button', { name: '穴 1', exact: true });
      const answered = (await hole.getAttribute('aria-pressed')) === 'true' || (await hole.getAttribute('aria-disabled')) === 'true';
      assert.ok(answered, size);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    }
  }
  // Where half the room to spare is no whole number of device pixels, the game stands on one, so
  // that nothing of it is resampled: across the panel's edge, page colour, border, blue, with no
  // blended pixel between.
  const page = await openPage(env, { width: 1280, height: 1024, ratio: 1.5 });
  const { x, y } = await cornerOf(page);
  const image = await shot(page);
  const edge = Math.round((x + panel.left) * 1.5);
  const row = Math.round((y + panel.top + 100) * 1.5);
  const across = [...Array(6).keys()].map((i) => image.at(edge - 3 + i, row));
  assert.deepEqual(across.filter((colour, i) => colour !== across[i - 1]), [colours.paleCyan, colours.black, colours.blue], across.join(' '));
  await page.context().close();
});

test('a taller viewport during the fly-out: the lower garbage goes on to the new bottom edge', async () => {
  const { page, trap } = await pageWithKnownTrap(env);
  await clickHole(page, trap);
  await page.clock.runFor(2000);
  let image = await shot(page);
  const restAt = restingTop(677);
  assert.equal(restAt, 568);
  assert.ok(Object.keys(image.colours(devicePixels({ left: 180, top: restAt, ...garbageSize }))).length > 30);

  await page.setViewportSize({ width: 895, height: 900 });
  // The page has taken the new size once the game stands in the middle and its canvas reaches the
  // new bottom.
  await page.waitForFunction(() => {
    const canvas = document.getElementById('screen').getBoundingClientRect();
    return canvas.top > 0 && canvas.bottom === 900;
  });
  const { y } = await cornerOf(page);
  assert.equal(y, Math.floor((900 - 677) / 2));
  await page.clock.runFor(2000);
  image = await shot(page);
  assert.equal(image.height, 900);
  const newRest = restingTop(900 - y);
  const steps = (newRest - 352) / 12;
  for (const left of [288 - 6 * steps, 528 + 6 * steps]) {
    const box = devicePixels({ left, top: y + newRest, ...garbageSize });
    assert.ok(Object.keys(image.colours(box)).length > 30, `garbage at ${left},${y + newRest}`);
  }
  assert.equal(y + newRest + garbageSize.height > 900 - 12, true, 'at the bottom edge');
  // Below the grade row, where nothing rests now, there is only background.
  assert.ok(image.all(devicePixels({ left: 180, top: y + 610, width: 60, height: 10 }), colours.paleCyan));
  // The page stays pale cyan to the new bottom edge.
  assert.equal(image.at(5, 899), colours.paleCyan);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
