// How the client area takes the viewport: one CSS pixel per game pixel down to 895 wide, scaled
// below that, and never shorter than the design. Runs in node alone.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { fitStage } from '../../src/web/site/js/stage_fit.js';

test('the stage fits the viewport', () => {
  const cases = [
    // viewport          scale        client height (game pixels)
    [[895, 677], { scale: 1, clientHeight: 677 }],
    [[1280, 900], { scale: 1, clientHeight: 900 }],
    [[1280, 500], { scale: 1, clientHeight: 677 }], // shorter: the page scrolls
    [[390, 844], { scale: 390 / 895, clientHeight: 844 / (390 / 895) }],
    [[844, 390], { scale: 844 / 895, clientHeight: 677 }],
  ];
  for (const [[width, height], expected] of cases) {
    const fit = fitStage(width, height, { width: 895, height: 677 });
    assert.equal(fit.clientWidth, 895);
    assert.ok(Math.abs(fit.scale - expected.scale) < 1e-12, `${width}x${height}`);
    assert.ok(Math.abs(fit.clientHeight - expected.clientHeight) < 1e-9, `${width}x${height}`);
  }
});
