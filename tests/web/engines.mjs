// One small driver over the three browser engines the game is tested in, so the same scenario runs
// in each: Debian's Chromium through playwright-core, Firefox ESR through puppeteer-core over
// WebDriver BiDi, and WebKitGTK's MiniBrowser through WebKitWebDriver under its own Xvfb.
// A tab offers what a player does and sees: open a page, click, press keys, take a screenshot; and
// a script to run in the page for what the test needs to read.
import { spawn, spawnSync } from 'node:child_process';
import { once } from 'node:events';
import { mkdtempSync, rmSync } from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser } from './harness.mjs';
import { decodePng } from './png.mjs';

// TIDORA_ENGINES (names, comma-separated) picks some of them.
export const engineNames = (process.env.TIDORA_ENGINES || 'chromium,firefox,webkit').split(',');

const firefoxPath = process.env.TIDORA_FIREFOX || '/usr/bin/firefox-esr';
const webkitDriverPath = process.env.TIDORA_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const miniBrowserPath = process.env.TIDORA_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until check() gives a true value, and returns it.
export async function until(check, what, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// Keys by the names the tests use, as each protocol spells them.
const keys = {
  Tab: { playwright: 'Tab', puppeteer: 'Tab', webdriver: '\uE004' },
  Enter: { playwright: 'Enter', puppeteer: 'Enter', webdriver: '\uE007' },
  Space: { playwright: ' ', puppeteer: ' ', webdriver: '\uE00D' },
  ArrowLeft: { playwright: 'ArrowLeft', puppeteer: 'ArrowLeft', webdriver: '\uE012' },
  ArrowUp: { playwright: 'ArrowUp', puppeteer: 'ArrowUp', webdriver: '\uE013' },
  ArrowRight: { playwright: 'ArrowRight', puppeteer: 'ArrowRight', webdriver: '\uE014' },
  ArrowDown: { playwright: 'ArrowDown', puppeteer: 'ArrowDown', webdriver: '\uE015' },
};

// A tab's common half: the methods built on the engine's own few.
class Tab {
  async shot() {
    return decodePng(await this.screenshot());
  }

  // Runs an expression (a string) in the page and waits until it is truthy.
  async waitFor(expression, timeoutMs) {
    return until(() => this.evaluate(expression), expression, timeoutMs);
  }
}

class PlaywrightTab extends Tab {
  constructor(page) {
    super();
    this.page = page;
  }
  screenshot() {
    return this.page.screenshot();
  }
  click(x, y) {
    return this.page.mouse.click(x, y);
  }
  press(key) {
    return this.page.keyboard.press(keys[key].playwright);
  }
  evaluate(expression) {
    return this.page.evaluate(expression);
  }
  close() {
    return this.page.context().close();
  }
}

async function openChromium() {
  const browser = await launchBrowser();
  return {
    name: 'chromium',
    async open(url, { width, height }) {
      const context = await browser.newContext({ viewport: { width, height } });
      const page = await context.newPage();
      await page.goto(url);
      return new PlaywrightTab(page);
    },
    close: () => browser.close(),
  };
}

class PuppeteerTab extends Tab {
  constructor(page) {
    super();
    this.page = page;
  }
  async screenshot() {
    return Buffer.from(await this.page.screenshot({ type: 'png' }));
  }
  click(x, y) {
    return this.page.mouse.click(x, y);
  }
  press(key) {
    return this.page.keyboard.press(keys[key].puppeteer);
  }
  evaluate(expression) {
    return this.page.evaluate(expression);
  }
  close() {
    return this.page.close();
  }
}

async function openFirefox() {
  const { default: puppeteer } = await import('puppeteer-core');
  const profile = mkdtempSync(path.join(os.tmpdir(), 'tidora-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: firefoxPath,
    headless: true,
    userDataDir: profile,
    extraPrefsFirefox: {
      // Text as the other engines draw it in the tests: grey anti-aliasing, no system font lookups
      // that differ between machines.
      'gfx.text.subpixel-position.force-enabled': false,
      'browser.shell.checkDefaultBrowser': false,
      // The player reads Japanese, the design's language, as in the other engines.
      'intl.accept_languages': 'ja-JP, ja',
    },
  });
  return {
    name: 'firefox',
    async open(url, { width, height }) {
      const page = await browser.newPage();
      await page.setViewport({ width, height });
      await page.goto(url);
      return new PuppeteerTab(page);
    },
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A free port on this machine, for a driver that must be told one.
async function freePort() {
  const server = net.createServer();
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  const { port } = server.address();
  server.close();
  await once(server, 'close');
  return port;
}

// An Xvfb of its own, on the first free display it finds; stopped when closed.
async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const [data] = await once(xvfb.stdout, 'data');
  return { display: `:${data.toString().trim()}`, stop: () => xvfb.kill() };
}

class WebDriverTab extends Tab {
  constructor(driver) {
    super();
    this.driver = driver;
  }
  async screenshot() {
    return Buffer.from(await this.driver.call('GET', 'screenshot'), 'base64');
  }
  click(x, y) {
    return this.driver.call('POST', 'actions', {
      actions: [
        {
          type: 'pointer',
          id: 'mouse',
          parameters: { pointerType: 'mouse' },
          actions: [
            { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
            { type: 'pointerDown', button: 0 },
            { type: 'pointerUp', button: 0 },
          ],
        },
      ],
    });
  }
  press(key) {
    const value = keys[key].webdriver;
    return this.driver.call('POST', 'actions', {
      actions: [{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] }],
    });
  }
  evaluate(expression) {
    return this.driver.call('POST', 'execute/sync', { script: `return (${expression});`, args: [] });
  }
  async close() {}
}

// WebKitGTK takes the page's language from the process's locale, and a machine has only the
// locales it was set up with (a fresh Debian none but C): ja_JP.UTF-8 compiled into a folder of
// our own (Debian's package locales), for LOCPATH.
function japaneseLocale() {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'tidora-locales-'));
  const made = spawnSync('localedef', ['-i', 'ja_JP', '-f', 'UTF-8', path.join(folder, 'ja_JP.UTF-8')], { encoding: 'utf8' });
  if (made.status !== 0) throw new Error(`localedef could not compile ja_JP.UTF-8 (Debian package locales): ${made.stderr || made.error}`);
  return folder;
}

async function openWebKit() {
  const xvfb = await startXvfb();
  const port = await freePort();
  const locales = japaneseLocale();
  const driverProcess = spawn(webkitDriverPath, [`--port=${port}`], {
    // The player reads Japanese, the design's language, as in the other engines.
    env: { ...process.env, DISPLAY: xvfb.display, GDK_BACKEND: 'x11', LANGUAGE: 'ja', LANG: 'ja_JP.UTF-8', LOCPATH: locales },
    stdio: 'ignore',
  });
  const base = `http://127.0.0.1:${port}`;
  const request = async (method, address, body) => {
    const response = await fetch(`${base}${address}`, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebKitWebDriver ${method} ${address}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  };
  await until(() => request('GET', '/status').then((value) => value.ready, () => false), 'WebKitWebDriver');
  const session = await request('POST', '/session', {
    capabilities: {
      alwaysMatch: {
        'webkitgtk:browserOptions': { binary: miniBrowserPath, args: ['--automation'] },
      },
    },
  });
  const driver = { call: (method, address, body) => request(method, `/session/${session.sessionId}/${address}`, body) };
  return {
    name: 'webkit',
    // One window, one page at a time: each open navigates it anew.
    async open(url, { width, height }) {
      await driver.call('POST', 'url', { url: 'about:blank' });
      // The window's frame around the page takes some of its size: grown by that much.
      await driver.call('POST', 'window/rect', { width, height });
      const inner = await driver.call('POST', 'execute/sync', { script: 'return [innerWidth, innerHeight];', args: [] });
      await driver.call('POST', 'window/rect', { width: 2 * width - inner[0], height: 2 * height - inner[1] });
      await driver.call('POST', 'url', { url });
      return new WebDriverTab(driver);
    },
    async close() {
      await request('DELETE', `/session/${session.sessionId}`).catch(() => {});
      driverProcess.kill();
      xvfb.stop();
      rmSync(locales, { recursive: true, force: true });
    },
  };
}

export function openEngine(name) {
  return { chromium: openChromium, firefox: openFirefox, webkit: openWebKit }[name]();
}
