// The home page as players meet it in Chromium: valid, accessible, whole under the site's content
// security policy, and readable from a phone to a desktop.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, test } from 'node:test';
import axe from 'axe-core';
import { HtmlValidate } from 'html-validate';
import { setUp, siteDir } from './harness.mjs';

let env;
before(async () => (env = await setUp()));
after(() => env.close());

const homeFile = path.join(siteDir, 'home', 'index.html');
const homeUrl = () => `${env.url}home/index.html`;
const sizes = {
  phone: { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  desktop: { viewport: { width: 1280, height: 800 } },
};

test('the home page is valid HTML', async () => {
  const report = await new HtmlValidate({ extends: ['html-validate:recommended'] }).validateFile(homeFile);
  const messages = report.results.flatMap((result) => result.messages.map((m) => `${m.line}:${m.column} ${m.ruleId}: ${m.message}`));
  assert.deepEqual(messages, []);
  const source = await readFile(homeFile, 'utf8');
  assert.doesNotMatch(source, /@[A-Z_]+@/, 'every placeholder of the build is filled in');
  assert.match(source, /Permission is hereby granted, free of charge/, 'the licence text from LICENSE');
});

test('under the site\'s content security policy the page loads whole, from the site only', async () => {
  const context = await env.browser.newContext(sizes.desktop);
  const page = await context.newPage();
  const refused = [];
  const answers = [];
  page.on('console', (message) => message.type() === 'error' && refused.push(message.text()));
  page.on('requestfailed', (request) => refused.push(`${request.url()}: ${request.failure()?.errorText}`));
  page.on('response', (response) => answers.push([response.url(), response.status()]));
  await page.route('**/*', async (route) => {
    const response = await route.fetch();
    await route.fulfill({ response, headers: { ...response.headers(), 'content-security-policy': "default-src 'self'" } });
  });
  await page.goto(homeUrl());
  await page.waitForLoadState('networkidle');
  assert.deepEqual(refused, []);
  // Its own folder, and the site's pictures, which the page shares rather than keeping copies.
  const folder = new URL('.', homeUrl()).href;
  const sitePictures = new URL('pictures/', env.url).href;
  for (const [url, status] of answers) {
    assert.ok(url.startsWith(folder) || url.startsWith(sitePictures), `${url} is outside the home page's folder and the site's pictures`);
    assert.equal(status, 200, url);
  }
  // The style sheet applies and every picture is drawn.
  assert.equal(await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor), 'rgb(192, 255, 255)');
  const pictures = await page.evaluate(() => [...document.images].map((image) => [image.src, image.complete && image.naturalWidth > 0]));
  assert.ok(pictures.length >= 2, 'the icon and the devil');
  for (const [source, drawn] of pictures) assert.ok(drawn, `${source} is not drawn`);
  // Links within the page land on a part of it.
  const ids = await page.evaluate(() => [...document.querySelectorAll('[id]')].map((element) => element.id));
  const links = await page.evaluate(() => [...document.links].map((link) => link.getAttribute('href')));
  for (const link of links) {
    assert.match(link, /^#/, `${link}: the page links only within itself`);
    assert.ok(ids.includes(link.slice(1)), `${link} names no part of the page`);
  }
  await context.close();
});

test('accessible: no violation found, headings in order, languages and texts for every picture', async () => {
  for (const [name, size] of Object.entries(sizes)) {
    const context = await env.browser.newContext(size);
    const page = await context.newPage();
    await page.goto(homeUrl());
    await page.evaluate(axe.source);
    const results = await page.evaluate(() =>
      window.axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] } }),
    );
    const violations = results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    assert.deepEqual(violations, [], name);

    const facts = await page.evaluate(() => ({
      headings: [...document.querySelectorAll('h1, h2, h3, h4, h5, h6')].map((h) => Number(h.tagName[1])),
      lang: document.documentElement.lang,
      english: document.querySelector('#english')?.lang,
      pictures: [...document.images].map((image) => image.getAttribute('alt')),
      description: document.querySelector('meta[name="description"]')?.content ?? '',
      viewport: document.querySelector('meta[name="viewport"]')?.content ?? '',
    }));
    assert.equal(facts.headings[0], 1, `${name}: the page opens with its one h1`);
    assert.equal(facts.headings.filter((level) => level === 1).length, 1, name);
    facts.headings.forEach((level, i) => i && assert.ok(level <= facts.headings[i - 1] + 1, `${name}: h${facts.headings[i - 1]} then h${level}`));
    assert.equal(facts.lang, 'ja', name);
    assert.equal(facts.english, 'en', name);
    assert.ok(facts.pictures.every((alt) => alt !== null), `${name}: every picture has an alt text`);
    assert.ok(facts.pictures.some((alt) => alt.includes('ばらまきデビル')), `${name}: the devil is named`);
    assert.ok(facts.description.length > 20, name);
    assert.match(facts.viewport, /width=device-width/, name);
    await context.close();
  }
});

test('readable from a phone to a desktop: nothing runs off the side, the text is large enough', async () => {
  for (const [name, size] of Object.entries(sizes)) {
    const context = await env.browser.newContext(size);
    const page = await context.newPage();
    await page.goto(homeUrl());
    const layout = await page.evaluate(() => {
      const overflowing = [...document.body.querySelectorAll('*')]
        .filter((element) => element.getBoundingClientRect().right > document.documentElement.clientWidth + 0.5)
        .map((element) => element.tagName + (element.id ? `#${element.id}` : ''));
      const text = [...document.querySelectorAll('p, li, dd, td')].map((element) => parseFloat(getComputedStyle(element).fontSize));
      return {
        scrollWidth: document.documentElement.scrollWidth,
        clientWidth: document.documentElement.clientWidth,
        overflowing,
        smallest: Math.min(...text),
        column: document.body.getBoundingClientRect().width,
        english: document.querySelector('#english').getBoundingClientRect().top,
        about: document.querySelector('#about').getBoundingClientRect().top,
      };
    });
    assert.equal(layout.scrollWidth, layout.clientWidth, `${name}: no sideways scrolling`);
    assert.deepEqual(layout.overflowing, [], name);
    assert.ok(layout.smallest >= 14, `${name}: the smallest text is ${layout.smallest}px`);
    // Lines stay short enough to read on a wide screen.
    assert.ok(layout.column <= 800, `${name}: the column is ${layout.column}px wide`);
    assert.ok(layout.about < layout.english, `${name}: Japanese first, English below`);
    await context.close();
  }
});
