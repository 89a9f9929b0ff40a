// The page on the hosts and links players meet: a strict content security policy, a sandboxed
// frame as game portals embed games, a file: address, each loaded with nothing in the console that a
// host's reports would receive; a slow link, a picture that fails to load; and what the page says
// when a host refuses part of it.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { centre, colours, devicePixels, devil, garbageSize, holes, message } from './design.mjs';
import { clickHole, newGame, pageWithKnownTrap, serveSite, setUp, shot, showsTrap, siteDir } from './harness.mjs';
import { decodePng, differingPixels, visiblyDifferentPixels } from './png.mjs';

const strictPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
let env;
before(async () => (env = await setUp()));
after(() => env.close());

// The start screen drawn in full at the given offset, and a click there repairs a hole.
async function playsAt(page, image, offset = { x: 0, y: 0 }) {
  const at = (box) => ({ left: box.left + offset.x, top: box.top + offset.y, width: box.width, height: box.height });
  assert.equal(image.at(offset.x + 300, offset.y + 200), colours.blue, 'the panel');
  assert.ok(image.count(devicePixels(at(message)), colours.red) > 500, 'the message in its face');
  assert.ok(Object.keys(image.colours(devicePixels(at(devil)))).length > 20, 'the devil');
  const hole = holes[0];
  const { x, y } = centre(at(hole));
  await page.mouse.click(x, y);
  const after = await shot(page);
  // Repaired, or the trap (one game in twenty).
  assert.ok(after.all(devicePixels(at(hole), 1, 1), colours.blue) || showsTrap(after, 1, offset), 'the click played');
}

// Plays holes in order until the trap springs (the first hole is then disabled), and waits for the
// grade row, whose line names the grade in words of its own; in the frame given, or the page. A
// player's clicks, at each hole's place.
async function springTrap(page, frame = page) {
  // The holes disabled, or gone with the panel once the garbage has flown out.
  const sprung = () => frame.evaluate(() => document.querySelector('.hole')?.getAttribute('aria-disabled') !== 'false');
  for (let hole = 0; hole < 20 && !(await sprung()); hole++) {
    const box = await frame.locator('.hole').nth(hole).boundingBox({ timeout: 5000 });
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  }
  await frame.locator('#grade').waitFor({ state: 'attached' });
  await frame.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// What the page and its frames write to the console as errors or warnings, and what they throw:
// on a host that works, a load says nothing there (nothing tried that the host refuses).
function watchConsole(page) {
  const said = [];
  page.on('console', (message) => ['error', 'warning'].includes(message.type()) && said.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => said.push(`thrown: ${error}`));
  return said;
}

async function withServer(options, fn) {
  const server = await serveSite(siteDir, options);
  try {
    return await fn(server.url);
  } finally {
    server.close();
  }
}

// The language the page's own start screen was shown in, kept on the document's root by its script.
const startLanguageOf = (frame) => frame.evaluate(() => /\bstart-in-(\S+)/.exec(document.documentElement.className)?.[1] ?? 'ja');

for (const language of ['ja', 'en']) {
  test(`under a strict content security policy the page plays, and nothing is refused (${language})`, async () => {
    await withServer(['--policy'], async (url) => {
      const page = await env.browser.newPage({ viewport: { width: 895, height: 677 }, locale: language });
      const said = watchConsole(page);
      const refused = [];
      await page.exposeFunction('reportRefusal', (what) => refused.push(what));
      await page.addInitScript(() =>
        document.addEventListener('securitypolicyviolation', (event) => window.reportRefusal(`${event.effectiveDirective} ${event.blockedURI}`)),
      );
      const response = await page.goto(url);
      assert.equal(response.headers()['content-security-policy'], strictPolicy);
      await page.locator('#game').waitFor();
      await page.locator('.hole').first().waitFor({ state: 'attached' });
      await playsAt(page, await shot(page));
      // The pictures and the offline copy that follow the first frame are in too.
      await page.evaluate(async () => (await navigator.serviceWorker.ready).active);
      assert.deepEqual(refused, []);
      assert.deepEqual(said, []);
      // The start screen's words in the player's language too, in the faces the policy lets in.
      assert.equal(await startLanguageOf(page), language);
      await page.close();
    });
  });
}

test('where a host refuses a part, the page names it', async () => {
  const cases = {
    "WebAssembly (default-src 'self' alone)": {
      policy: "default-src 'self'",
      said: 'このページを載せたサイトの設定が WebAssembly を止めているため、ゲームを始められません。',
    },
  };
  for (const [name, { policy, said }] of Object.entries(cases)) {
    await withServer([`--policy=${policy}`], async (url) => {
      const page = await env.browser.newPage({ viewport: { width: 895, height: 677 } });
      await page.goto(url);
      await page.getByRole('alert').waitFor();
      assert.equal(await page.getByRole('alert').textContent(), said, name);
      assert.ok(await page.locator('#loading').isHidden(), name);
      await page.close();
    });
  }

  // A refused script cannot speak for itself: after a while the loading state says what may hold
  // it back. Its animations are run faster here, so the wait is short.
  await withServer(["--policy=default-src 'self'; script-src 'none'"], async (url) => {
    const page = await env.browser.newPage({ viewport: { width: 895, height: 677 } });
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Animation.enable');
    await cdp.send('Animation.setPlaybackRate', { playbackRate: 20 });
    await page.goto(url);
    // The loading line is drawn, its words its name for a screen reader.
    assert.ok(await page.getByRole('status').getByRole('img', { name: 'ゲームを読み込んでいます…' }).isVisible());
    await page.locator('#stalled').waitFor({ state: 'visible', timeout: 10_000 });
    assert.match(await page.locator('#stalled').textContent(), /スクリプト（JavaScript）を止めています/);
    await page.close();
  });
  // Where the script runs, that line never shows, however long the game takes to load.
  const page = await env.browser.newPage({ viewport: { width: 895, height: 677 } });
  await page.goto(env.url);
  await page.locator('#game').waitFor();
  assert.equal(await page.locator('#stalled').count(), 0);
  await page.close();
});

// Where the faces come in a script, the start screen stays in Japanese whatever the player's
// language: its other languages' words are set in the cuts the page may not fetch there.
for (const language of ['ja', 'en']) {
  test(`in a frame sandboxed with allow-scripts only, as portals embed games, the game plays (${language})`, async () => {
    const page = await env.browser.newPage({ viewport: { width: 1000, height: 800 }, locale: language });
    await page.goto(`${env.url}home/`);
    const said = watchConsole(page);
    const asked = [];
    page.on('request', (request) => asked.push(request.url()));
    const laterPictures = page.waitForEvent('requestfinished', (request) => request.url().endsWith('/victory.svg'));
    await page.setContent(`<iframe sandbox="allow-scripts" src="${env.url}" width="895" height="677" style="border:0;position:absolute;left:40px;top:30px"></iframe>`);
    const frame = page.frames()[1];
    await frame.locator('#game').waitFor();
    await frame.locator('.hole').first().waitFor({ state: 'attached' });
    assert.equal(await frame.evaluate(() => origin), 'null', 'an opaque origin');
    await playsAt(page, await shot(page), { x: 40, y: 30 });
    await laterPictures;
    // The lines a screen reader reads once the trap has sprung hold characters the cut faces lack.
    await springTrap(page, frame);
    // The faces came in their script: no font file was even asked for.
    assert.deepEqual(asked.filter((address) => address.endsWith('.woff2')), []);
    assert.deepEqual(said, []);
    assert.equal(await frame.evaluate(() => document.documentElement.lang), language);
    assert.equal(await startLanguageOf(frame), 'ja');
    await page.close();
  });

  test(`from a file: address the game plays (${language})`, async () => {
    const page = await env.browser.newPage({ viewport: { width: 895, height: 677 }, locale: language });
    const said = watchConsole(page);
    const laterPictures = page.waitForEvent('requestfinished', (request) => request.url().endsWith('/victory.svg'));
    await page.goto(`file://${path.resolve(siteDir, 'index.html')}`);
    await page.locator('#game').waitFor();
    await page.locator('.hole').first().waitFor({ state: 'attached' });
    await playsAt(page, await shot(page));
    await laterPictures;
    await springTrap(page);
    assert.deepEqual(said, []);
    assert.equal(await page.evaluate(() => document.documentElement.lang), language);
    assert.equal(await startLanguageOf(page), 'ja');
    await page.close();
  });
}

test('on a slow link (50 KiB/s, 400 ms) the page says within a second, in its colours, that the game is loading, and then shows that line or the whole start screen until the game takes over', async (t) => {
  const page = await env.browser.newPage({ viewport: { width: 895, height: 677 } });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 400, downloadThroughput: 50 * 1024, uploadThroughput: 50 * 1024 });
  const start = Date.now();
  await page.goto(env.url, { waitUntil: 'commit' });
  await new Promise((resolve) => setTimeout(resolve, Math.max(0, start + 1000 - Date.now())));
  // What a player sees from the first second until the game's own frame is there.
  const seen = [];
  const handedOver = () => page.evaluate(() => !document.getElementById('start-screen') && document.getElementById('game')?.hidden === false);
  for (;;) {
    const over = await handedOver();
    seen.push({ at: Date.now() - start, png: await page.screenshot({ timeout: 5000 }) });
    if (over) break;
    if (seen.length === 1) {
      assert.equal(await page.getByRole('status').textContent().then((text) => text.includes('ゲームを読み込んでいます…')), true);
      assert.ok(await page.locator('#game').isHidden());
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  // The browser's own account of when the words were first painted.
  const painted = await page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0]?.startTime);
  // Should it come late, when the page and its style sheet had come tell the link's part
  // from the page's.
  const came = await page.evaluate(() => ({
    page: Math.round(performance.getEntriesByType('navigation')[0].responseEnd),
    sheet: Math.round(performance.getEntriesByType('resource').find((entry) => entry.name.endsWith('/page.css'))?.responseEnd),
  }));
  assert.ok(painted > 0 && painted <= 1000, `first painted at ${painted} ms (the page whole at ${came.page} ms, its style sheet at ${came.sheet} ms)`);
  await page.waitForTimeout(300);
  const game = await shot(page);
  const kinds = seen.map(({ at, png }) => {
    const image = decodePng(png);
    const dark = Object.entries(image.colours([0, 0, 600, 60]))
      .filter(([colour]) => parseInt(colour.slice(1, 3), 16) < 96 && parseInt(colour.slice(3, 5), 16) < 96)
      .reduce((sum, [, count]) => sum + count, 0);
    if (dark > 300 && image.all([0, 60, image.width, image.height], colours.paleCyan)) return 'loading line';
    // The start screen as the game draws it.
    const differing = visiblyDifferentPixels(image, game).length;
    if (differing < 0.01 * image.width * image.height) return 'start screen';
    return `something else at ${at} ms (${dark} dark pixels under the line, ${differing} pixels unlike the game's)`;
  });
  t.diagnostic(seen.map(({ at }, i) => `${at} ms: ${kinds[i]}`).filter((line, i) => i === 0 || kinds[i] !== kinds[i - 1]).join('; '));
  assert.deepEqual(kinds.filter((kind) => kind !== 'loading line' && kind !== 'start screen'), []);
  await page.close();
});

test('a page whose style sheet comes before its start screen shows its loading line, where it stood before the sheet, never a blank screen or half a frame, until the viewport\'s frame has come whole', async () => {
  // The page served in two pieces, the second when the test says so; everything else as the site
  // serves it, from the same address.
  const page0 = readFileSync(path.join(siteDir, 'index.html'));
  const site = await serveSite();
  let release;
  let cut;
  const server = http.createServer(async (request, response) => {
    if (request.url !== '/') {
      const passed = await fetch(new URL(request.url.slice(1), site.url));
      response.writeHead(passed.status, { 'content-type': passed.headers.get('content-type') });
      response.end(Buffer.from(await passed.arrayBuffer()));
      return;
    }
    response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
    response.write(page0.subarray(0, cut));
    release = () => response.end(page0.subarray(cut));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  // The viewport, where the first piece ends, and what shows until the rest has come: a frame is
  // read whole once the start tag of the element after it is.
  const frameTag = (name) => new RegExp(`<svg class="start-frame" id="start-${name}"[^>]*>`);
  const cases = [
    [[895, 677], /(?=<svg class="start-frame")/, 'the loading line'],
    [[895, 677], /(?=<foreignObject)/, 'the loading line'],
    [[895, 677], frameTag('portrait'), 'the start screen'],
    [[390, 844], frameTag('portrait'), 'the loading line'],
    [[390, 844], frameTag('landscape'), 'the start screen'],
    [[844, 390], frameTag('landscape'), 'the loading line'],
    [[844, 390], /(?=<i id="start-screen-end")/, 'the loading line'],
    [[844, 390], /<i id="start-screen-end"[^>]*>/, 'the start screen'],
  ];
  try {
    for (const [[width, height], cutAt, expected] of cases) {
      const found = cutAt.exec(page0.toString('latin1'));
      assert.ok(found, String(cutAt));
      cut = found.index + found[0].length;
      const name = `${width} x ${height}, the page cut at ${cutAt}`;
      const page = await env.browser.newPage({ viewport: { width, height } });
      await page.route(/\/js\/game\.js$/, () => {}); // the start screen stays the page's
      // The style sheet held until the line has been shown without it.
      let sheetHeld;
      const unstyled = new Promise((resolve) => (sheetHeld = resolve));
      await page.route(/\/page\.css$/, async (route) => {
        await unstyled;
        await route.continue();
      });
      await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'commit' });
      await page.waitForSelector('#loading svg');
      await page.evaluate(nextFrame);
      const line = [0, 0, Math.min(600, width), 60];
      const withoutSheet = await shot(page);
      sheetHeld();
      await page.waitForFunction(() => document.querySelector('link[rel=stylesheet]')?.sheet);
      await page.evaluate(nextFrame);
      const before = await shot(page);
      release();
      await page.waitForFunction(() => document.getElementById('start-screen-end'));
      await page.evaluate(nextFrame);
      const whole = await shot(page);
      assert.ok(whole.count([0, 0, width, height], colours.blue) > 10000, `the start screen's panel once the page is read whole, ${name}`);
      if (expected === 'the loading line') {
        assert.ok(before.count(line, '#000000') > 50, `the loading line, ${name}`);
        // Where it was before the sheet came: it does not jump as the sheet arrives.
        assert.equal(differingPixels(withoutSheet.crop(line), before.crop(line)), 0, `the line kept its place, ${name}`);
        assert.ok(before.all([0, 60, width, height], colours.paleCyan), `nothing else, ${name}`);
      } else {
        assert.equal(differingPixels(before, whole), 0, `the frame whole, ${name}`);
      }
      await page.close();
    }
  } finally {
    server.closeAllConnections();
    server.close();
    site.close();
  }
});

test('a picture that fails to load is fetched again and drawn; nothing is thrown', async () => {
  let refusals = 2;
  const { page, trap } = await pageWithKnownTrap(env, {}, (context) =>
    context.route('**/pictures/garbage.svg', (route) => (refusals-- > 0 ? route.abort() : route.continue())),
  );
  await clickHole(page, trap);
  // The fly-out and the picture's retries run on the page's clock.
  await page.clock.runFor(5000);
  const image = await shot(page);
  const rest = devicePixels({ left: 192, top: 100, width: garbageSize.width, height: 13 });
  assert.ok(Object.keys(image.colours(rest)).length > 10, 'the garbage drawn where it rests');
  assert.ok(refusals < 0, 'fetched again after two failures');
  assert.deepEqual(page.errors, []);
  await newGame(page);
  await page.context().close();
});
