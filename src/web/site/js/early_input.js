// Keeps the taps and keys a player gives the start screen the page drew before the game's script
// has run, for the game to answer in order once it is ready (js/game_page.js). A classic script of
// its own, small and asynchronous, so that it listens long before the game's script arrives.
(() => {
  const kept = [];
  self.tidoraEarlyInput = kept;
  // Only while the start screen is the page's: the game takes the list (and sets it to null) as
  // its first frame shows.
  const keep = (event) => {
    if (self.tidoraEarlyInput !== kept || !document.getElementById('start-screen')) return;
    const { type, clientX, clientY, pointerId, pointerType, button, isPrimary, key, shiftKey, repeat } = event;
    kept.push({ type, clientX, clientY, pointerId, pointerType, button, isPrimary, key, shiftKey, repeat });
  };
  for (const type of ['pointerdown', 'pointerup', 'pointercancel', 'keydown']) addEventListener(type, keep, true);
})();
