// The game's pictures, loaded once and drawn stretched to a control's box at device resolution. A
// picture that fails to load is fetched again, sooner once the browser is back online, until it
// comes: nothing is left unpainted for good, and no failure escapes as an error.
export const pictureFiles = ['devil', 'devil-beaten', 'victory', 'garbage'];

const firstRetryMs = 500;
const longestRetryMs = 15000;

export class PictureBook {
  // baseUrl: the folder of the picture files.
  constructor(baseUrl, window = globalThis) {
    this.baseUrl = baseUrl;
    this.window = window;
    this.images = new Map();
    this.loading = new Map();
    this.rendered = new Map();
    this.wakeRetries = new Set();
    this.arrived = () => {}; // told the name of each picture that arrives after the first paint
    window.addEventListener?.('online', () => this.wakeRetries.forEach((wake) => wake()));
  }

  // Loads pictures; the promise settles once they can be drawn, however many tries that takes.
  load(names) {
    return Promise.all(names.map((name) => this.loadOne(name)));
  }

  loadOne(name) {
    if (this.images.has(name)) return Promise.resolve();
    if (!this.loading.has(name)) this.loading.set(name, this.fetchUntilLoaded(name));
    return this.loading.get(name);
  }

  async fetchUntilLoaded(name) {
    const address = new URL(`${name}.svg`, this.baseUrl).href;
    for (let attempt = 0; ; attempt++) {
      try {
        const image = new Image();
        image.src = address;
        await image.decode();
        this.images.set(name, image);
        this.loading.delete(name);
        this.rendered.forEach((_, key) => key.startsWith(`${name} `) && this.rendered.delete(key));
        this.arrived(name);
        return;
      } catch {
        await this.pause(Math.min(firstRetryMs * 2 ** attempt, longestRetryMs));
      }
    }
  }

  pause(ms) {
    return new Promise((resolve) => {
      const wake = () => {
        this.window.clearTimeout(timer);
        this.wakeRetries.delete(wake);
        resolve();
      };
      const timer = this.window.setTimeout(wake, ms);
      this.wakeRetries.add(wake);
    });
  }

  has(name) {
    return this.images.has(name);
  }

  // The picture rendered at exactly this many device pixels, its aspect ratio ignored as the
  // design's picture boxes do.
  canvasFor(name, width, height) {
    const key = `${name} ${width}x${height}`;
    let canvas = this.rendered.get(key);
    if (!canvas) {
      canvas = document.createElement('canvas');
      canvas.width = Math.max(1, width);
      canvas.height = Math.max(1, height);
      const image = this.images.get(name);
      if (image) canvas.getContext('2d').drawImage(image, 0, 0, width, height);
      this.rendered.set(key, canvas);
    }
    return canvas;
  }
}
