// Measuring text in the cut faces for the engine's caption rule: advances, the faces' extents and ink, in design pixels.
import { faces } from './faces.js';

// A text with a character the design's captions never show is set in the face's cut for the
// translations, which holds every character of theirs, so a translated caption is shaped in one
// font; the design's captions keep the cut they have always had.
export function familiesFor(face, text = '') {
  const { family, characters, translated } = faces[face];
  if (!translated || [...text].every((c) => characters.includes(c))) return `"${family}"`;
  return `"${translated.family}", "${family}"`;
}

export function cssFont(face, size, bold, text = '') {
  return `${bold ? 'bold ' : ''}${size}px ${familiesFor(face, text)}`;
}

export class TextMetrics {
  constructor() {
    this.context = document.createElement('canvas').getContext('2d');
    this.lineMetrics = new Map();
  }

  measure(text, face, size, bold) {
    this.context.font = cssFont(face, size, bold, text);
    return this.context.measureText(text);
  }

  width(text, face, size, bold) {
    return this.measure(text, face, size, bold).width;
  }

  // The face's ascent and descent at a size, and the highest and lowest ink of all the characters
  // the game shows in it: those of the few characters whose outlines reach furthest (the font cut
  // finds them, and a test checks that they stand for all the others).
  metricsOf(face, size, bold) {
    const key = `${face} ${size} ${bold}`;
    let metrics = this.lineMetrics.get(key);
    if (!metrics) {
      const m = this.measure(faces[face].tallest + faces[face].deepest, face, size, bold);
      metrics = {
        ascent: m.fontBoundingBoxAscent,
        descent: m.fontBoundingBoxDescent,
        inkAscent: m.actualBoundingBoxAscent,
        inkDescent: m.actualBoundingBoxDescent,
      };
      this.lineMetrics.set(key, metrics);
    }
    return metrics;
  }

  faceExtent(face, size, bold) {
    const { ascent, descent } = this.metricsOf(face, size, bold);
    return { ascent, descent };
  }

  // Where a text's ink lies set on one line, from the pen on the baseline (y downwards).
  ink(text, face, size, bold) {
    const m = this.measure(text, face, size, bold);
    return { left: -m.actualBoundingBoxLeft, top: -m.actualBoundingBoxAscent, right: m.actualBoundingBoxRight, bottom: m.actualBoundingBoxDescent };
  }

  // Whether the canvas sets text in the cut faces themselves: WebKitGTK now and then still measures
  // and draws a face in a stand-in for a moment after the face has loaded. Told by the face's own
  // measures, which the build read from the face: the ink of its tallest and deepest characters
  // and the advance of all it holds, at a size where a stand-in's differ by several pixels (the
  // engines give the ink in whole pixels).
  facesInUse() {
    const size = 200;
    return Object.entries(faces).every(([face, { characters, tallest, deepest, em }]) => {
      const ink = this.measure(tallest + deepest, face, size, false);
      return (
        Math.abs(ink.actualBoundingBoxAscent - em.inkAscent * size) <= 1.5 &&
        Math.abs(ink.actualBoundingBoxDescent - em.inkDescent * size) <= 1.5 &&
        Math.abs(this.width(characters, face, size, false) - em.advance * size) <= em.advance * size * 0.005
      );
    });
  }

  // The characters asked about are those the game shows in the face: the design's are stood for
  // by the cut's tallest; those of a translated caption are measured themselves.
  inkAscent(characters, face, size, bold) {
    const { inkAscent } = this.metricsOf(face, size, bold);
    if ([...characters].every((c) => faces[face].characters.includes(c))) return inkAscent;
    return Math.max(inkAscent, this.measure(characters, face, size, bold).actualBoundingBoxAscent);
  }
}
