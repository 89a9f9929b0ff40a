// The game as an installed app in Chromium: installable with no errors, a reload offline plays, and
// a new build takes over on a later visit without a page ever mixing two builds.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { colours, devicePixels, holes } from './design.mjs';
import { clickHole, serveSite, shot, siteDir, waitForGame } from './harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const scratch = mkdtempSync(path.join(os.tmpdir(), 'tidora-offline-'));
const site = path.join(scratch, 'site');
cpSync(siteDir, site, { recursive: true });
let server;
before(async () => (server = await serveSite(site)));
after(() => {
  server.close();
  rmSync(scratch, { recursive: true, force: true });
});

// A browser with a profile on disk, as a player's is.
async function persistentBrowser(name) {
  return chromium.launchPersistentContext(path.join(scratch, name), {
    executablePath: process.env.TIDORA_CHROMIUM || '/usr/bin/chromium',
    viewport: { width: 895, height: 677 },
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--font-render-hinting=none'],
  });
}

// Until an asynchronous condition holds in the page (waitForFunction takes a promise for true).
async function until(page, condition) {
  while (!(await page.evaluate(condition))) await new Promise((resolve) => setTimeout(resolve, 50));
}

// Until the service worker of this visit's scope is active and its build's cache is full.
async function offlineCopyReady(page) {
  await until(page, async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated');
  return page.evaluate(async () => {
    const names = (await caches.keys()).filter((name) => name.startsWith('tidora-'));
    const kept = names.length === 1 ? (await (await caches.open(names[0])).keys()).map((request) => new URL(request.url).pathname) : [];
    return { names, kept };
  });
}

// What a file of the site says, as this page gets it (through its service worker, if any).
const fileText = (page, file) => page.evaluate(async (file) => (await fetch(file)).text(), file);

test('installable with no errors; the whole site is kept; a reload offline plays a game', async (t) => {
  const context = await persistentBrowser('player');
  // A failed check still closes the browser, which would otherwise keep the test run alive.
  t.after(() => context.close());
  const page = context.pages()[0] ?? (await context.newPage());
  await page.goto(server.url);
  await waitForGame(page);
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.display, 'standalone');
  assert.equal(parsed.start_url, './');
  assert.deepEqual(parsed.icons.map((icon) => `${icon.sizes} ${icon.purpose}`), ['192x192 any', '512x512 any', '512x512 maskable']);

  const { names, kept } = await offlineCopyReady(page);
  assert.equal(names.length, 1);
  for (const file of ['/index.html', '/page.css', '/js/game.js', '/fonts/tidora-pop.woff2', '/fonts/tidora-gothic.woff2', '/pictures/garbage.svg', '/pictures/victory.svg', '/pictures/devil-beaten.svg', '/home/index.html', '/icons/icon-512.png']) {
    assert.ok(kept.includes(file), `${file} kept`);
  }

  await context.setOffline(true);
  await page.reload();
  await waitForGame(page);
  const image = await shot(page);
  assert.equal(image.at(300, 200), colours.blue);
  await clickHole(page, 0);
  const after = await shot(page);
  const played = after.all(devicePixels(holes[0], 1, 1), colours.blue) || after.at(275, 196) === colours.red;
  assert.ok(played, 'a click offline plays');
});

test('a new build installs beside the old and takes over on a later visit; no page mixes the two', async (t) => {
  const context = await persistentBrowser('returning');
  t.after(() => context.close());
  let page = await context.newPage();
  await page.goto(server.url);
  await waitForGame(page);
  const first = await offlineCopyReady(page);
  const oldSheet = await fileText(page, 'page.css');

  // The host gets a new build: a changed style sheet, and the service worker written for it.
  appendFileSync(path.join(site, 'page.css'), '/* a later build */\n');
  execFileSync('/usr/bin/python3', [path.join(root, 'src', 'web', 'write_service_worker.py'), site]);

  // This visit is still the old build throughout, while the new one installs beside it.
  // The browser's own check for a new build (it runs it on visits, at its own pace) asked now.
  await page.reload();
  await waitForGame(page);
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  await until(page, async () => Boolean((await navigator.serviceWorker.getRegistration())?.waiting));
  assert.equal(await fileText(page, 'page.css'), oldSheet, 'the page keeps the build it started with');

  // Once no page of the old build is open, a later visit is the new build, whole. The old build's
  // worker hands over once the browser has seen its last page go, which may take it a moment: a
  // visit before that is still the old build (its style sheet the old one, as checked above).
  await page.close();
  const deadline = Date.now() + 15000;
  let second;
  for (;;) {
    page = await context.newPage();
    await page.goto(server.url);
    await waitForGame(page);
    const sheet = await fileText(page, 'page.css');
    if (sheet !== oldSheet) {
      second = await offlineCopyReady(page);
      assert.match(sheet, /a later build/);
      break;
    }
    assert.ok(Date.now() < deadline, 'the new build never took over');
    await page.close();
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
  assert.notDeepEqual(second.names, first.names);
  assert.equal(second.names.length, 1, 'the old build is gone');
});
