// The start screen as the desktop draws it, at one and two device pixels per design pixel.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { buttons, colours, devil, devicePixels, gradeRow, holes, message, panel, taunt } from './design.mjs';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { openPage, servePageModules, serveSite, setUp, shot, shownCaptions, siteDir } from './harness.mjs';

let env;
before(async () => (env = await setUp()));
after(() => env.close());

// Rows of the colour grouped into runs of neighbouring rows: the lines of a caption.
function lineBands(rows) {
  const bands = [];
  for (const row of rows) {
    if (bands.length && row - bands.at(-1).at(-1) <= 2) bands.at(-1).push(row);
    else bands.push([row]);
  }
  return bands;
}

for (const ratio of [1, 2]) {
  describe(`start screen at ratio ${ratio}`, () => {
    let page;
    let image;
    before(async () => {
      page = await openPage(env, { ratio });
      image = await shot(page);
    });
    after(() => page.context().close());

    test('the panel is blue inside a one-pixel black border, with twenty pale cyan holes', () => {
      const [left, top, right, bottom] = devicePixels(panel, ratio);
      const border = ratio; // one design pixel
      assert.ok(image.all([left, top + 20 * ratio, left + border, bottom - 20 * ratio], colours.black));
      assert.ok(image.all([right - border, top + 20 * ratio, right, bottom - 20 * ratio], colours.black));
      assert.ok(image.all([left + 20 * ratio, top, right - 20 * ratio, top + border], colours.black));
      assert.ok(image.all([left + 20 * ratio, bottom - border, right - 20 * ratio, bottom], colours.black));
      assert.equal(image.at(left - 1, top + 50 * ratio), colours.paleCyan, 'nothing outside the border');
      // The left strip of the panel, clear of holes and sign.
      assert.ok(image.all([left + border, top + 40 * ratio, left + 28 * ratio, bottom - border], colours.blue));
      for (const [i, hole] of holes.entries()) {
        assert.ok(image.all(devicePixels(hole, ratio), colours.paleCyan), `hole ${i + 1}`);
        // Blue right around it: the hole is exactly its box.
        const [l, t] = devicePixels(hole, ratio);
        assert.equal(image.at(l - 1, t + ratio), colours.blue, `left of hole ${i + 1}`);
      }
    });

    test('the message is red, on two lines inside its box', () => {
      const box = devicePixels(message, ratio);
      const bands = lineBands(image.rowsWith(box, colours.red));
      assert.equal(bands.length, 2);
      assert.ok(bands[0].length > 15 * ratio && bands[1].length > 15 * ratio);
      assert.ok(bands[0][0] > box[1] && bands[1].at(-1) < box[3] - 1, 'both lines inside the box');
      // Above the panel there is no other red: nothing of the message spills out of its box.
      const above = [0, 0, 895 * ratio, panel.top * ratio];
      assert.equal(image.count(above, colours.red), image.count(box, colours.red));
    });

    test('the sign is dark red on the panel, the devil on pale cyan, the taunt and grade row hidden', () => {
      assert.ok(image.count(devicePixels(panel, ratio), colours.signRed) > 100 * ratio * ratio);
      const devilBox = devicePixels(devil, ratio);
      const devilColours = image.colours(devilBox);
      assert.ok(Object.keys(devilColours).length > 20, 'a picture, not a flat box');
      assert.equal(image.at(devilBox[0] + 1, devilBox[3] - 2), colours.paleCyan, 'its corner shows the background');
      // The taunt's box reaches one pixel into the panel's border.
      assert.ok(image.all(devicePixels({ ...taunt, width: panel.left - taunt.left }, ratio), colours.paleCyan));
      assert.ok(image.all(devicePixels(gradeRow, ratio), colours.paleCyan));
    });

    test('the three buttons sit at their places; HP has a magenta face', () => {
      for (const button of buttons) {
        const [l, t, r, b] = devicePixels(button, ratio, 3 * ratio);
        assert.ok(image.count([l, t, r, b], colours.paleCyan) === 0, 'a button covers its box');
        assert.equal(image.at(l - 5 * ratio, t), colours.paleCyan, 'and no more');
      }
      const hp = devicePixels(buttons[2], ratio, 3 * ratio);
      assert.ok(image.count(hp, colours.magenta) > 0.7 * (hp[2] - hp[0]) * (hp[3] - hp[1]));
      // The captions are dark text on the faces.
      for (const button of buttons) assert.ok(image.count(devicePixels(button, ratio, 3 * ratio), colours.black) > 10);
    });

    test('the page background is pale cyan to the viewport edges', () => {
      assert.equal(image.at(image.width - 1, image.height - 1), colours.paleCyan);
      assert.equal(image.at(0, image.height - 1), colours.paleCyan);
    });
  });
}

describe('page', () => {
  test('title, icon, faces loaded before the first frame, focus on もう一度', async () => {
    const page = await openPage(env);
    await servePageModules(page.context());
    assert.equal(await page.title(), 'tidora');
    const icon = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="icon"]');
      const response = await fetch(link.href);
      return { type: response.headers.get('content-type'), relative: link.getAttribute('href') };
    });
    assert.equal(icon.type, 'image/svg+xml');
    assert.ok(!icon.relative.startsWith('/'), 'relative address');
    const faces = await page.evaluate(async () => {
      const { faces } = await import('./js/faces.js');
      return Object.values(faces).map(({ family, characters }) => document.fonts.check(`16px "${family}"`, characters));
    });
    assert.deepEqual(faces, [true, true]);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'もう一度');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('a page that cannot start the game says which part failed instead of staying empty', async () => {
    const cases = {
      'no WebAssembly': {
        breakIt: (page) => page.addInitScript(() => delete globalThis.WebAssembly),
        said: 'このブラウザには WebAssembly がないため、ゲームを始められません。',
      },
      'a WebAssembly that cannot compile': {
        breakIt: (page) =>
          page.addInitScript(() => {
            // Neither at once nor in the background.
            WebAssembly.Module = function Module() {
              throw new WebAssembly.CompileError('not here');
            };
            WebAssembly.instantiate = () => Promise.reject(new WebAssembly.CompileError('not here'));
          }),
        said: 'ゲームを始められませんでした。',
      },
      'faces that load neither as files nor in their script': {
        breakIt: (page) => page.route(/tidora-gothic\.woff2|face_files\.js/, (route) => route.fulfill({ status: 404 })),
        said: 'ゲームの文字（フォント）を読み込めないため、ゲームを始められません。',
      },
    };
    for (const [name, { breakIt, said }] of Object.entries(cases)) {
      const page = await env.browser.newPage({ viewport: { width: 895, height: 677 } });
      const logged = [];
      page.on('console', (message) => message.type() === 'error' && logged.push(message.text()));
      await breakIt(page);
      await page.goto(env.url);
      await page.getByRole('alert').waitFor();
      assert.equal(await page.getByRole('alert').textContent(), said, name);
      assert.equal(await page.locator('#game').isHidden(), true, name);
      assert.equal(await page.locator('#loading').isHidden(), true, `${name}: no longer said to be loading`);
      assert.ok(logged.some((text) => text.includes('tidora: the game cannot start')), name);
      await page.close();
    }
  });

  test('the site works from any path on a host: every address in it is relative', async () => {
    const server = await serveSite(path.dirname(siteDir));
    const page = await env.browser.newPage({ viewport: { width: 895, height: 677 } });
    const failed = [];
    page.on('requestfailed', (request) => failed.push(request.url()));
    page.on('response', (response) => response.status() >= 400 && failed.push(response.url()));
    await page.goto(`${server.url}${path.basename(siteDir)}/`);
    await page.locator('#game').waitFor();
    const image = await shot(page);
    assert.equal(image.at(300, 200), colours.blue);
    assert.ok(image.count(devicePixels(message), colours.red) > 500, 'the message in its face');
    assert.deepEqual(failed, []);
    await page.close();
    server.close();
  });

  test('the few tallest and deepest characters stand for the ink of all a face shows', async () => {
    const page = await openPage(env);
    await servePageModules(page.context());
    const mismatches = await page.evaluate(async () => {
      const { faces } = await import('./js/faces.js');
      const { cssFont } = await import('./js/text_metrics.js');
      const context = document.createElement('canvas').getContext('2d');
      const wrong = [];
      for (const [face, { characters, tallest, deepest }] of Object.entries(faces)) {
        for (const size of [12, 16, 19, 24, 27, 29, 35, 48]) {
          for (const bold of [false, true]) {
            context.font = cssFont(face, size, bold);
            const all = context.measureText(characters);
            const few = context.measureText(tallest + deepest);
            if (all.actualBoundingBoxAscent !== few.actualBoundingBoxAscent || all.actualBoundingBoxDescent !== few.actualBoundingBoxDescent)
              wrong.push(`${face} ${size} ${bold}: ${all.actualBoundingBoxAscent}/${all.actualBoundingBoxDescent} against ${few.actualBoundingBoxAscent}/${few.actualBoundingBoxDescent}`);
          }
        }
      }
      return wrong;
    });
    assert.deepEqual(mismatches, []);
    await page.context().close();
  });

  test("the canvas's faces are told from a stand-in by their own measures", async () => {
    const facesInUse = (page) =>
      page.evaluate(async () => {
        const { TextMetrics } = await import('./js/text_metrics.js');
        return new TextMetrics().facesInUse();
      });
    const page = await openPage(env);
    await servePageModules(page.context());
    assert.equal(await facesInUse(page), true, 'the loaded faces');
    await page.context().close();
    // A page whose faces never come (both ways refused) sets the faces' text in a stand-in.
    const context = await env.browser.newContext({ viewport: { width: 895, height: 677 } });
    await context.route(/\/(fonts\/[\w-]+\.woff2|js\/face_files\.js)$/, (route) => route.abort());
    const refused = await context.newPage();
    await refused.goto(env.url);
    await refused.locator('#failure').waitFor();
    await servePageModules(context);
    assert.equal(await facesInUse(refused), false, 'stand-ins');
    await context.close();
  });

  test('every caption fits its box, the message on two lines, no ink cut at top or bottom', async () => {
    const page = await openPage(env);
    const captions = await shownCaptions(page);
    const messages = captions.filter((c) => c.part === 'message');
    assert.ok(captions.filter((c) => c.face === 'pop').length > 30);
    assert.deepEqual(messages[0].box, message, 'the message in its design box');
    for (const { caption, part, box, metrics, lines } of captions) {
      assert.ok(lines.length >= 1 && lines.length <= (part === 'message' ? 2 : 1), `${caption}: ${lines.length} lines`);
      assert.ok(lines.every((line) => line.x >= 0 && line.x + line.width <= box.width), `${caption}: every line as wide as the box at most`);
      assert.ok(lines[0].baseline >= metrics.inkAscent, `${caption}: top of the ink inside`);
      assert.ok(lines.at(-1).baseline + metrics.inkDescent <= box.height, `${caption}: bottom of the ink inside`);
    }
    await page.context().close();
  });

  test("the auto-sized labels get the desktop's boxes, within a design pixel or the recorded allowance", async () => {
    // caption, width, height, the browser's allowance, Windows' (tests/auto_sized_boxes.tsv).
    const recorded = new Map(
      readFileSync(new URL('../auto_sized_boxes.tsv', import.meta.url), 'utf8')
        .split('\n')
        .filter((line) => line && !line.startsWith('#'))
        .map((line) => line.split('\t'))
        .map(([caption, width, height, allowance]) => [caption, { width: Number(width), height: Number(height), allowance: Number(allowance) }]),
    );
    const page = await openPage(env);
    const sized = (await shownCaptions(page)).filter((c) => c.autoSize);
    assert.deepEqual(sized.map((c) => c.caption).sort(), [...recorded.keys()].sort());
    for (const { caption, box } of sized) {
      const desktop = recorded.get(caption);
      assert.ok(Math.abs(box.width - desktop.width) <= desktop.allowance, `${caption}: ${box.width} wide, the desktop's ${desktop.width}`);
      assert.ok(Math.abs(box.height - desktop.height) <= 1, `${caption}: ${box.height} high, the desktop's ${desktop.height}`);
    }
    // The sign on the screen has the box the engine gave it.
    const sign = await page.evaluate(() => {
      const style = document.getElementById('sign').style;
      return { width: parseFloat(style.width), height: parseFloat(style.height) };
    });
    const { box } = sized.find((c) => c.part === 'sign');
    assert.deepEqual(sign, { width: box.width, height: box.height });
    await page.context().close();
  });

  test('screen readers find the named holes, pictures, message and buttons', async () => {
    const page = await openPage(env);
    for (let i = 1; i <= 20; i++) {
      const hole = page.getByRole('button', { name: `穴 ${i}`, exact: true });
      assert.equal(await hole.count(), 1, `穴 ${i}`);
      assert.equal(await hole.getAttribute('aria-pressed'), 'false');
    }
    assert.equal(await page.getByRole('img', { name: 'ばらまきデビル', exact: true }).count(), 1);
    assert.equal(await page.getByRole('img', { name: 'ごみ袋' }).count(), 0, 'the garbage lies under the panel');
    assert.equal(await page.getByRole('group', { name: 'ごみステーション' }).count(), 1);
    assert.match(await page.locator('#message').textContent(), /^ごみが飛散しない/);
    for (const name of ['もう一度', 'おわり', 'HP']) assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1);
    assert.equal(await page.locator('#grade').isVisible(), false);
    await page.context().close();
  });
});
