// In the page under test: an engine of the test's own, started from the page's modules, and the class of sessions over it.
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
