// The command buttons: the home page in a new tab of its own, and おわり ending the game.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { colours } from './design.mjs';
import { differingPixels } from './png.mjs';
import {
  clickHole,
  newGame,
  openPage,
  pageWithKnownTrap,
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

test('a blocked pop-up changes nothing in the game', async () => {
  const context = await env.browser.newContext({ viewport: { width: 895, height: 677 } });
  await context.addInitScript(() => {
    window.open = () => null; // what a pop-up blocker answers
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.goto(env.url);
  await waitForGame(page);
  const before = await shot(page);
  await page.getByRole('button', { name: 'HP', exact: true }).click();
  await page.getByRole('button', { name: 'もう一度', exact: true }).focus();
  assert.equal(differingPixels(await shot(page), before), 0);
  assert.equal(context.pages().length, 1);
  assert.deepEqual(errors, []);
  await context.close();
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
  await Promise.all([game.waitForEvent('close'), game.getByRole('button', { name: 'おわり', exact: true }).click()]);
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
