// Start of the page: the engine, the two cut faces and the pictures load side by side; the game
// shows only once all are ready, so no text is ever drawn in a stand-in face.
import createTidora from './tidora.js';
import { faces } from './faces.js';
import { GamePage } from './game_page.js';
import { PictureBook } from './picture_book.js';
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
  const [engine] = await Promise.all([createTidora(), loadFaces(document), pictures.load()]);
  const page = new GamePage(window, engine, new TextMetrics(), pictures);
  page.start();
  // The first complete frame: what the benchmark waits for.
  requestAnimationFrame(() => performance.mark('tidora-first-frame'));
}

start();
