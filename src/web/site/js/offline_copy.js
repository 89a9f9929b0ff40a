// Asks the browser to keep the game for offline play (sw.js), where a service worker can run: a
// site on https or on this machine, not a file: address nor a sandboxed frame.
export function keepOfflineCopy(window) {
  if (!window.isSecureContext || !/^https?:$/.test(window.location.protocol)) return;
  let workers;
  try {
    workers = window.navigator.serviceWorker; // a sandboxed frame refuses even to say
  } catch {
    return;
  }
  if (!workers) return;
  workers.register('sw.js', { updateViaCache: 'none' }).catch((error) => console.info('tidora: no offline copy', error));
}
