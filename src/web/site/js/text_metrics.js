// Measuring text in the cut faces: advance widths and the metrics that place a caption's lines.
import { faces } from './faces.js';
import { layCaption } from './caption_layout.js';

export function cssFont(face, size, bold) {
  return `${bold ? 'bold ' : ''}${size}px "${faces[face].family}"`;
}

export class TextMetrics {
  constructor() {
    this.context = document.createElement('canvas').getContext('2d');
    this.lineMetrics = new Map();
    this.layouts = new Map();
  }

  width(text, face, size, bold) {
    this.context.font = cssFont(face, size, bold);
    return this.context.measureText(text).width;
  }

  // The face's ascent and descent at a size, and the highest and lowest ink of all the characters
  // the game shows in it: those of the few characters whose outlines reach furthest.
  metricsOf(face, size, bold) {
    const key = `${face} ${size} ${bold}`;
    let metrics = this.lineMetrics.get(key);
    if (!metrics) {
      this.context.font = cssFont(face, size, bold);
      const m = this.context.measureText(faces[face].tallest + faces[face].deepest);
      metrics = {
        em: size,
        ascent: m.fontBoundingBoxAscent,
        descent: m.fontBoundingBoxDescent,
        inkAscent: m.actualBoundingBoxAscent,
        inkDescent: m.actualBoundingBoxDescent,
      };
      this.lineMetrics.set(key, metrics);
    }
    return metrics;
  }

  // A label's caption laid out in its box (pixels), kept while caption, font and width stay.
  layout(caption, face, size, bold, boxWidth) {
    const key = `${caption}\n${face} ${size} ${bold} ${boxWidth}`;
    let lines = this.layouts.get(key);
    if (!lines) {
      const metrics = this.metricsOf(face, size, bold);
      lines = layCaption(caption, boxWidth, metrics, (text) => this.width(text, face, size, bold));
      this.layouts.set(key, lines);
    }
    return lines;
  }
}
