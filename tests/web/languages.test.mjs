// The page in the player's language: chosen from the browser's languages or ?lang= (kept for later
// visits), English where the player reads it, the design's Japanese otherwise; every text on the
// canvas, on the buttons, in the screen-reader layer and in the page's own lines.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { colours, devicePixels, message, panel } from './design.mjs';
import { clickHole, pageWithKnownTrap, serveSite, servePageModules, setUp, shot, shownCaptions, siteDir, waitForGame } from './harness.mjs';

let env;
before(async () => (env = await setUp()));
after(() => env.close());

// A page in a context of its own; languages, when given, stand for the browser's whole list
// (a context's locale gives one language only).
async function openIn(locale, { address = env.url, languages, prepare } = {}) {
  const context = await env.browser.newContext({ locale, viewport: { width: 895, height: 677 } });
  if (languages) {
    await context.addInitScript((list) => Object.defineProperty(Navigator.prototype, 'languages', { get: () => list }), languages);
  }
  if (prepare) await context.addInitScript(prepare);
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error));
  await page.goto(address);
  await waitForGame(page);
  return page;
}

// What a player reads and hears of the start screen: the document's language, the buttons, the
// message line as the screen-reader layer has it; and the language the page's own start screen
// was shown in before the game ran (its script's choice, kept on the document's root).
async function seen(page) {
  return page.evaluate(() => ({
    start: /\bstart-in-(\S+)/.exec(document.documentElement.className)?.[1] ?? 'ja',
    lang: document.documentElement.lang,
    buttons: [...document.querySelectorAll('#commands button')].map((button) => button.textContent),
    message: document.getElementById('message')?.textContent.slice(0, 8),
  }));
}

const japaneseText = /[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]/;
const english = { start: 'en', lang: 'en', buttons: ['Again', 'Quit', 'Home'], message: 'Fix the ' };
const japanese = { start: 'ja', lang: 'ja', buttons: ['もう一度', 'おわり', 'HP'], message: 'ごみが飛散しない' };

test("the first of the browser's languages the game has, else Japanese", async () => {
  const cases = [
    ['en-US', undefined, english],
    ['en-GB', undefined, english],
    ['ja-JP', undefined, japanese],
    ['de-DE', undefined, japanese],
    ['de-DE', ['de-DE', 'de', 'en-US', 'en'], english],
    ['fr-FR', ['fr-FR', 'ja', 'en'], japanese],
    ['pt-BR', ['pt-BR', 'zh-Hant-TW'], japanese],
  ];
  for (const [locale, languages, expected] of cases) {
    const page = await openIn(locale, { languages });
    assert.deepEqual(await seen(page), expected, `${locale} ${languages ?? ''}`);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test("the page's own rule for its lines, before the engine answers, is the engine's", async () => {
  const page = await openIn('ja-JP');
  await servePageModules(page.context());
  const disagreements = await page.evaluate(async () => {
    const { pageLanguageOf } = await import('./js/page_language.js');
    const { startEngine } = await import('./js/page_engine.js');
    const { Game } = await startEngine();
    const game = new Game({});
    const lists = [
      ['en'], ['en-US'], ['EN-gb'], ['en_US'], ['ja'], ['ja-JP'], ['de-DE'], ['de', 'en'], ['fr', 'ja', 'en'],
      ['zh-Hant-TW'], ['sr-Latn-RS'], ['es-419'], ['C'], [''], [], ['x-klingon', 'en-Latn-US'], ['i-default'],
    ];
    return lists
      .map((list) => [list, pageLanguageOf(list), game.chooseLanguage(list)])
      .filter(([, page, engine]) => page !== engine);
  });
  assert.deepEqual(disagreements, []);
  await page.context().close();
});

test('?lang= chooses against the browser and is kept across a reload; an unknown value is ignored', async () => {
  const page = await openIn('en-US', { address: `${env.url}?lang=ja` });
  assert.deepEqual(await seen(page), japanese, '?lang=ja');
  await page.goto(env.url);
  await waitForGame(page);
  assert.deepEqual(await seen(page), japanese, 'kept for the next visit');
  await page.goto(`${env.url}?lang=en`);
  await waitForGame(page);
  assert.deepEqual(await seen(page), english, '?lang=en');
  await page.reload();
  await waitForGame(page);
  assert.deepEqual(await seen(page), english, 'kept across a reload');
  await page.context().close();

  for (const [locale, expected] of [['en-US', english], ['ja-JP', japanese]]) {
    const unknown = await openIn(locale, { address: `${env.url}?lang=xx` });
    assert.deepEqual(await seen(unknown), expected, `?lang=xx under ${locale}`);
    assert.equal(await unknown.evaluate(() => localStorage.length), 0, 'nothing kept');
    await unknown.context().close();
  }
});

test('a page whose storage the browser refuses still plays, in the language asked for', async () => {
  const refuse = () =>
    Object.defineProperty(window, 'localStorage', {
      get() {
        throw new DOMException('The storage is turned off', 'SecurityError');
      },
    });
  const asked = await openIn('en-US', { address: `${env.url}?lang=ja`, prepare: refuse });
  assert.deepEqual(await seen(asked), japanese);
  assert.deepEqual(asked.errors, []);
  await asked.context().close();
  const browsers = await openIn('en-US', { prepare: refuse });
  assert.deepEqual(await seen(browsers), english);
  assert.deepEqual(browsers.errors, []);
  await browsers.context().close();
});

describe('the English start screen', () => {
  let page;
  before(async () => (page = await openIn('en-US')));
  after(() => page.context().close());

  test('every caption fits its box, no ink cut at top or bottom', async () => {
    const captions = await shownCaptions(page, ['en-US']);
    assert.ok(captions.some((c) => c.caption === 'Trash Station'), 'the English captions');
    const inks = await page.evaluate(async (list) => {
      const { TextMetrics } = await import('./js/text_metrics.js');
      const text = new TextMetrics();
      return list.map(({ face, size, bold, lines }) => lines.map((line) => text.ink(line.text, face, size, bold)));
    }, captions);
    for (const [i, { caption, part, box, lines }] of captions.entries()) {
      assert.ok(lines.length >= 1 && lines.length <= (part === 'message' ? 2 : 1), `${caption}: ${lines.length} lines`);
      for (const [j, line] of lines.entries()) {
        const ink = inks[i][j];
        assert.ok(line.x + ink.left >= 0 && line.x + ink.right <= box.width, `${caption}: "${line.text}" inside the box's sides`);
        assert.ok(line.baseline + ink.top >= 0 && line.baseline + ink.bottom <= box.height, `${caption}: "${line.text}" inside its top and bottom`);
      }
    }
  });

  test('the captions are drawn in the faces cut for the translations: the message red, on two lines inside its box', async () => {
    const fonts = await page.evaluate(() => ['pop', 'gothic'].map((face) => document.fonts.check(`16px "tidora ${face} translated"`, 'Trash Station')));
    assert.deepEqual(fonts, [true, true]);
    const image = await shot(page);
    const [left, top, right, bottom] = devicePixels(message, 1);
    const middle = Math.round((top + bottom) / 2);
    // English letters reach below the line, so the two lines' ink may touch: each half has its own.
    assert.ok(image.count([left, top, right, middle], colours.red) > 500, 'the first line');
    assert.ok(image.count([left, middle, right, bottom], colours.red) > 500, 'the second line');
    const box = [left, top, right, bottom];
    assert.equal(image.count([0, 0, 895, panel.top], colours.red), image.count(box, colours.red), 'nothing of it outside its box');
  });

  test('screen readers hear it in English', async () => {
    for (let i = 1; i <= 20; i++) assert.equal(await page.getByRole('button', { name: `Hole ${i}`, exact: true }).count(), 1, `Hole ${i}`);
    assert.equal(await page.getByRole('img', { name: 'Scatter Devil', exact: true }).count(), 1);
    assert.equal(await page.getByRole('group', { name: 'Trash Station' }).count(), 1);
    for (const name of english.buttons) assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1, name);
    assert.doesNotMatch(await page.evaluate(() => document.body.innerText), japaneseText, 'no Japanese left on the page');
  });
});

test('a game won in English: what the screen reader is told', async () => {
  const { page, trap } = await pageWithKnownTrap(env, { locale: 'en-US' });
  for (let i = 0; i < 20; i++) if (i !== trap) await clickHole(page, i);
  const parts = await page.evaluate(() => ['message', 'taunt', 'grade'].map((id) => document.getElementById(id)?.textContent));
  assert.equal(parts[2], 'You scored V!', 'the grade row as one sentence around its letter');
  assert.equal(await page.locator('#announcer').textContent(), parts.join(' '), 'the texts that changed, in reading order');
  assert.doesNotMatch(parts.join(' '), japaneseText);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a language the player chooses mid-game shows from the next window; the game under way keeps its texts', async () => {
  const page = await openIn('en-US', { languages: ['en-US'] });
  await page.evaluate(() => {
    Object.defineProperty(Navigator.prototype, 'languages', { get: () => ['ja-JP'] });
    window.dispatchEvent(new Event('languagechange'));
  });
  assert.deepEqual((await seen(page)).buttons, english.buttons, 'the window shown keeps its texts');
  await page.getByRole('button', { name: 'Again', exact: true }).click();
  assert.deepEqual(await seen(page), { ...japanese, start: 'en' }, 'the next window is in the new language');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("the page's own lines in English: the ended page, and what keeps the game from starting", async () => {
  const page = await openIn('en-US');
  await page.getByRole('button', { name: 'Quit', exact: true }).click();
  await page.locator('#ended').waitFor();
  assert.equal(await page.locator('#ended-line').textContent(), 'The game has ended.');
  assert.equal(await page.locator('#restart').textContent(), 'Again');
  const family = await page.locator('#ended-line').evaluate((line) => getComputedStyle(line).fontFamily);
  assert.match(family, /^"tidora gothic translated", "tidora gothic"$/);
  await page.getByRole('button', { name: 'Again', exact: true }).click();
  await waitForGame(page);
  assert.deepEqual(await seen(page), english);
  await page.context().close();

  const refusing = await serveSite(siteDir, ["--policy=default-src 'self'"]);
  const context = await env.browser.newContext({ locale: 'en-US' });
  const refused = await context.newPage();
  await refused.goto(refusing.url);
  await refused.getByRole('alert').waitFor();
  assert.equal(await refused.getByRole('alert').textContent(), 'The site serving this page blocks WebAssembly in its settings, so the game cannot start.');
  assert.equal(await refused.evaluate(() => document.documentElement.lang), 'en');
  await context.close();
  refusing.close();
});
