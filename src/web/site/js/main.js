// Start of the page: the engine, the two cut faces and the start screen's picture load side by
// side; the game shows only once all are ready, so no text is ever drawn in a stand-in face. Once
// that first frame is on screen, the screen-reader layer joins and the other pictures load, drawn
// as they arrive.
import createTidora from './tidora.js';
import { gameClass } from './engine.js';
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

// The engine, instantiated from the code the page's head began compiling while it loaded.
function loadEngine() {
  const code = window.tidoraEngineCode;
  return createTidora({
    instantiateWasm(imports, receive) {
      code
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((error) => console.error('tidora: the engine does not load', error));
      return {};
    },
  });
}

async function start() {
  const pictures = new PictureBook(new URL('pictures/', document.baseURI));
  const startPictures = ['devil'];
  // Marks for the benchmark: when each part was ready, and the first paint.
  const ready = (name) => () => performance.mark(`tidora-${name}`);
  performance.mark('tidora-modules');
  const [engine] = await Promise.all([
    loadEngine().finally(ready('engine')),
    loadFaces(document).finally(ready('faces')),
    pictures.load(startPictures).finally(ready('pictures')),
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
      pictures.load(pictureFiles.filter((name) => !startPictures.includes(name)));
    });
  });
}

start();
