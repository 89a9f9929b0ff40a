// Start of the page: the engine, the two cut faces and the start screen's picture load side by
// side; the game shows only once all are ready, so no text is ever drawn in a stand-in face. The
// other pictures follow and are drawn as they arrive.
import createTidora from './tidora.js';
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

async function start() {
  const pictures = new PictureBook(new URL('../pictures/', import.meta.url));
  const startPictures = ['devil'];
  const [engine] = await Promise.all([createTidora(), loadFaces(document), pictures.load(startPictures)]);
  const page = new GamePage(window, engine, new TextMetrics(), pictures);
  page.start();
  pictures.arrived = (name) => page.repaintPicture(name);
  pictures.load(pictureFiles.filter((name) => !startPictures.includes(name)));
  // The first complete frame: what the benchmark waits for.
  requestAnimationFrame(() => performance.mark('tidora-first-frame'));
}

start();
