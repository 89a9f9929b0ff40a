// In the page under test: an engine of the test's own, started from the page's modules, the class
// of sessions over it, and a host that measures text as the page does and does nothing else.
import createTidora from './tidora.js';
import { gameClass } from './engine.js';
import { engineBytes } from './engine_bytes.js';

export async function startEngine() {
  const bytes = engineBytes();
  const engine = await createTidora({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(bytes, imports).then(({ instance, module }) => receive(instance, module));
      return {};
    },
  });
  return { engine, Game: gameClass(engine) };
}

// A session's host that measures with the page's own text metrics (a TextMetrics of
// js/text_metrics.js) and shows, opens and times nothing.
export function measuringHost(text) {
  return {
    measureText: (t, face, size, bold) => text.width(t, face, size, bold),
    faceExtent: (face, size, bold) => text.faceExtent(face, size, bold),
    ink: (t, face, size, bold) => text.ink(t, face, size, bold),
    inkAscent: (characters, face, size, bold) => text.inkAscent(characters, face, size, bold),
    showWindow() {},
    unloadWindow() {},
    quit() {},
    openAddress() {},
    startTimer() {},
    stopTimer() {},
  };
}
