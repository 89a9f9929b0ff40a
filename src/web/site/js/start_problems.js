// What keeps the game from starting, said in the player's words: which part was refused or could
// not load, and by whom, from what the browser reported while the page started. The lines are the
// page's own (page_texts.js), named by these keys.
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

// The key of the line to show for an error that ended the start: webAssemblyMissing,
// webAssemblyBlocked, facesBlocked, facesMissing or unknown.
export function reasonFor(error, refusals, webAssembly = globalThis.WebAssembly) {
  const part = error instanceof StartProblem ? error.part : null;
  if (part === 'engine') {
    if (typeof webAssembly !== 'object') return 'webAssemblyMissing';
    const said = String(error.cause?.message ?? '');
    if (refusals.some(refusedEval) || /Content.Security.Policy|CSP|unsafe-eval/i.test(said)) return 'webAssemblyBlocked';
    return 'unknown';
  }
  if (part === 'faces') return refusals.some(refusedFace) ? 'facesBlocked' : 'facesMissing';
  return 'unknown';
}
