// The built site holds exactly what it uses: every file its pages (in each language), the offline
// copy and the fallbacks ask for is there, and nothing else is (no module the page's script was joined from); the
// offline copy keeps what the pages load where a worker serves them; and the whole stays within
// 200 KB gzipped.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { after, before, test } from 'node:test';
import { serveSite, launchBrowser, siteDir, waitForGame } from './harness.mjs';

let server;
let browser;
before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
  server.close();
});

const onDisk = readdirSync(siteDir, { recursive: true, withFileTypes: true })
  .filter((entry) => entry.isFile())
  .map((entry) => path.relative(siteDir, path.join(entry.parentPath ?? entry.path, entry.name)).split(path.sep).join('/'))
  .sort();
const read = (file) => readFileSync(path.join(siteDir, file), 'utf8');

// A site file's name from an address relative to the file that holds it; null for what lies
// elsewhere (another site, a place in the same page).
function siteFile(address, from = '') {
  if (/^[a-z]+:|^#|^\/\//i.test(address)) return null;
  const url = new URL(address, `http://site/${from}`);
  const file = decodeURIComponent(url.pathname.slice(1));
  return file === '' || file.endsWith('/') ? `${file}index.html` : file;
}

// The addresses a file names: a page's links and sources, a style sheet's urls, the manifest's
// start and icons.
function addressesIn(file) {
  const text = read(file);
  if (file.endsWith('.html')) return [...text.matchAll(/\s(?:href|src)="([^"]+)"/g)].map((m) => m[1]);
  if (file.endsWith('.css')) return [...text.matchAll(/url\("?([^")]+)"?\)/g)].map((m) => m[1]);
  if (file.endsWith('.webmanifest')) {
    const manifest = JSON.parse(text);
    return [manifest.start_url, ...manifest.icons.map((icon) => icon.src)];
  }
  return [];
}

// What the two pages name, and what that names in turn.
function namedByThePages() {
  const named = new Set();
  const visit = (file) => {
    if (named.has(file)) return;
    named.add(file);
    if (!onDisk.includes(file)) return;
    for (const address of addressesIn(file)) {
      const other = siteFile(address, file);
      if (other) visit(other);
    }
  };
  visit('index.html');
  visit('home/index.html');
  return named;
}

// The files the offline copy keeps, as its worker lists them.
function keptOffline() {
  const [, list] = read('sw.js').match(/^const files = (\{[\s\S]*?\n\});$/m);
  return Object.keys(JSON.parse(list)).sort();
}

// Every site file the pages of a context ask for, with the answer each got (what the offline
// copy's worker fetches to fill itself is not a page's asking).
function recordRequests(context) {
  const asked = new Map();
  const fileOf = (request) =>
    request.url().startsWith(server.url) && !request.serviceWorker() ? siteFile(request.url().slice(server.url.length)) : null;
  context.on('response', (response) => fileOf(response.request()) && asked.set(fileOf(response.request()), response.status()));
  context.on('requestfailed', (request) => fileOf(request) && asked.set(fileOf(request), 'failed'));
  return asked;
}

test('the site holds exactly the files its pages, the offline copy and the fallbacks load', async () => {
  // A player's visit: the game, the pictures after its first frame, the offline copy filled, and
  // the home page that HP opens.
  const context = await browser.newContext({ viewport: { width: 895, height: 677 } });
  const asked = recordRequests(context);
  const said = [];
  context.on('console', (message) => ['error', 'warning'].includes(message.type()) && said.push(message.text()));
  const page = await context.newPage();
  await page.goto(server.url);
  await waitForGame(page);
  const kept = keptOffline();
  await page.waitForFunction(async (count) => {
    const names = (await caches.keys()).filter((name) => name.startsWith('tidora-'));
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length === count;
  }, kept.length);
  await page.waitForFunction(() => ['devil-beaten', 'victory', 'garbage'].every((name) => performance.getEntriesByType('resource').some((r) => r.name.endsWith(`/${name}.svg`))));
  // The worker's own script, which the browser fetches for the page's registration.
  // (ready: the copy may be filled a moment before its worker is active.)
  const worker = await page.evaluate(async () => (await navigator.serviceWorker.ready).active.scriptURL);
  const [home] = await Promise.all([context.waitForEvent('page'), page.getByRole('button', { name: 'HP', exact: true }).click()]);
  await home.waitForLoadState('load');
  await context.close();

  // A player who reads English: the game's faces with their cuts for the translations, and the
  // English home page, which its HP opens.
  const english = await browser.newContext({ locale: 'en-US', viewport: { width: 895, height: 677 } });
  const askedInEnglish = recordRequests(english);
  english.on('console', (message) => ['error', 'warning'].includes(message.type()) && said.push(message.text()));
  const englishPage = await english.newPage();
  await englishPage.goto(server.url);
  await waitForGame(englishPage);
  const [englishHome] = await Promise.all([
    english.waitForEvent('page'),
    englishPage.getByRole('button', { name: 'Home', exact: true }).click(),
  ]);
  await englishHome.waitForLoadState('load');
  assert.equal(siteFile(englishHome.url().slice(server.url.length)), 'home/en/index.html');
  await english.close();
  assert.deepEqual(said, [], 'nothing said in the console');
  const loadedByAPlayer = new Set([...asked.keys(), ...askedInEnglish.keys(), siteFile(worker.slice(server.url.length))]);

  // The fallback of a page no worker serves: the faces in their script, in a sandboxed frame.
  const framing = await browser.newContext({ viewport: { width: 1000, height: 800 } });
  const askedFramed = recordRequests(framing);
  const outer = await framing.newPage();
  await outer.goto(`${server.url}home/`);
  await outer.setContent(`<iframe sandbox="allow-scripts" src="${server.url}" width="895" height="677"></iframe>`);
  await outer.frames()[1].locator('#game').waitFor();
  await framing.close();

  const fromFrame = [...askedFramed.keys()].filter((file) => !loadedByAPlayer.has(file));
  assert.deepEqual(fromFrame, ['js/face_files.js'], 'what only a page without a worker loads');
  const answers = new Map([...asked, ...askedInEnglish, ...askedFramed]);
  const notServed = [...answers].filter(([file, status]) => status !== 200 || !onDisk.includes(file));
  assert.deepEqual(notServed, [], 'every file asked for is there');

  const named = namedByThePages();
  const missing = [...named].filter((file) => !onDisk.includes(file));
  assert.deepEqual(missing, [], 'every file the pages name is there');
  // Each cut face's licence travels with it, kept with the site.
  const licences = onDisk.filter((file) => /^fonts\/LICENSE-[a-z]+\.txt$/.test(file));
  assert.deepEqual(licences, ['fonts/LICENSE-gothic.txt', 'fonts/LICENSE-pop.txt']);

  const used = new Set([...named, ...loadedByAPlayer, ...answers.keys(), ...licences]);
  assert.deepEqual(onDisk.filter((file) => !used.has(file)), [], 'nothing in the site that nothing loads');
  // The offline copy keeps what a visit served by its worker loads, and nothing more.
  const servedByTheWorker = [...new Set([...named, ...loadedByAPlayer, ...licences])].filter((file) => file !== 'sw.js').sort();
  assert.deepEqual(kept, servedByTheWorker);
});

test('the whole site is at most 200 KB gzipped', (t) => {
  const sizes = onDisk.map((file) => gzipSync(readFileSync(path.join(siteDir, file)), { level: 9 }).length);
  const total = sizes.reduce((sum, size) => sum + size, 0);
  t.diagnostic(`the site: ${onDisk.length} files, ${(total / 1000).toFixed(1)} KB gzipped`);
  assert.ok(total <= 200_000, `${(total / 1000).toFixed(1)} KB gzipped`);
});
