// Draws the session's paint list on the canvas, one repainted region at a time, in device pixels.
import { cssFont } from './text_metrics.js';

function intersects(a, b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

export class CanvasPainter {
  constructor(canvas, pictures) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    this.pictures = pictures;
    this.scale = 1; // device pixels per design pixel
    // The window's background and the focus ring's bands, as the engine's view gives them.
    this.colours = { window: '', ringOuter: '', ringInner: '' };
  }

  // Sizes the backing store to the whole device pixels the game's pixels cover at the stage's
  // scale (never more: a canvas a fraction wider than the viewport would make the page scroll),
  // and the canvas to exactly that many CSS pixels, so nothing is resampled.
  setSize(designWidth, designHeight, stageScale, ratio) {
    const devicePixels = (designPixels) => Math.max(1, Math.floor(designPixels * stageScale * ratio + 1e-6));
    const width = devicePixels(designWidth);
    const height = devicePixels(designHeight);
    if (this.canvas.width !== width) this.canvas.width = width;
    if (this.canvas.height !== height) this.canvas.height = height;
    this.canvas.style.width = `${width / ratio}px`;
    this.canvas.style.height = `${height / ratio}px`;
    this.scale = width / designWidth;
  }

  // A game box as whole device pixels: edges rounded, so neighbouring boxes meet without seams.
  device(box) {
    const s = this.scale;
    const left = Math.round(box.left * s);
    const top = Math.round(box.top * s);
    return { x: left, y: top, w: Math.round((box.left + box.width) * s) - left, h: Math.round((box.top + box.height) * s) - top };
  }

  // Repaints the boxes (design pixels): background, then every item touching one, then the ring.
  paint(boxes, items, ring) {
    if (!boxes.length) return;
    const c = this.context;
    const s = this.scale;
    c.save();
    c.beginPath();
    for (const box of boxes) {
      const x = Math.floor(box.left * s);
      const y = Math.floor(box.top * s);
      c.rect(x, y, Math.ceil((box.left + box.width) * s) - x, Math.ceil((box.top + box.height) * s) - y);
    }
    c.clip();
    c.fillStyle = this.colours.window;
    c.fillRect(0, 0, this.canvas.width, this.canvas.height);
    for (const item of items) {
      if (boxes.some((box) => intersects(box, item.box))) this.drawItem(item);
    }
    if (ring && boxes.some((box) => intersects(box, ring))) this.drawRing(ring);
    c.restore();
  }

  paintAll(items, ring) {
    this.paint([{ left: 0, top: 0, width: this.canvas.width / this.scale, height: this.canvas.height / this.scale }], items, ring);
  }

  drawItem(item) {
    if (item.kind === 'shape') this.drawShape(item);
    else if (item.kind === 'picture') this.drawPicture(item);
    else this.drawLabel(item);
  }

  drawShape(item) {
    const c = this.context;
    const r = this.device(item.box);
    c.fillStyle = item.back;
    c.fillRect(r.x, r.y, r.w, r.h);
    // A one-pixel border inside the box.
    const t = Math.max(1, Math.round(this.scale));
    c.fillStyle = item.border;
    c.fillRect(r.x, r.y, r.w, t);
    c.fillRect(r.x, r.y + r.h - t, r.w, t);
    c.fillRect(r.x, r.y, t, r.h);
    c.fillRect(r.x + r.w - t, r.y, t, r.h);
  }

  drawPicture(item) {
    const r = this.device(item.box);
    if (r.w > 0 && r.h > 0 && this.pictures.has(item.picture)) this.context.drawImage(this.pictures.canvasFor(item.picture, r.w, r.h), r.x, r.y);
  }

  // A label's back colour, then its caption's lines where the engine laid them out.
  drawLabel(item) {
    const c = this.context;
    const r = this.device(item.box);
    if (item.back) {
      c.fillStyle = item.back;
      c.fillRect(r.x, r.y, r.w, r.h);
    }
    if (!item.lines.length) return;
    const s = this.scale;
    c.save();
    c.beginPath();
    c.rect(r.x, r.y, r.w, r.h);
    c.clip();
    c.font = cssFont(item.face, item.size * s, item.bold, item.caption);
    c.fillStyle = item.fore;
    c.textAlign = 'left';
    c.textBaseline = 'alphabetic';
    for (const line of item.lines) {
      c.fillText(line.text, (item.box.left + line.x) * s, Math.round((item.box.top + line.baseline) * s));
    }
    c.restore();
  }

  // The focus ring: two pixels of yellow outside two pixels of black, around the hole.
  drawRing(ring) {
    const c = this.context;
    const r = this.device(ring);
    const t = Math.max(1, Math.round(2 * this.scale));
    const frame = (x, y, w, h, colour) => {
      c.fillStyle = colour;
      c.fillRect(x, y, w, t);
      c.fillRect(x, y + h - t, w, t);
      c.fillRect(x, y, t, h);
      c.fillRect(x + w - t, y, t, h);
    };
    frame(r.x, r.y, r.w, r.h, this.colours.ringOuter);
    frame(r.x + t, r.y + t, r.w - 2 * t, r.h - 2 * t, this.colours.ringInner);
  }
}
