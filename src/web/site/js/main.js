// Start of the page: the engine and the start screen's picture come with the page, the two cut
// faces load beside them; the game shows only once all are ready, so no text is ever drawn in a
// stand-in face. Once that first frame is on screen, the screen-reader layer joins and the other
// pictures load, drawn as they arrive.
import createTidora from './tidora.js';
import { gameClass } from './engine.js';
import { engineCode, startPictures } from './first_frame_files.js';
import { faces } from './faces.js';
import { GamePage } from './game_page.js';
import { PictureBook, pictureFiles } from './picture_book.js';
import { TextMetrics } from './text_metrics.js';

async function loadFaces(document) {
  await Promise.all(
    Object.values(faces).flatMap(({ family, characters }) => [
      document.fonts.load(`16px "${family}"`, characters),
      document.fonts.load(`bold 16px "${family}"`, characters),
    ]),
  );
}

// The engine, compiled and instantiated at once from the code the page carries: a page of this
// size reads faster than it would wait for a separate fetch and a compile on another thread.
function loadEngine() {
  return new Promise((resolve, reject) => {
    createTidora({
      instantiateWasm(imports, receive) {
        try {
          const module = new WebAssembly.Module(bytesOf(engineCode));
          receive(new WebAssembly.Instance(module, imports), module);
        } catch (error) {
          // The engine's own loader would only log this and wait for ever.
          reject(error);
        }
        return {};
      },
    }).then(resolve, reject);
  });
}

function bytesOf(base64) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return bytes;
}

async function start() {
  const pictures = new PictureBook(new URL('pictures/', document.baseURI), startPictures);
  const shownAtStart = Object.keys(startPictures);
  // Marks for the benchmark: when each part was ready, and the first paint.
  const ready = (name) => () => performance.mark(`tidora-${name}`);
  performance.mark('tidora-modules');
  const [, , engine] = await Promise.all([
    loadFaces(document).finally(ready('faces')),
    pictures.load(shownAtStart).finally(ready('pictures')),
    loadEngine().finally(ready('engine')),
  ]);
  const page = new GamePage(window, gameClass(engine), new TextMetrics(), pictures);
  page.start();
  performance.mark('tidora-painted');
  // The first complete frame (what the benchmark waits for); what nobody sees waits until the
  // browser has shown it.
  requestAnimationFrame(() => {
    performance.mark('tidora-first-frame');
    setTimeout(() => {
      page.connectAccess();
      pictures.arrived = (name) => page.repaintPicture(name);
      pictures.load(pictureFiles.filter((name) => !shownAtStart.includes(name)));
    });
  });
}

// A page that cannot start the game (no WebAssembly, a face that does not load) says so instead
// of staying empty.
start().catch((error) => {
  console.error('tidora: the game cannot start', error);
  document.getElementById('game').hidden = true;
  document.getElementById('failure').hidden = false;
});
