// Serves the built site on 127.0.0.1 and opens it in Debian's Chromium, headless; helpers to play.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { centre, holes, colours, devicePixels, panel } from './design.mjs';
import { decodePng } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
export const siteDir = process.env.TIDORA_SITE || path.join(root, 'build-web', 'site');
const chromiumPath = process.env.TIDORA_CHROMIUM || '/usr/bin/chromium';
// The page's modules, which the site holds only joined into js/game.js, as the build gathers them.
export const modulesDir = path.join(siteDir, '..', 'src', 'web', 'page');

// The static server the README's command runs, on a free port, serving the site or another folder;
// options such as '--policy' pass to it.
export async function serveSite(folder = siteDir, options = []) {
  const server = spawn('/usr/bin/python3', [path.join(root, 'scripts', 'serve_site.py'), ...options, folder, '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  // The server goes with this process, however it ends.
  const stop = () => server.kill();
  process.on('exit', stop);
  const [line] = await once(server.stdout, 'data');
  return {
    url: line.toString().trim(),
    close() {
      process.off('exit', stop);
      stop();
    },
  };
}

// Lets a test's pages import one of the page's modules on its own, at the address it has beside
// the page (js/NAME.js), though the site does not hold it.
export async function servePageModules(context) {
  const modules = new Set(readdirSync(path.join(modulesDir, 'js')));
  await context.route(/\/js\/[\w-]+\.js$/, (route) => {
    const name = path.basename(new URL(route.request().url()).pathname);
    // The tests' own module (page_engine.mjs beside them), which starts an engine from the page's.
    if (name === 'page_engine.js') return route.fulfill({ path: path.join(here, 'page_engine.mjs'), contentType: 'text/javascript' });
    if (!modules.has(name)) return route.continue();
    return route.fulfill({ path: path.join(modulesDir, 'js', name), contentType: 'text/javascript' });
  });
}

// The player the tests play as reads Japanese, the design's language, unless a test's context names
// another locale; a browser's own default would be its build's (en-US).
export const designLocale = 'ja-JP';

export async function launchBrowser() {
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--font-render-hinting=none',
    ],
  });
  const newContext = browser.newContext.bind(browser);
  const newPage = browser.newPage.bind(browser);
  browser.newContext = (options = {}) => newContext({ locale: designLocale, ...options });
  browser.newPage = (options = {}) => newPage({ locale: designLocale, ...options });
  return browser;
}

// One server and one browser for a test file; closed after it.
export async function setUp() {
  const server = await serveSite();
  const browser = await launchBrowser();
  return {
    server,
    browser,
    url: server.url,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// A fresh context and page at a viewport size and ratio; errors on the page fail the test.
export async function openPage(env, { width = 895, height = 677, ratio = 1, clock, touch = false, mobile = false } = {}) {
  const context = await env.browser.newContext({
    viewport: { width, height },
    deviceScaleFactor: ratio,
    hasTouch: touch,
    isMobile: mobile,
  });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error));
  if (clock) await page.clock.install({ time: clock });
  await page.goto(env.url);
  await waitForGame(page);
  return page;
}

// Until the page has drawn its first window (the play area is shown only once it is painted) and
// the screen-reader layer, which follows the first frame, has joined.
export async function waitForGame(page) {
  await page.locator('#game').waitFor({ state: 'visible' });
  await page.locator('#panel .hole').first().waitFor({ state: 'attached' });
}

export async function shot(page) {
  return decodePng(await page.screenshot());
}

export async function clickHole(page, index, scale = 1) {
  const { x, y } = centre(holes[index]);
  await page.mouse.click(x * scale, y * scale);
}

// Whether the station panel shows the trap's red or pink: the inside away from the holes.
export function panelFlashColour(image, ratio = 1) {
  const [left, top] = devicePixels(panel, ratio);
  return image.at(Math.round(left + 3 * ratio), Math.round(top + 60 * ratio));
}

// Clicks the holes in order until the trap springs; each click's outcome shows on the screen. The
// index of the trap, or -1 if every click was safe (the game was won first).
export async function probeForTrap(page, order = holes.map((_, i) => i)) {
  const ratio = await page.evaluate(() => devicePixelRatio);
  for (const index of order) {
    await clickHole(page, index);
    if (showsTrap(await shot(page), ratio)) return index;
  }
  return -1;
}

// Whether the trap has sprung: the panel red, or pink where a slow screenshot comes after the
// flash's first turn. The panel read at an offset in CSS pixels where the page places the game.
export function showsTrap(image, ratio = 1, offset = { x: 0, y: 0 }) {
  const [left, top] = devicePixels(panel, ratio);
  const colour = image.at(Math.round(left + (offset.x + 3) * ratio), Math.round(top + (offset.y + 60) * ratio));
  return colour === colours.red || colour === colours.pink;
}

// Every caption the labels can show, laid out by an engine of the test's own in the page, on the
// page's own measurements of its faces, in the arrangement of the page's viewport (Game.shownCaptions),
// with the line metrics of each caption's face; in the language the player's languages choose
// (the design's Japanese unless given).
export async function shownCaptions(page, languages = []) {
  await servePageModules(page.context());
  return page.evaluate(async (languages) => {
    const { startEngine, measuringHost } = await import('./js/page_engine.js');
    const { TextMetrics } = await import('./js/text_metrics.js');
    const { Game } = await startEngine();
    const text = new TextMetrics();
    const game = new Game(measuringHost(text));
    game.fitView(innerWidth, innerHeight);
    game.chooseLanguage(languages);
    game.start();
    return game.shownCaptions().map((c) => ({ ...c, metrics: text.metricsOf(c.face, c.size, c.bold) }));
  }, languages);
}

export async function focusedText(page) {
  return page.evaluate(() => {
    const active = document.activeElement;
    return active?.getAttribute('aria-label') || active?.textContent || '';
  });
}

// Counts the page's running intervals: wraps setInterval and clearInterval before the page loads.
export const countIntervals = () => {
  const running = new Set();
  const set = window.setInterval.bind(window);
  const clear = window.clearInterval.bind(window);
  window.setInterval = (...args) => {
    const id = set(...args);
    running.add(id);
    return id;
  };
  window.clearInterval = (id) => {
    running.delete(id);
    clear(id);
  };
  window.runningIntervals = () => running.size;
};

// A page on a paused clock, so that every new game draws the same trap; the trap is found by
// playing one game, and a fresh game on the same trap is shown. Returns the page and the trap.
// prepare(context) runs before the page loads (to route its requests, say).
export async function pageWithKnownTrap(env, options = {}, prepare = async () => {}) {
  const start = new Date('2026-05-01T10:00:00Z');
  const context = await env.browser.newContext({ viewport: { width: 895, height: 677 }, ...options });
  await prepare(context);
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error));
  await page.clock.install({ time: start });
  await page.addInitScript(countIntervals);
  await page.goto(env.url);
  await waitForGame(page);
  await page.clock.pauseAt(new Date(start.getTime() + 60_000));
  await newGame(page);
  const trap = await probeForTrap(page);
  await newGame(page);
  return { page, trap };
}

// もう一度, the first of the commands, whatever language the window is in.
export async function newGame(page) {
  await page.locator('#commands button').first().click();
}

export async function runningIntervals(page) {
  return page.evaluate(() => window.runningIntervals());
}
