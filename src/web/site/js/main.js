// Start of the page: the engine comes with the page's script, which js/start_screen.js runs once
// the start screen the page drew is on screen, so that nothing here is compiled or run before it.
// The two cut faces and the start screen's picture load beside it; the game shows only once all
// are ready over that screen, so no text is ever drawn
// in a stand-in face. Once that first frame is on screen, the screen-reader layer joins, the other
// pictures load, drawn as they arrive, and the browser is asked to keep the site for offline play.
import createTidora from './tidora.js';
import { gameClass } from './engine.js';
import { engineBytes } from './engine_bytes.js';
import { faces } from './faces.js';
import { GamePage } from './game_page.js';
import { keepOfflineCopy } from './offline_copy.js';
import { pageLanguageOf, pageLines, playersLanguages, showPageLanguage } from './page_language.js';
import { PictureBook, pictureFiles } from './picture_book.js';
import { StartProblem, reasonFor, watchRefusals } from './start_problems.js';
import { TextMetrics } from './text_metrics.js';

const refusals = watchRefusals(document);
// The script runs: whatever still holds the game back, it is not a refused script.
document.getElementById('stalled')?.remove();
// The page's lines in the player's language from now on; the engine's choice, once it has one,
// stands for them.
let pageLanguage = pageLanguageOf(playersLanguages(window));
showPageLanguage(document, pageLanguage);

// A sandboxed frame or a file: address has no origin of its own, and font files, which are fetched
// under CORS, are refused to it: there the faces come in their script from the start, so that
// nothing is tried that the browser refuses with an error. js/preload_faces.js asks the same.
const fontFilesRefused = self.origin === 'null' || location.protocol === 'file:';
// There the words only a screen reader reads are set in a system face: the style sheet's faces of
// the game's names would be fetched, and refused, for a character the cut faces lack.
if (fontFilesRefused) document.documentElement.classList.add('faces-in-script');
// The game's first picture, which the start screen asks for beside the game's script.
const shownAtStart = ['devil'];

// The cuts of the faces a page needs: the design's, and the translations' where the page shows a
// translation.
function cutsOf(translated) {
  return Object.values(faces).flatMap((face) => (translated && face.translated ? [face, face.translated] : [face]));
}

function loadFaceSet(document, translated) {
  return Promise.all(
    cutsOf(translated).flatMap(({ family, characters }) => [
      document.fonts.load(`16px "${family}"`, characters),
      document.fonts.load(`bold 16px "${family}"`, characters),
    ]),
  );
}

// The faces as font files where the page may fetch them; else, or where a host refuses them, the
// same faces inside a script, which is fetched without CORS (every cut, as the script holds them).
async function loadFaces(document, translated) {
  if (!fontFilesRefused) {
    try {
      await loadFaceSet(document, translated);
      return;
    } catch (refused) {
      console.info('tidora: the font files were refused; the faces come in a script', refused);
    }
  }
  try {
    await loadScript(document, 'js/face_files.js');
    for (const [key, bytes] of Object.entries(self.tidoraFaceFiles)) {
      const [name, cut] = key.split('-');
      const { family } = cut ? faces[name][cut] : faces[name];
      const face = new FontFace(family, bytesOf(bytes));
      // Added after the style sheet's faces of the same name, so it is the one the page's text uses.
      document.fonts.add(await face.load());
    }
  } catch (error) {
    throw new StartProblem('faces', error);
  }
}

function loadScript(document, address) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = new URL(address, document.baseURI).href;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`${address} did not load`));
    document.head.append(script);
  });
}

// The engine from the code the page's script carries, compiled and instantiated at once: the
// code is small enough to compile in a few milliseconds, and an asynchronous compile's answer
// waits for a turn of the page's busy main thread, which came later than the compile itself. An
// engine that refuses to compile on the main thread gets the asynchronous compile instead.
function loadEngine() {
  return new Promise((resolve, reject) => {
    const fail = (error) => reject(new StartProblem('engine', error));
    if (typeof WebAssembly !== 'object') {
      fail(new Error('no WebAssembly'));
      return;
    }
    createTidora({
      instantiateWasm(imports, receive) {
        const bytes = engineBytes();
        let module;
        try {
          module = new WebAssembly.Module(bytes);
        } catch {
          // The engine's own loader would only log a failure and wait for ever.
          WebAssembly.instantiate(bytes, imports).then(({ instance, module }) => receive(instance, module), fail);
          return {};
        }
        try {
          receive(new WebAssembly.Instance(module, imports), module);
        } catch (error) {
          fail(error);
        }
        return {};
      },
    }).then(resolve, fail);
  });
}

function bytesOf(base64) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// A face that has loaded is not always in the canvas's use at once (WebKitGTK under load may set
// text in a stand-in for a while, and a canvas that measured then kept doing so for as long as it
// was watched): the game's text is measured and drawn only once a canvas measures the faces' own
// shapes. Each frame asks a new canvas, which also has the engine look at its faces again (with
// that, the wait never passed 600 ms on a busy machine, where one canvas asked again and again
// waited on for ten seconds). Where the faces never come (an engine whose measures differ from
// the face's by more than the allowance), the game starts all the same after two seconds.
// Resolves to the measures the game uses.
async function metricsInUse() {
  const until = performance.now() + 2000;
  let frames = 0;
  let metrics = new TextMetrics();
  while (!metrics.facesInUse() && performance.now() < until) {
    frames++;
    await new Promise((resolve) => requestAnimationFrame(resolve));
    metrics = new TextMetrics();
  }
  performance.mark('tidora-faces-in-use', { detail: { frames } });
  return metrics;
}

// Between the start's steps the browser may answer a tap or a key: no single task holds it for
// the whole start. scheduler.yield() resumes ahead of the browser's other tasks, so the first frame
// comes no later; a browser without it runs the steps on at once (a resolved promise), as one task.
function pause() {
  return globalThis.scheduler?.yield ? globalThis.scheduler.yield() : Promise.resolve();
}

async function start() {
  const pictures = new PictureBook(new URL('pictures/', document.baseURI), window);
  // Marks for the benchmark: when each part was ready, and the first paint.
  const ready = (name) => () => performance.mark(`tidora-${name}`);
  performance.mark('tidora-modules');
  const [metrics, , engine] = await Promise.all([
    loadFaces(document, pageLanguage !== 'ja')
      .finally(ready('faces'))
      .then(metricsInUse),
    pictures.load(shownAtStart).finally(ready('pictures')),
    loadEngine().finally(ready('engine')),
  ]);
  await pause();
  const Game = gameClass(engine);
  await pause();
  // The page's listeners wait for the session from here on: no pause before it starts.
  const page = new GamePage(window, Game, metrics, pictures);
  page.languageChosen = (code) => {
    // A translation chosen later (the player's languages changed) fetches its faces' cuts for the
    // windows to come.
    if (code !== 'ja' && pageLanguage === 'ja' && !fontFilesRefused) loadFaceSet(document, true).catch(() => {});
    pageLanguage = code;
    showPageLanguage(document, code);
  };
  document.getElementById('loading').hidden = true;
  await page.start(pause);
  performance.mark('tidora-painted');
  // The game now lies over the start screen the page drew, pixel for pixel: what the player gave
  // that screen is answered, and the screen goes once a screen reader has the game's own layer.
  const early = self.tidoraEarlyInput ?? [];
  self.tidoraEarlyInput = null;
  page.answerEarlyInput(early);
  // The first complete frame (what the benchmark waits for); what nobody sees waits until the
  // browser has shown it.
  requestAnimationFrame(() => {
    performance.mark('tidora-first-frame');
    setTimeout(() => {
      page.connectAccess();
      document.getElementById('start-screen')?.remove();
      pictures.arrived = (name) => page.repaintPicture(name);
      pictures.load(pictureFiles.filter((name) => !shownAtStart.includes(name)));
      keepOfflineCopy(window);
    });
  });
}

// A page that cannot start the game says which part failed and why, instead of staying empty.
start().catch((error) => {
  console.error('tidora: the game cannot start', error);
  document.getElementById('loading').hidden = true;
  document.getElementById('start-screen')?.remove();
  document.getElementById('game').hidden = true;
  const failure = document.getElementById('failure');
  failure.textContent = pageLines(pageLanguage)[reasonFor(error, refusals)];
  failure.hidden = false;
});
