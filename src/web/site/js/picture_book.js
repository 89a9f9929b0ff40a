// The game's pictures, loaded once and drawn stretched to a control's box at device resolution.
export const pictureFiles = ['devil', 'devil-beaten', 'victory', 'garbage'];

export class PictureBook {
  // baseUrl: the folder of the picture files; addresses: pictures the page carries, by name.
  constructor(baseUrl, addresses = {}) {
    this.baseUrl = baseUrl;
    this.addresses = addresses;
    this.images = new Map();
    this.rendered = new Map();
    this.arrived = () => {}; // told the name of each picture that arrives after the first paint
  }

  // Loads pictures; the promise settles once they can be drawn.
  async load(names) {
    await Promise.all(
      names.map(async (name) => {
        const image = new Image();
        image.src = this.addresses[name] ?? new URL(`${name}.svg`, this.baseUrl).href;
        await image.decode();
        this.images.set(name, image);
        this.rendered.forEach((_, key) => key.startsWith(`${name} `) && this.rendered.delete(key));
        this.arrived(name);
      }),
    );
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
