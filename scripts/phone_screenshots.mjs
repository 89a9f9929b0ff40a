// Plays the browser game on a phone in headless Chromium and keeps pictures of it for the README:
// the start and a lost game, upright (390 x 844) and on its side (844 x 390).
// Usage: node phone_screenshots.mjs OUTPUT_DIR (TIDORA_SITE names the built site)
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { setUp } from '../tests/web/harness.mjs';
import { openPhone, tapButton, tapUntilTheGameEnds } from '../tests/web/phone.mjs';

// A lost game looks best with a few holes repaired before the trap; games are drawn at random.
const wantedRepairs = 3;
const games = 8;

const out = process.argv[2];
if (!out) {
  console.error('usage: phone_screenshots.mjs OUTPUT_DIR');
  process.exit(2);
}
mkdirSync(out, { recursive: true });

const env = await setUp();
try {
  for (const [name, width, height] of [
    ['portrait', 390, 844],
    ['landscape', 844, 390],
  ]) {
    const page = await openPhone(env, { width, height, ratio: 1 });
    const save = async (what) => {
      const file = path.join(out, `${name}-${what}.png`);
      await page.screenshot({ path: file });
      console.log(`screenshots: ${file}`);
    };
    await save('start');
    for (let game = 0; game < games; game++) {
      const trap = await tapUntilTheGameEnds(page, [...Array(20).keys()]);
      const lost = (await page.locator('#grade').textContent()) !== '今回の成績は V です';
      if (lost && (trap >= wantedRepairs || game === games - 1)) break;
      // Another trap: the next game is drawn a moment later.
      await page.clock.runFor(1000);
      await tapButton(page, 'もう一度');
    }
    // The garbage flies out for about a second and a half and comes to rest around the panel.
    await page.clock.runFor(3000);
    await save('lost');
    await page.context().close();
  }
} finally {
  await env.close();
}
