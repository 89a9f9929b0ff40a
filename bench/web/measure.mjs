// Measures the browser game in headless Chromium: what the page transfers (gzip), load to the first
// complete frame against a floor page (alternating, medians), and the CPU of an idle page and of a
// page whose garbage has come to rest. Prints a Markdown table.
// With --cpu-slowdown N, Chromium's CPU throttling (as Lighthouse's mobile preset uses 4) during
// the loads, and the longest main-thread task until the first frame beside each load time.
// With --throttle, every load goes over a slow link (50 KiB/s each way, 400 ms round trip).
// The game's page draws its start screen before its script has run: the load to that screen is
// measured beside the load to the game's first frame, and a hole tapped as soon as the page can
// take a tap (each load of a page with a start screen) beside the moment it shows pressed.
// The start screen meets the floor on two clocks, each the same for both pages: the paint as the
// browser reports it (each page's first contents), and the callback of
// the frame that draws it (the floor's own mark; for the start screen, the first frame in which
// it is styled to show and read whole).
// With --compare LABEL=SITE_DIR (any number of times), other builds of the site are loaded in the
// same rounds, each followed by the floor page, so that a change is measured before and after on
// the same busy machine at the same moments; only the loads are measured for them.
// With --locale TAG, the browser reads that language (en-US: the start screen shows its English
// words, in the faces cut for the translations): when they are first drawn is measured too.
// Each load has a browser context of its own (nothing cached), in which a page of another origin
// has been open before, as in a player's browser; with --cold, the page is the first that
// context loads, as in a browser just started (bench/README.md, the start screen's first style
// sheet).
//   node bench/web/measure.mjs [--runs N] [--idle-seconds S] [--cpu-slowdown N] [--throttle] [--locale TAG] [--cold] [--compare LABEL=DIR]...
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const argument = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const runs = argument('--runs', 15);
const idleSeconds = argument('--idle-seconds', 10);
const slowdown = argument('--cpu-slowdown', 1);
const throttled = process.argv.includes('--throttle');
const cold = process.argv.includes('--cold');
const windowSettleMs = 2000;
const compared = process.argv.flatMap((arg, i) => (process.argv[i - 1] === '--compare' ? [arg.split('=')] : []));
const locale = process.argv.includes('--locale') ? process.argv[process.argv.indexOf('--locale') + 1] : 'ja-JP';

// The sites, each in a folder of its own, and the floor page beside the game's faces, served
// together from a scratch copy.
const site = process.env.TIDORA_SITE || path.join(root, 'build-web', 'site');
const scratch = mkdtempSync(path.join(os.tmpdir(), 'tidora-web-bench-'));
process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));
const sites = [['game', site], ...compared];
for (const [label, dir] of sites) cpSync(dir, path.join(scratch, label), { recursive: true });
cpSync(path.join(here, 'floor.html'), path.join(scratch, 'game', 'floor.html'));
// The page a player's browser had open before: another origin's, with a style sheet.
mkdirSync(path.join(scratch, 'before'));
writeFileSync(path.join(scratch, 'before', 'index.html'), '<!doctype html><html lang="en"><head><meta charset="utf-8"><title>before</title><link rel="stylesheet" href="before.css"></head><body><p>A page read before the game.</p></body></html>\n');
writeFileSync(path.join(scratch, 'before', 'before.css'), 'p { color: #000; }\n');
process.env.TIDORA_SITE = scratch;
const { launchBrowser, serveSite, countIntervals } = await import('../../tests/web/harness.mjs');

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const server = await serveSite();
const browser = await launchBrowser();
const addressOf = (label) => `${server.url}${label}/`;
const gameAddress = addressOf('game');
const floorAddress = `${gameAddress}floor.html`;
// The same server under another name is another origin, and another site for the browser's caches.
const beforeAddress = `${server.url.replace('//127.0.0.1:', '//localhost:')}before/`;

// Load of one page in a fresh context (nothing cached): milliseconds from the navigation's start
// to the frame after the first complete drawing, and the files it fetched.
async function load(address) {
  const context = await browser.newContext({ viewport: { width: 895, height: 677 }, locale });
  // A new context is a new network context too. Chromium loads, once per network context and on
  // the first style sheet or script a page asks for, its list of resources shared between sites
  // (decompressed and compiled): the request waits 11 to 64 ms while the list is built, a cost a
  // player's browser paid with the first page it showed. A page of another origin, in a tab of its
  // own, pays it here; neither of the pages measured shares a cache or a connection with it.
  if (!cold) {
    const before = await context.newPage();
    await before.goto(beforeAddress);
    await before.close();
  }
  const page = await context.newPage();
  // A new context opens a new browser window, and the window's own pages (the address bar's
  // suggestion popup, some three hundred script modules) load during its first second or so: on two cores they
  // took the CPU from whichever page loaded beside them. A player's window is long open.
  await new Promise((resolve) => setTimeout(resolve, windowSettleMs));
  const files = new Set();
  page.on('response', (response) => files.add(new URL(response.url()).pathname));
  const cdp = await context.newCDPSession(page);
  if (slowdown > 1 || throttled) {
    if (slowdown > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    if (throttled) {
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 400, downloadThroughput: 50 * 1024, uploadThroughput: 50 * 1024 });
    }
  }
  // When the page's first contents were painted, as the browser reports it (the moment the frame
  // was presented, where the marks taken in a frame's callback come before its paint): for the
  // floor page its canvas; for the game's page its start screen, drawn whole in one frame, unless
  // a frame before painted the loading line alone (below).
  await page.addInitScript(() => {
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        if (entry.name === 'first-contentful-paint') performance.mark('bench-first-paint', { startTime: entry.startTime });
      }
    }).observe({ type: 'paint', buffered: true });
  });
  // When the early tap was given (its event's time stamp), when the page took it, and the frame
  // after that; the call for the tap, once the start screen shows.
  await page.addInitScript((wantWords) => {
    const look = () => {
      const frame = document.getElementById('start-design');
      // Shown, and read whole (the element after it is there): a frame shown while the page is
      // still being read may be drawn in part.
      const style = frame?.nextElementSibling && getComputedStyle(frame);
      const shown = style && style.display === 'block' && style.visibility === 'visible';
      const started = performance.getEntriesByName('bench-start-styled').length > 0;
      if (shown && !started) {
        // The frame that paints the start screen, marked as the floor page marks its own.
        performance.mark('bench-start-styled');
      }
      // A frame paints what the page holds at its callback: one before the start screen's, with
      // the loading line in the page, may have been the first contents painted.
      if (!shown && !started && document.getElementById('loading') && !performance.getEntriesByName('bench-line-alone').length) {
        performance.mark('bench-line-alone');
      }
      // The frame that first paints a translation's words on the start screen: shown, in their
      // language, their faces loaded.
      const translated = /\bstart-in-/.test(document.documentElement.className);
      if (shown && translated && !performance.getEntriesByName('bench-words-drawn').length) {
        const faces = [...document.fonts].filter((face) => face.family.includes('translated'));
        if (faces.length && faces.every((face) => face.status === 'loaded')) performance.mark('bench-words-drawn');
      }
      // Words are looked for while the start screen stands, in a page that reads another language.
      const wordsAwaited = wantWords && !performance.getEntriesByName('bench-words-drawn').length && document.getElementById('start-screen');
      if (shown && self.tidoraEarlyInput && !self.benchTapAsked) {
        self.benchTapAsked = true;
        requestAnimationFrame(() => self.benchTapNow?.(''));
      }
      if (self.benchTapAsked && !wordsAwaited) return;
      if (document.readyState === 'complete' && !self.tidoraEarlyInput) return;
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
    addEventListener('pointerdown', (event) => {
      if (performance.getEntriesByName('bench-tap-given').length) return;
      performance.mark('bench-tap-given', { startTime: event.timeStamp });
      performance.mark('bench-tap-taken');
      requestAnimationFrame(() => performance.mark('bench-tap-frame'));
    }, true);
  }, !locale.startsWith('ja'));
  // Long tasks as the page sees them, from its first moment.
  await page.addInitScript(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map((e) => [e.startTime, e.duration]))).observe({ type: 'longtask', buffered: true });
  });
  await tapEarly(cdp);
  await page.goto(address);
  // Playwright's own script enters the page with its first question, and running it there takes
  // several milliseconds: asked only once the load is surely over, it cannot delay what is timed.
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await page.waitForFunction(() => performance.getEntriesByName('tidora-first-frame').length > 0);
  const marks = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType('mark').map((m) => [m.name, m.startTime])));
  const first = marks['tidora-first-frame'];
  // Tasks under 50 ms are not reported as long: 0 stands for "none that long".
  const longest = await page.evaluate((first) => Math.max(0, ...window.longTasks.filter(([start]) => start <= first).map(([, d]) => d)), first);
  await context.close();
  // Every load's marks, in order, when asked for.
  if (process.env.TIDORA_BENCH_MARKS) {
    console.error(`${address}: ${Object.entries(marks).sort((a, b) => a[1] - b[1]).map(([name, at]) => `${name.replace('tidora-', '')} ${at.toFixed(0)}`).join(', ')}`);
  }
  // The start screen's paint is the page's first, unless the loading line may have been painted alone
  // before it (a load then counted apart).
  const startScreen = marks['bench-start-styled'] !== undefined && marks['bench-line-alone'] === undefined ? marks['bench-first-paint'] : undefined;
  // The pressed hole is on screen in the frame after the press, and never before the start screen.
  // A tap the page took only once the game ran is answered by the game, in the frame after it.
  const pressed = marks['tidora-hole-pressed'] ?? (marks['bench-tap-frame'] === undefined ? undefined : Math.max(marks['bench-tap-frame'], first));
  const tapAnswered = pressed === undefined ? undefined : Math.max(pressed, startScreen ?? 0);
  return { ms: first, startScreen, tapAnswered, longest, marks, files };
}

// A tap on the first hole as soon as a player could see it: in the frame after the one in which
// the start screen's frame was first styled to show (the frame that paints it), the page calls
// the DevTools protocol's binding, and the press and release go at once through the browser's
// input as a player's would (the page's main thread, if busy, takes them late, as it would a
// player's). A page with no start screen of its own (the floor, a build before it) is never
// tapped: its first frame is its answer.
async function tapEarly(cdp) {
  const hole = { x: 316, y: 228 }; // the first hole's middle, in the design's arrangement at 895 x 677
  await cdp.send('Runtime.enable');
  await cdp.send('Runtime.addBinding', { name: 'benchTapNow' });
  cdp.on('Runtime.bindingCalled', ({ name }) => {
    if (name !== 'benchTapNow') return;
    cdp.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...hole, button: 'left', clickCount: 1 })
      .then(() => cdp.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...hole, button: 'left', clickCount: 1 }))
      .catch(() => {});
  });
}

async function transfer() {
  const { files } = await load(gameAddress);
  let gzip = 0;
  let raw = 0;
  const rows = [];
  for (const file of [...files].sort()) {
    const local = path.join(scratch, file.endsWith('/') ? `${file}index.html` : decodeURIComponent(file));
    const bytes = readFileSync(local);
    const packed = gzipSync(bytes, { level: 9 }).length;
    gzip += packed;
    raw += bytes.length;
    rows.push([file, bytes.length, packed]);
  }
  return { gzip, raw, rows };
}

// Rounds of loads: each site, each followed by the floor page. Medians per site and of the floor.
async function loadTimes() {
  const floor = [];
  const floorPainted = [];
  const floorLongest = [];
  const bySite = Object.fromEntries(sites.map(([label]) => [label, { all: [], startScreens: [], taps: [], longest: [], stages: {} }]));
  // Warm the server and the browser's own caches of fonts and code.
  for (const [label] of sites) await load(addressOf(label));
  await load(floorAddress);
  for (let i = 0; i < runs; i++) {
    for (const [label] of sites) {
      const run = await load(addressOf(label));
      const figures = bySite[label];
      figures.all.push(run.ms);
      if (run.startScreen !== undefined) figures.startScreens.push(run.startScreen);
      if (run.tapAnswered !== undefined) figures.taps.push(run.tapAnswered);
      figures.longest.push(run.longest);
      for (const [name, at] of Object.entries(run.marks)) (figures.stages[name] ||= []).push(at);
      const floorRun = await load(floorAddress);
      floor.push(floorRun.ms);
      floorPainted.push(floorRun.marks['bench-first-paint']);
      floorLongest.push(floorRun.longest);
    }
  }
  for (const figures of Object.values(bySite)) {
    figures.ms = median(figures.all);
    figures.startScreen = figures.startScreens.length ? median(figures.startScreens) : NaN;
    figures.tapAnswered = figures.taps.length ? median(figures.taps) : NaN;
    figures.medianLongest = median(figures.longest);
    for (const name of Object.keys(figures.stages)) figures.stages[name] = median(figures.stages[name]);
    figures.styled = figures.stages['bench-start-styled'] ?? NaN;
  }
  return { bySite, floor: median(floor), floorPainted: median(floorPainted), floorLongest: median(floorLongest), floorAll: floor };
}

// Timer callbacks, layouts, style recalculations and main-thread time over a quiet stretch.
async function quiet(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const fired = () => page.evaluate(() => window.timerCallbacks);
  const before = await metrics();
  const firedBefore = await fired();
  await page.waitForTimeout(seconds * 1000);
  const after = await metrics();
  const firedAfter = await fired();
  return {
    wakeUpsPerSecond: (firedAfter - firedBefore) / seconds,
    layouts: after.LayoutCount - before.LayoutCount,
    styleRecalcs: after.RecalcStyleCount - before.RecalcStyleCount,
    cpuPercent: (100 * (after.TaskDuration - before.TaskDuration)) / seconds,
    intervals: await page.evaluate(() => window.runningIntervals()),
  };
}

async function idle() {
  const context = await browser.newContext({ viewport: { width: 895, height: 677 } });
  await context.addInitScript(countIntervals);
  await context.addInitScript(() => {
    window.timerCallbacks = 0;
    const set = window.setInterval;
    window.setInterval = (callback, ...rest) => set(() => (window.timerCallbacks++, callback()), ...rest);
  });
  const page = await context.newPage();
  await page.goto(gameAddress);
  await page.locator('#game').waitFor();
  await page.waitForTimeout(500);
  const start = await quiet(page, idleSeconds);
  // Spring the trap: holes in order until it springs (a game won first is followed by a new one),
  // then let the garbage come to rest.
  // (A won game has no hole left to ask.)
  const sprung = async () =>
    (await page.locator('.hole').count()) > 0 && (await page.locator('.hole').first().getAttribute('aria-disabled')) === 'true';
  while (!(await sprung())) {
    for (let hole = 0; hole < 20 && !(await sprung()); hole++) {
      const box = await page.locator('.hole').nth(hole).boundingBox();
      if (!box) break; // won: no hole left
      await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    }
    if (!(await sprung())) await page.getByRole('button', { name: 'もう一度', exact: true }).click();
  }
  await page.waitForTimeout(2000);
  const rested = await quiet(page, idleSeconds);
  await context.close();
  return { start, rested };
}

const size = await transfer();
const times = await loadTimes();
const cpu = await idle();
await browser.close();
server.close();

const kb = (bytes) => (bytes / 1000).toFixed(1);
const game = times.bySite.game;
console.log('| file | bytes | gzip |\n|---|---|---|');
for (const [file, bytes, packed] of size.rows) console.log(`| ${file.replace('/game/', '/')} | ${bytes} | ${packed} |`);
console.log(`| all | ${size.raw} | ${size.gzip} |\n`);
// A median of no loads (no load qualified) is said as such, not as NaN.
const shown = (value, digits = 1) => (Number.isFinite(value) ? value.toFixed(digits) : 'none');
console.log('| measure | figure | target |\n|---|---|---|');
console.log(`| transferred, gzip (KB) | ${kb(size.gzip)} (${kb(size.raw)} raw) | at most 200 |`);
console.log(`| load to first complete frame, game (ms, median of ${runs}) | ${game.ms.toFixed(1)} | |`);
console.log(`| load to first complete frame, floor page (ms, median of ${runs * sites.length}) | ${times.floor.toFixed(1)} | |`);
console.log(`| ratio game / floor | ${(game.ms / times.floor).toFixed(2)} | at most 1.3 |`);
console.log(`| floor page painted, as the browser reports its first contents (ms, median) | ${times.floorPainted.toFixed(1)} | |`);
console.log(`| start screen painted whole, as the browser reports the page's first contents (ms, median of the ${game.startScreens.length} loads of ${runs} whose loading line was not painted alone first) | ${shown(game.startScreen)} | |`);
console.log(`| ratio start screen / floor, both as painted | ${shown(game.startScreen / times.floorPainted, 2)} | at most 1.1 |`);
console.log(`| start screen's frame begun, marked as the floor marks its own (ms, median) | ${game.styled.toFixed(1)} | |`);
console.log(`| ratio start screen / floor, both at their frame's beginning | ${(game.styled / times.floor).toFixed(2)} | at most 1.1 |`);
if (!locale.startsWith('ja')) {
  const words = game.stages['bench-words-drawn'];
  console.log(`| (the browser reading ${locale}) start screen's words in that language first drawn (ms, median) | ${shown(words)} | |`);
}
console.log(`| a tap on a hole as soon as the page can take it, answered: the pressed hole on screen (ms, median of ${game.taps.length}) | ${game.tapAnswered.toFixed(1)} | |`);
console.log(`| longest main-thread task before the first frame, game / floor (ms, medians; 0: none over 50) | ${game.medianLongest.toFixed(0)} / ${times.floorLongest.toFixed(0)} | within 1.3x |`);
if (slowdown > 1) console.log(`| (loads under ${slowdown}x CPU slowdown) | | |`);
if (throttled) console.log('| (loads over a link of 50 KiB/s and 400 ms) | | |');
for (const [name, figures] of [['idle start screen', cpu.start], ['after the fly-out (panel and letter flashing)', cpu.rested]]) {
  console.log(`| ${name}: running timers | ${figures.intervals} | |`);
  console.log(`| ${name}: timer wake-ups per second | ${figures.wakeUpsPerSecond.toFixed(1)} | |`);
  console.log(`| ${name}: layouts, style recalculations in ${idleSeconds} s | ${figures.layouts}, ${figures.styleRecalcs} | 0 |`);
  console.log(`| ${name}: main-thread CPU (% of one core) | ${figures.cpuPercent.toFixed(2)} | |`);
}
const stagesOf = (figures) =>
  Object.entries(figures.stages)
    .sort((a, b) => a[1] - b[1])
    .map(([name, at]) => `${name.replace('tidora-', '')} ${at.toFixed(0)}`)
    .join(', ');
console.log(`\nWhere the game's load goes (medians, ms from the navigation's start): ${stagesOf(game)}`);
if (compared.length) {
  console.log(`\n| site | load to first frame (ms, median) | ratio to the floor | start screen painted (ms, median) | ratio to the floor painted | start screen's frame begun (ms, median) | ratio to the floor's | early tap answered (ms, median) | longest task (ms, median) |\n|---|---|---|---|---|---|---|---|---|`);
  for (const [label] of sites) {
    const figures = times.bySite[label];
    console.log(`| ${label} | ${figures.ms.toFixed(1)} | ${(figures.ms / times.floor).toFixed(2)} | ${shown(figures.startScreen)} | ${shown(figures.startScreen / times.floorPainted, 2)} | ${figures.styled.toFixed(1)} | ${(figures.styled / times.floor).toFixed(2)} | ${shown(figures.tapAnswered)} | ${figures.medianLongest.toFixed(0)} |`);
  }
  console.log(`| floor | ${times.floor.toFixed(1)} | 1.00 | ${times.floorPainted.toFixed(1)} | 1.00 | ${times.floor.toFixed(1)} | 1.00 | | ${times.floorLongest.toFixed(0)} |`);
  for (const [label] of sites.slice(1)) console.log(`\nWhere ${label}'s load goes: ${stagesOf(times.bySite[label])}`);
}
for (const [label] of sites) console.error(`load times, ${label}: ${times.bySite[label].all.map((t) => t.toFixed(0)).join(' ')}`);
for (const [label] of sites) console.error(`start screen times, ${label}: ${times.bySite[label].startScreens.map((t) => t.toFixed(0)).join(' ')}`);
for (const [label] of sites) console.error(`early tap answered, ${label}: ${times.bySite[label].taps.map((t) => t.toFixed(0)).join(' ')}`);
console.error(`load times, floor: ${times.floorAll.map((t) => t.toFixed(0)).join(' ')}`);
