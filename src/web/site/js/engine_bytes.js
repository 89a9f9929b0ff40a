// The engine's WebAssembly read back from the text the page's script carries it in.
import { engineCode, engineKey } from './engine_code.js';

// engineKey holds the character that stands for each byte value, in the order of the values.
export function engineBytes() {
  const valueOf = new Uint8Array(0x10000);
  for (let value = 0; value < engineKey.length; value++) valueOf[engineKey.charCodeAt(value)] = value;
  const bytes = new Uint8Array(engineCode.length);
  for (let i = 0; i < engineCode.length; i++) bytes[i] = valueOf[engineCode.charCodeAt(i)];
  return bytes;
}
