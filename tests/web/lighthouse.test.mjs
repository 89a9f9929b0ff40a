// Lighthouse (the pinned npm package) on the page in Debian's Chromium, in Japanese and English, on
// its mobile and desktop presets: accessibility, best practices and search engines each at 100. Performance is measured
// in bench/web, side by side with the floor page, not here.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import { serveSite } from './harness.mjs';

let server;
let chrome;
before(async () => {
  server = await serveSite();
  chrome = await chromeLauncher.launch({
    chromePath: process.env.TIDORA_CHROMIUM || '/usr/bin/chromium',
    chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu'],
  });
});
after(async () => {
  await chrome.kill();
  server.close();
});

const categories = ['accessibility', 'best-practices', 'seo'];

// In each language the page plays in, chosen by its address.
for (const [preset, config, language] of [
  ['mobile', undefined, 'ja'],
  ['desktop', desktopConfig, 'ja'],
  ['mobile', undefined, 'en'],
  ['desktop', desktopConfig, 'en'],
]) {
  test(`${preset}, ${language}: accessibility, best practices and SEO at 100`, { timeout: 180_000 }, async () => {
    const result = await lighthouse(`${server.url}?lang=${language}`, { port: chrome.port, onlyCategories: categories, logLevel: 'error', output: 'json' }, config);
    const { lhr } = result;
    const failing = [];
    for (const id of categories) {
      for (const ref of lhr.categories[id].auditRefs) {
        const audit = lhr.audits[ref.id];
        if (ref.weight > 0 && audit.score !== null && audit.score < 1) failing.push(`${id}: ${ref.id} ${audit.displayValue ?? ''}`);
      }
    }
    assert.deepEqual(failing, []);
    assert.deepEqual(
      categories.map((id) => Math.round(lhr.categories[id].score * 100)),
      [100, 100, 100],
    );
  });
}
