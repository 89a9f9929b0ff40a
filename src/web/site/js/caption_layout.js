// Laying out a label's caption as the desktop does: centred, from the top, wrapped at the box width.

// Characters a line may not start with, and those it may not end with; between any other two
// characters a Japanese text may wrap.
const noLineStart = new Set([...'、。，．・：；？！ー…‥）」』】〕〉》’”ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!),.:;?]}']);
const noLineEnd = new Set([...'（「『【〔〈《‘“([{']);
const latinWord = /^[A-Za-z0-9]$/;

function canWrapBetween(before, after) {
  if (noLineStart.has(after) || noLineEnd.has(before)) return false;
  return !(latinWord.test(before) && latinWord.test(after));
}

// Splits a text into lines no wider than the width, as widely as they go; measure(text) gives a
// text's advance width. A line that cannot wrap where the rules allow wraps where it overflows.
export function wrapLines(text, width, measure) {
  const characters = [...text];
  const lines = [];
  let start = 0;
  while (start < characters.length) {
    // The longest run from start that fits (at least one character), found by halving: widths
    // grow with every character added.
    let end = start + 1;
    let over = characters.length + 1;
    while (over - end > 1) {
      const middle = (end + over) >> 1;
      if (measure(characters.slice(start, middle).join('')) <= width) end = middle;
      else over = middle;
    }
    if (end < characters.length) {
      let at = end;
      while (at > start && !canWrapBetween(characters[at - 1], characters[at])) at--;
      if (at > start) end = at;
    }
    const line = characters.slice(start, end).join('');
    lines.push({ text: line, width: measure(line) });
    start = end;
  }
  return lines;
}

// Where the first line's baseline sits below the box's top: where the face's own ascent puts it
// in an em-high line, or lower if some character's ink reaches higher, so that no glyph's top is
// cut by the box.
export function firstBaseline({ em, ascent, descent, inkAscent }) {
  const faceHeight = ascent + descent;
  const share = faceHeight > 0 ? (em * ascent) / faceHeight : em;
  return Math.max(share, inkAscent);
}

// A caption's lines with their offsets from the box's top-left corner, one em apart.
export function layCaption(caption, boxWidth, metrics, measure) {
  const baseline = firstBaseline(metrics);
  return wrapLines(caption, boxWidth, measure).map((line, i) => ({
    text: line.text,
    width: line.width,
    x: (boxWidth - line.width) / 2,
    baseline: baseline + i * metrics.em,
  }));
}
