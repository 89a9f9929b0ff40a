// How the game's client area sits in the viewport: one CSS pixel per game pixel, or scaled down to
// a narrower viewport's width; its height follows the viewport's.
const designWidth = 895;
const designHeight = 677;

export function fitStage(viewWidth, viewHeight) {
  const scale = viewWidth > 0 && viewWidth < designWidth ? viewWidth / designWidth : 1;
  const clientHeight = Math.max(viewHeight / scale, designHeight);
  return { scale, clientWidth: designWidth, clientHeight };
}
