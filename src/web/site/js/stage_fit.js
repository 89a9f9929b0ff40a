// How the game's client area sits in the viewport: one CSS pixel per game pixel, or scaled down to
// a narrower viewport's width; its height follows the viewport's.
// design: the client area's size as the design makes it (895 x 677), the least it gets.
export function fitStage(viewWidth, viewHeight, design) {
  const scale = viewWidth > 0 && viewWidth < design.width ? viewWidth / design.width : 1;
  const clientHeight = Math.max(viewHeight / scale, design.height);
  return { scale, clientWidth: design.width, clientHeight };
}
