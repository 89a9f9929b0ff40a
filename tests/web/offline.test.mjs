// The game as an installed app in Chromium: installable with no errors, a reload offline plays, a
// new build takes over on a later visit without a page ever mixing two builds, a copy deleted under
// an open page fills itself again, and a copy that cannot be kept whole is not kept at all.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { colours, devicePixels, holes } from './design.mjs';
import { clickHole, serveSite, showsTrap, shot, siteDir, waitForGame } from './harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
// A catalogue's translation of a text: the msgstr after its msgid, the quoted pieces joined.
function translationOf(text, catalogue) {
  const pieces = (entry) => [...entry.matchAll(/"((?:[^"\\]|\\.)*)"/g)].map((m) => JSON.parse(`"${m[1]}"`)).join('');
  const entry = catalogue.split(/\n\n/).find((block) => pieces(block.match(/^msgid ((?:".*"\n?)+)/m)?.[1] ?? '') === text);
  assert.ok(entry, `${text} in the catalogue`);
  return pieces(entry.match(/^msgstr ((?:".*"\n?)+)/m)[1]);
}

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

// Until an asynchronous condition holds in the page (waitForFunction takes a promise for true), for
// 30 s at most.
async function until(page, condition, argument) {
  const deadline = Date.now() + 30_000;
  while (!(await page.evaluate(condition, argument))) {
    if (Date.now() > deadline) throw new Error(`never came true: ${condition}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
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

// Until this build's cache holds every one of the files.
async function copyHolds(page, count) {
  await until(page, async (count) => {
    const names = (await caches.keys()).filter((name) => name.startsWith('tidora-'));
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length === count;
  }, count);
}

// The site's caches, with what each holds.
const cachesHeld = (page) =>
  page.evaluate(async () => Promise.all((await caches.keys()).map(async (name) => [name, (await (await caches.open(name)).keys()).length])));

// A reload with the network gone still plays: the start screen, and a click on a hole.
async function playsOffline(context, page) {
  await context.setOffline(true);
  await page.reload();
  await waitForGame(page);
  const image = await shot(page);
  assert.equal(image.at(300, 200), colours.blue);
  await clickHole(page, 0);
  const after = await shot(page);
  // Repaired, or the trap (one game in twenty).
  const played = after.all(devicePixels(holes[0], 1, 1), colours.blue) || showsTrap(after);
  assert.ok(played, 'a click offline plays');
  await context.setOffline(false);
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
  // The description in the manifest's Japanese, and each translation from its catalogue.
  const japanese = 'ばらまきデビルの罠をよけて、ごみステーションの穴を修理するパズルゲーム。';
  assert.equal(parsed.lang, 'ja');
  assert.equal(parsed.description, japanese);
  assert.deepEqual(parsed.description_localized, { en: translationOf(japanese, readFileSync(path.join(root, 'po', 'en.po'), 'utf8')) });

  const { names, kept } = await offlineCopyReady(page);
  assert.equal(names.length, 1);
  for (const file of ['/index.html', '/page.css', '/js/game.js', '/fonts/tidora-pop.woff2', '/fonts/tidora-gothic.woff2', '/pictures/garbage.svg', '/pictures/victory.svg', '/pictures/devil-beaten.svg', '/home/index.html', '/icons/icon-512.png']) {
    assert.ok(kept.includes(file), `${file} kept`);
  }

  await playsOffline(context, page);
});

test('the site\'s caches deleted while a page is open: the next visit fills the copy again, and offline play comes back', async (t) => {
  const context = await persistentBrowser('deleting');
  t.after(() => context.close());
  const page = context.pages()[0] ?? (await context.newPage());
  await page.goto(server.url);
  await waitForGame(page);
  const { kept } = await offlineCopyReady(page);
  await page.evaluate(async () => Promise.all((await caches.keys()).map((name) => caches.delete(name))));
  assert.deepEqual(await cachesHeld(page), []);

  await page.reload();
  await waitForGame(page);
  await copyHolds(page, kept.length);
  await playsOffline(context, page);
});

test('an offline copy that cannot be kept whole leaves no cache behind, and a later visit keeps it whole', async (t) => {
  const cases = {
    'a file that no longer matches its digest': {
      breakIt: (folder) => appendFileSync(path.join(folder, 'pictures', 'victory.svg'), '<!-- changed after the build -->\n'),
      mendIt: (folder) => cpSync(path.join(siteDir, 'pictures', 'victory.svg'), path.join(folder, 'pictures', 'victory.svg')),
    },
    'a storage quota too small for the site': {
      prepare: async (context, page, url) => {
        const cdp = await context.newCDPSession(page);
        await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(url).origin, quotaSize: 100_000 });
        return async () => cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(url).origin });
      },
    },
  };
  for (const [name, { breakIt, mendIt, prepare }] of Object.entries(cases)) {
    const folder = path.join(scratch, name.replace(/\W+/g, '-'));
    cpSync(siteDir, folder, { recursive: true });
    breakIt?.(folder);
    const host = await serveSite(folder);
    const context = await persistentBrowser(`${name.replace(/\W+/g, '-')}-player`);
    t.after(async () => {
      await context.close();
      host.close();
    });
    const page = context.pages()[0] ?? (await context.newPage());
    const lift = await prepare?.(context, page, host.url);
    await page.goto(host.url);
    await waitForGame(page);
    // The page's own registration, joined: its worker installs, and fails.
    const state = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' });
      const worker = registration.installing ?? registration.waiting ?? registration.active;
      while (!['redundant', 'activated'].includes(worker.state)) await new Promise((resolve) => worker.addEventListener('statechange', resolve, { once: true }));
      return worker.state;
    });
    assert.equal(state, 'redundant', `${name}: the install failed`);
    assert.deepEqual(await cachesHeld(page), [], `${name}: nothing partial kept`);

    // Once the host serves the build whole again, or there is room, a later visit keeps it all.
    mendIt?.(folder);
    await lift?.();
    await page.reload();
    await waitForGame(page);
    const { names, kept } = await offlineCopyReady(page);
    assert.equal(names.length, 1, name);
    await copyHolds(page, kept.length);
    assert.ok(kept.includes('/pictures/victory.svg'), name);
  }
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
