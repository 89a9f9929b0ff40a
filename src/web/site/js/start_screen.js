// The start screen's own script: keeps the taps and keys a player gives the start screen the page
// drew, for the game to answer in order once it is ready (js/game_page.js), and starts the game's
// script once that screen is on screen. A classic script, small and asynchronous, so that it
// listens long before the game's script arrives.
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

  // The game's script, fetched from the page's start (its preload link), is run only after the
  // browser has shown the page read whole: a script that has arrived is run before the next
  // rendering, and the start screen would wait for its first task. The next frame's callback
  // comes once the first is on its way to the screen; started after the first's own, the script
  // took the thread before that frame was shown in most loads (measured in bench/README.md). A
  // hidden page renders nothing and starts it at once.
  let started = false;
  const startGame = () => {
    if (started) return;
    started = true;
    const script = document.createElement('script');
    script.src = document.getElementById('game-script').href;
    document.head.append(script);
  };
  const afterFirstFrame = () => {
    if (document.visibilityState === 'hidden') startGame();
    else requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(startGame)));
    document.addEventListener('visibilitychange', startGame, { once: true });
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', afterFirstFrame, { once: true });
  else afterFirstFrame();
})();
