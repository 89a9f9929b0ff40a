// Reads a screenshot's pixels: a small decoder for the 8-bit PNGs Chromium writes, and colour counts.
import { inflateSync } from 'node:zlib';

export function decodePng(buffer) {
  let offset = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colourType, , , interlace] = body.subarray(8);
      if (depth !== 8 || interlace !== 0 || ![2, 6].includes(colourType)) throw new Error('unexpected PNG format');
      channels = colourType === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += length + 12;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + x] = value & 0xff;
    }
  }
  return new Image(width, height, channels, pixels);
}

export class Image {
  constructor(width, height, channels, pixels) {
    Object.assign(this, { width, height, channels, pixels });
  }

  // The part of the image in a box of device pixels [left, top, right, bottom).
  crop([left, top, right, bottom]) {
    const width = right - left;
    const pixels = new Uint8Array(width * (bottom - top) * this.channels);
    for (let y = top; y < bottom; y++) {
      const row = this.pixels.subarray((y * this.width + left) * this.channels, (y * this.width + right) * this.channels);
      pixels.set(row, (y - top) * width * this.channels);
    }
    return new Image(width, bottom - top, this.channels, pixels);
  }

  // The colour at a device pixel, as "#rrggbb".
  at(x, y) {
    const i = (y * this.width + x) * this.channels;
    return '#' + [0, 1, 2].map((c) => this.pixels[i + c].toString(16).padStart(2, '0')).join('');
  }

  // {colour: count} over a box of device pixels [left, top, right, bottom).
  colours([left, top, right, bottom]) {
    const counts = {};
    for (let y = Math.max(0, top); y < Math.min(bottom, this.height); y++) {
      for (let x = Math.max(0, left); x < Math.min(right, this.width); x++) {
        const colour = this.at(x, y);
        counts[colour] = (counts[colour] || 0) + 1;
      }
    }
    return counts;
  }

  count(box, colour) {
    return this.colours(box)[colour] || 0;
  }

  // Whether every pixel of the box has the colour.
  all(box, colour) {
    const counts = this.colours(box);
    return Object.keys(counts).length === 1 && counts[colour] > 0;
  }

  // The rows of the box holding any pixel of the colour.
  rowsWith(box, colour) {
    const rows = [];
    for (let y = box[1]; y < box[3]; y++) {
      if (this.count([box[0], y, box[2], y + 1], colour) > 0) rows.push(y);
    }
    return rows;
  }
}

// How many pixels of two images of one size differ by more than the tolerance in some channel
// (antialiased corners may be rasterised a level apart from one frame to the next).
export function differingPixels(a, b, tolerance = 2) {
  if (a.width !== b.width || a.height !== b.height) return Infinity;
  let count = 0;
  for (let i = 0; i < a.width * a.height; i++) {
    for (let c = 0; c < 3; c++) {
      if (Math.abs(a.pixels[i * a.channels + c] - b.pixels[i * b.channels + c]) > tolerance) {
        count++;
        break;
      }
    }
  }
  return count;
}
