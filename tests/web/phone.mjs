// Playing on a phone: touch contexts at phone sizes, where the page puts things (measured from the
// page itself), taps on the holes, and the target size rule of WCAG 2.5.8.
import { waitForGame } from './harness.mjs';

// Phones upright and on their side, in CSS pixels, at the device pixel ratios phones have.
export const phones = [
  { width: 360, height: 640, ratio: 2, arrangement: 'portrait' },
  { width: 390, height: 844, ratio: 3, arrangement: 'portrait' },
  { width: 430, height: 932, ratio: 2, arrangement: 'portrait' },
  { width: 640, height: 360, ratio: 2, arrangement: 'landscape' },
  { width: 844, height: 390, ratio: 3, arrangement: 'landscape' },
  { width: 932, height: 430, ratio: 2, arrangement: 'landscape' },
];

export const sizeName = ({ width, height }) => `${width} x ${height}`;

// A phone's page: touch input, the viewport the page declares, and a paused clock so that every
// game on it draws the same trap and nothing moves until the test lets the clock run.
export async function openPhone(env, { width, height, ratio }) {
  const context = await env.browser.newContext({
    viewport: { width, height },
    deviceScaleFactor: ratio,
    hasTouch: true,
    isMobile: true,
  });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error));
  const start = new Date('2026-05-01T10:00:00Z');
  await page.clock.install({ time: start });
  await page.goto(env.url);
  await waitForGame(page);
  await page.clock.pauseAt(new Date(start.getTime() + 60_000));
  // The first game was drawn before the clock stopped: play from one drawn on the stopped clock.
  await tapButton(page, 'もう一度');
  return page;
}

// The element's box on the screen, in CSS pixels.
export async function rectOf(locator) {
  return locator.evaluate((element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
}

// The hole elements' boxes on the screen, by hole index (null where a hole is not shown).
export async function holeRects(page) {
  return page.evaluate(() => {
    const rects = Array(20).fill(null);
    for (const hole of document.querySelectorAll('.hole')) {
      if (hole.hidden || !hole.isConnected) continue;
      const r = hole.getBoundingClientRect();
      rects[Number(hole.dataset.hole)] = { left: r.left, top: r.top, width: r.width, height: r.height };
    }
    return rects;
  });
}

export const centreOf = (r) => ({ x: r.left + r.width / 2, y: r.top + r.height / 2 });

// A tap on the middle of a hole, where the page shows it.
export async function tapHole(page, index) {
  const rect = (await holeRects(page))[index];
  if (!rect) throw new Error(`hole ${index + 1} is not shown`);
  const { x, y } = centreOf(rect);
  await page.touchscreen.tap(x, y);
}

export async function tapButton(page, name) {
  const { x, y } = centreOf(await rectOf(page.getByRole('button', { name, exact: true })));
  await page.touchscreen.tap(x, y);
}

export const gradeShown = (page) => page.locator('#grade').isVisible();

// Taps holes in the order given until the game ends (the grade row shows): the last hole tapped.
export async function tapUntilTheGameEnds(page, order) {
  for (const index of order) {
    await tapHole(page, index);
    if (await gradeShown(page)) return index;
  }
  throw new Error('the game did not end');
}

// Where WCAG 2.5.8 is not met: a target under 24 x 24 CSS pixels whose 24 px circle on its centre
// meets another target, or the circle of another small target. Returns the failing pairs.
export function targetSpacingFailures(targets) {
  const small = (r) => r.width < 24 || r.height < 24;
  const failures = [];
  for (const [i, a] of targets.entries()) {
    if (!small(a)) continue;
    const c = centreOf(a);
    for (const [j, b] of targets.entries()) {
      if (i === j) continue;
      const dx = Math.max(b.left - c.x, 0, c.x - b.left - b.width);
      const dy = Math.max(b.top - c.y, 0, c.y - b.top - b.height);
      const circles = small(b) && Math.hypot(c.x - centreOf(b).x, c.y - centreOf(b).y) < 24;
      if (Math.hypot(dx, dy) < 12 || circles) failures.push([i, j]);
    }
  }
  return failures;
}

// How much of a box lies inside the viewport.
export function shareOnScreen(r, width, height) {
  const w = Math.max(0, Math.min(r.left + r.width, width) - Math.max(r.left, 0));
  const h = Math.max(0, Math.min(r.top + r.height, height) - Math.max(r.top, 0));
  return (w * h) / (r.width * r.height);
}

// A box in device pixels [left, top, right, bottom), shrunk by some device pixels on each side.
export function deviceBox(r, ratio, inset = 0) {
  return [
    Math.round(r.left * ratio) + inset,
    Math.round(r.top * ratio) + inset,
    Math.round((r.left + r.width) * ratio) - inset,
    Math.round((r.top + r.height) * ratio) - inset,
  ];
}
