// Where the game puts things, in design pixels (twips / 15), and its colours as the page draws them.
export const colours = {
  paleCyan: '#c0ffff',
  blue: '#0000ff',
  black: '#000000',
  red: '#ff0000',
  pink: '#ff8080',
  green: '#00ff00',
  yellow: '#ffff00',
  olive: '#404000',
  teal: '#00c0c0',
  magenta: '#ff00ff',
  signRed: '#c00000',
};

const holeTwips = [
  [4560, 3240, 375, 375], [5520, 3240, 375, 735], [6480, 3120, 255, 615], [6840, 4200, 495, 495],
  [7680, 3600, 375, 375], [8640, 3840, 255, 615], [8640, 3000, 855, 375], [4680, 4200, 255, 375],
  [4560, 5160, 375, 255], [5400, 5040, 615, 375], [5880, 4320, 495, 375], [7440, 4920, 735, 375],
  [8520, 5160, 375, 375], [4800, 6240, 615, 255], [6240, 5640, 975, 855], [7920, 6120, 1335, 375],
  [4680, 6960, 255, 375], [6120, 6840, 255, 735], [7320, 6960, 615, 615], [8280, 7080, 615, 255],
];

const box = (left, top, width, height) => ({ left, top, width, height });
export const holes = holeTwips.map(([l, t, w, h]) => box(l / 15, t / 15, w / 15, h / 15));
export const panel = box(272, 136, 377, 393);
export const message = box(88, 24, 761, 65);
export const taunt = box(0, 288, 273, 33);
export const devil = box(88, 328, 89, 73);
export const buttons = [box(768, 104, 73, 49), box(768, 176, 73, 49), box(768, 252, 73, 49)];
// The grade row's lead and tail words and its letters V, Ａ, B, C, D (design boxes; the words are
// sized to their captions).
export const gradeRow = box(264, 552, 426, 50);
export const gradeLetters = { V: box(424, 552, 31, 48), A: box(468, 560, 27, 35), B: box(509, 560, 25, 35), C: box(549, 560, 25, 35), D: box(589, 560, 25, 35) };
export const garbage = [box(288, 192, 105, 113), box(528, 192, 105, 113), box(288, 352, 105, 113), box(528, 352, 105, 113)];
export const garbageSize = { width: 105, height: 113 };
export const clientSize = { width: 895, height: 677 };

export function centre(b) {
  return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
}

// A box in device pixels [left, top, right, bottom), shrunk by some pixels on each side.
export function devicePixels(b, ratio = 1, inset = 0) {
  return [
    Math.round(b.left * ratio) + inset,
    Math.round(b.top * ratio) + inset,
    Math.round((b.left + b.width) * ratio) - inset,
    Math.round((b.top + b.height) * ratio) - inset,
  ];
}
