// The command buttons: the home page in a new tab of its own, and おわり ending the game.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { colours, holes } from './design.mjs';
import { differingPixels } from './png.mjs';
import {
  clickHole,
  newGame,
  openPage,
  pageWithKnownTrap,
  panelFlashColour,
  runningIntervals,
  serveSite,
  setUp,
  shot,
  siteDir,
  waitForGame,
} from './harness.mjs';

let env;
before(async () => (env = await setUp()));
after(() => env.close());

test('HP opens the site\'s own home page in a new tab that cannot reach back to the game, wherever the site is', async () => {
  const parent = await serveSite(path.dirname(siteDir));
  const sites = { 'at the root of a host': env.url, 'under a path': `${parent.url}${path.basename(siteDir)}/` };
  for (const [where, url] of Object.entries(sites)) {
    const page = await openPage({ ...env, url });
    const responses = [];
    page.context().on('response', (response) => responses.push(response));
    const before = await shot(page);
    const [tab] = await Promise.all([
      page.context().waitForEvent('page'),
      page.getByRole('button', { name: 'HP', exact: true }).click(),
    ]);
    await tab.waitForLoadState();
    assert.equal(tab.url(), `${url}home/index.html`, where);
    assert.equal(responses.find((response) => response.url() === tab.url())?.status(), 200, where);
    assert.match(await tab.title(), /tidora/, where);
    assert.equal(await tab.evaluate(() => window.opener), null, where);
    assert.equal(page.context().pages().length, 2, where);
    // The game is as it was, with the focus on HP.
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'HP', where);
    await page.getByRole('button', { name: 'もう一度', exact: true }).focus();
    assert.equal(differingPixels(await shot(page), before), 0, where);
    assert.deepEqual(page.errors, [], where);
    await page.context().close();
  }
  parent.close();
});

// A page whose pop-ups answer as a blocker does (null), or open a stand-in tab, counted.
async function pageWithPopUps(env, blocked) {
  const context = await env.browser.newContext({ viewport: { width: 895, height: 677 } });
  await context.addInitScript((blocked) => {
    window.opened = 0;
    window.open = () => (window.opened++, blocked ? null : {}); // what a pop-up blocker answers: null
  }, blocked);
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error));
  const start = new Date();
  await page.clock.install({ time: start });
  await page.goto(env.url);
  await waitForGame(page);
  // Time moves only when the test moves it.
  await page.clock.pauseAt(new Date(start.getTime() + 60_000));
  return page;
}

test('a blocked pop-up is told in one line along the bottom, over a game that goes on, for a few seconds', async () => {
  const page = await pageWithPopUps(env, true);
  const before = await shot(page);
  await page.getByRole('button', { name: 'HP', exact: true }).click();
  const line = page.getByRole('status').filter({ hasText: 'ホームページを開けませんでした。' });
  assert.ok(await line.isVisible());
  const box = await line.boundingBox();
  assert.deepEqual([box.x, box.y + box.height, box.width, box.height], [0, 677, 895, 32], 'along the bottom edge');
  assert.ok(await page.evaluate(() => document.fonts.check('bold 16px "tidora gothic"', 'ホームページを開けませんでした。')));
  await page.getByRole('button', { name: 'もう一度', exact: true }).focus();
  const shown = await shot(page);
  const band = [0, 677 - 32, 895, 677];
  assert.ok(shown.count(band, colours.yellow) > 895 * 32 * 0.6, 'a yellow band');
  assert.ok(shown.count(band, '#000000') > 40, 'with dark text');
  const above = (image) => ({ ...image, height: 677 - 32, pixels: image.pixels.subarray(0, (677 - 32) * 895 * image.channels) });
  assert.equal(differingPixels(above(shown), above(before)), 0, 'the game above it as it was');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'もう一度', 'the focus stays where it was');

  // The game goes on beneath it, and the line goes after a few seconds.
  await clickHole(page, 0);
  const played = await shot(page);
  const hole = holes[0];
  const answered = played.at(Math.round(hole.left + hole.width / 2), Math.round(hole.top + hole.height / 2)) === colours.blue || panelFlashColour(played) !== colours.blue;
  assert.ok(answered, 'the click on a hole was answered: repaired, or the trap sprang');
  await page.clock.runFor(4000);
  assert.ok(await line.isVisible(), 'still there after 4 s');
  await page.clock.runFor(1500);
  assert.equal(await line.count(), 0, 'gone after 5 s');
  assert.equal(await page.evaluate(() => window.opened), 1);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a burst of HP presses opens the home page once; a press after a pause opens it again', async () => {
  const page = await pageWithPopUps(env, false);
  await page.evaluate(() => {
    const hp = [...document.querySelectorAll('button')].find((button) => button.textContent === 'HP');
    for (let i = 0; i < 200; i++) hp.click();
  });
  assert.equal(await page.evaluate(() => window.opened), 1);
  await page.clock.runFor(500);
  await page.getByRole('button', { name: 'HP', exact: true }).click();
  assert.equal(await page.evaluate(() => window.opened), 1, 'half a second later: the same burst');
  await page.clock.runFor(1500);
  await page.getByRole('button', { name: 'HP', exact: true }).click();
  assert.equal(await page.evaluate(() => window.opened), 2, 'after a pause');
  assert.equal(await page.getByRole('status').filter({ hasText: 'ホームページ' }).count(), 0, 'nothing to tell');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('おわり in the middle of the trap: every timer stops, the play area goes, a new game starts from the empty page', async () => {
  const { page, trap } = await pageWithKnownTrap(env);
  await clickHole(page, trap);
  assert.equal(await runningIntervals(page), 3);
  await page.getByRole('button', { name: 'おわり', exact: true }).click();
  // The browser keeps a tab the player opened: the empty page stays with its one control.
  assert.equal(await runningIntervals(page), 0);
  assert.equal(await page.locator('#game').isVisible(), false);
  assert.equal(await page.getByRole('button', { name: /^穴/ }).count(), 0);
  const restart = page.locator('#restart');
  assert.ok(await restart.isVisible());
  assert.equal(await page.evaluate(() => document.activeElement.id), 'restart');
  // One line says what happened, beside the control, in the game's own face (no stand-in glyph).
  const line = page.getByText('ゲームを終了しました。', { exact: true });
  assert.ok(await line.isVisible());
  const [lineBox, restartBox] = [await line.boundingBox(), await restart.boundingBox()];
  assert.ok(lineBox.x + lineBox.width <= restartBox.x && Math.abs(lineBox.y + lineBox.height / 2 - (restartBox.y + restartBox.height / 2)) < 4, 'on one line with it');
  assert.ok(await page.evaluate(() => document.fonts.check('bold 16px "tidora gothic"', 'ゲームを終了しました。')));
  const empty = await shot(page);
  const counts = empty.colours([0, 60, empty.width, empty.height]);
  assert.deepEqual(Object.keys(counts), [colours.paleCyan], 'pale cyan below the control');
  await page.clock.runFor(2000);
  assert.deepEqual((await shot(page)).pixels, empty.pixels, 'nothing runs any more');

  await restart.click();
  await waitForGame(page);
  assert.equal(await restart.isVisible(), false);
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'もう一度');
  assert.equal(await page.getByRole('button', { name: /^穴/ }).count(), 20);
  const image = await shot(page);
  assert.equal(image.at(300, 200), colours.blue, 'a fresh panel');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('おわり closes a tab the game was opened in by a script', async () => {
  const context = await env.browser.newContext();
  const opener = await context.newPage();
  await opener.goto(`${env.url}pictures/icon.svg`);
  const [game] = await Promise.all([context.waitForEvent('page'), opener.evaluate((url) => window.open(url), env.url)]);
  await waitForGame(game);
  const closed = game.waitForEvent('close');
  // The tab may be gone before the click's own call has its answer: that error alone is the
  // click's success.
  const failed = await game.getByRole('button', { name: 'おわり', exact: true }).click().then(() => null, (error) => error);
  if (failed && !/closed/.test(failed.message)) throw failed;
  await closed;
  assert.ok(game.isClosed());
  await context.close();
});

test('もう一度 on the restart control is a fresh game too', async () => {
  const page = await openPage(env);
  const fresh = await shot(page);
  await page.getByRole('button', { name: 'おわり', exact: true }).click();
  await page.locator('#restart').click();
  await waitForGame(page);
  assert.equal(differingPixels(await shot(page), fresh), 0);
  await newGame(page);
  assert.equal(differingPixels(await shot(page), fresh), 0);
  await page.context().close();
});
