// Caption lines as the desktop sets them: wrapped where Japanese may wrap, the first baseline low
// enough for the highest ink. Runs in node alone.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { firstBaseline, layCaption, wrapLines } from '../../src/web/site/js/caption_layout.js';

// Every character ten pixels wide.
const tenEach = (text) => [...text].length * 10;
const texts = (lines) => lines.map((line) => line.text);

test('lines wrap at the box width, as full as they go', () => {
  const cases = [
    ['あいうえおかきくけこさ', 50, ['あいうえお', 'かきくけこ', 'さ']],
    ['あいうえお', 50, ['あいうえお']],
    ['あいうえお', 49, ['あいうえ', 'お']],
    // No line starts with 。, a small kana or the long vowel mark: the break moves back one.
    ['あいうえ。かき', 40, ['あいう', 'え。かき']],
    ['ステーション', 20, ['ス', 'テー', 'ショ', 'ン']],
    ['あいっう', 20, ['あ', 'いっ', 'う']],
    // No line ends with an opening bracket.
    ['あいう「え', 40, ['あいう', '「え']],
    // A Latin word stays whole where it can.
    ['あHPい', 20, ['あ', 'HP', 'い']],
    // Where no allowed break fits, the line breaks where it overflows.
    ['。。。。。。', 30, ['。。。', '。。。']],
    ['', 30, []],
  ];
  for (const [text, width, expected] of cases) assert.deepEqual(texts(wrapLines(text, width, tenEach)), expected, `${text} at ${width}`);
});

test('the first baseline: the face ascent share of an em, or the highest ink if that is higher', () => {
  // The pop face's ascent and descent (1160 and 288 units) at 29 px, and the gothic's (1802, 246).
  assert.equal(firstBaseline({ em: 29, ascent: 23.23, descent: 5.77, inkAscent: 21 }), (29 * 23.23) / 29);
  assert.equal(firstBaseline({ em: 29, ascent: 23.23, descent: 5.77, inkAscent: 25.5 }), 25.5);
  assert.ok(Math.abs(firstBaseline({ em: 24, ascent: 1802, descent: 246, inkAscent: 0 }) - (24 * 1802) / 2048) < 1e-9);
});

test('lines are centred across the box and one em apart', () => {
  const lines = layCaption('あいうえおかき', 50, { em: 29, ascent: 23, descent: 6, inkAscent: 24 }, tenEach);
  assert.deepEqual(lines, [
    { text: 'あいうえお', width: 50, x: 0, baseline: 24 },
    { text: 'かき', width: 20, x: 15, baseline: 53 },
  ]);
});
