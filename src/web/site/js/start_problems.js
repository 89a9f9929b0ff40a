// What keeps the game from starting, said in the player's words: which part was refused or could
// not load, and by whom, from what the browser reported while the page started.
export const reasons = {
  webAssemblyMissing: 'このブラウザには WebAssembly がないため、ゲームを始められません。',
  webAssemblyBlocked: 'このページを載せたサイトの設定が WebAssembly を止めているため、ゲームを始められません。',
  facesBlocked: 'このページを載せたサイトの設定がゲームの文字（フォント）を止めているため、ゲームを始められません。',
  facesMissing: 'ゲームの文字（フォント）を読み込めないため、ゲームを始められません。',
  unknown: 'ゲームを始められませんでした。',
};

// An error that knows which part of the start failed: 'engine' or 'faces'.
export class StartProblem extends Error {
  constructor(part, cause) {
    super(`${part}: ${cause?.message ?? cause}`, { cause });
    this.part = part;
  }
}

// Collects the host's refusals (content security policy) from now on.
export function watchRefusals(document) {
  const refusals = [];
  document.addEventListener('securitypolicyviolation', (event) => refusals.push(event));
  return refusals;
}

const refusedEval = (event) => /eval/.test(event.blockedURI) || /eval/.test(event.sample ?? '');
const refusedFace = (event) => /font-src/.test(event.effectiveDirective) || /face_files/.test(event.blockedURI);

// The line to show for an error that ended the start.
export function reasonFor(error, refusals, webAssembly = globalThis.WebAssembly) {
  const part = error instanceof StartProblem ? error.part : null;
  if (part === 'engine') {
    if (typeof webAssembly !== 'object') return reasons.webAssemblyMissing;
    const said = String(error.cause?.message ?? '');
    if (refusals.some(refusedEval) || /Content.Security.Policy|CSP|unsafe-eval/i.test(said)) return reasons.webAssemblyBlocked;
    return reasons.unknown;
  }
  if (part === 'faces') return refusals.some(refusedFace) ? reasons.facesBlocked : reasons.facesMissing;
  return reasons.unknown;
}
