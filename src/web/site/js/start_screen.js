// The start screen's own script: shows the start screen in the player's language, keeps the taps
// and keys a player gives it, for the game to answer in order once it is ready (js/game_page.js),
// and starts the game's script once that screen is on screen. A classic script, small and
// asynchronous, so that it listens long before the game's script arrives.
(() => {
  // The page drew the start screen in Japanese and in each translation (hidden): it shows the one
  // the game will play in, chosen as js/page_language.js chooses (?lang=, else the page's storage,
  // else the browser's languages; a tag's language and region, then its language alone). Not where
  // the faces come in a script (a sandboxed frame, a file: address): the translations' words are
  // set in the cuts the page may not fetch there, and the game's first frame brings them.
  const root = document.documentElement;
  const drawnIn = (root.dataset.startLanguages ?? '').split(' ');
  const startLanguage = () => {
    let stored = null;
    try {
      stored = localStorage.getItem('tidora.language');
    } catch {
      // No storage here: the browser's languages decide.
    }
    const asked = new URLSearchParams(location.search).get('lang');
    const preferences = [asked, stored].find((code) => drawnIn.includes(code));
    for (const tag of preferences ? [preferences] : navigator.languages?.length ? navigator.languages : [navigator.language ?? '']) {
      const [language = '', ...rest] = String(tag).split(/[-_]/);
      const region = rest.find((part) => /^([A-Za-z]{2}|\d{3})$/.test(part));
      const found = [region && `${language.toLowerCase()}_${region.toUpperCase()}`, language.toLowerCase()].find((code) => code && drawnIn.includes(code));
      if (found) return found;
    }
    return 'ja';
  };
  // The game's canvas sets a line of text on a whole device pixel; the frame's text, scaled with the
  // frame, would fall between two (outlines need no such care: the canvas draws them as it finds
  // them). Each shown line is put on the device pixel the game will draw it on.
  const onDevicePixels = (language) => {
    for (const frame of document.querySelectorAll('.start-frame')) {
      const place = frame.getScreenCTM();
      if (!place || !frame.getClientRects().length) continue;
      const scale = place.d * devicePixelRatio;
      const top = place.f * devicePixelRatio;
      for (const line of frame.querySelectorAll(`.start-${language} tspan`)) {
        line.dataset.y ??= line.getAttribute('y');
        line.setAttribute('y', (Math.round(top + Number(line.dataset.y) * scale) - top) / scale);
      }
    }
  };
  if (self.origin !== 'null' && location.protocol !== 'file:') {
    const language = startLanguage();
    if (language !== 'ja') {
      root.classList.add(`start-in-${language}`);
      // Once the frames have been read, again once the style sheet is sure to have come (on a slow
      // link it may come after them), and whenever the viewport changes.
      const place = () => onDevicePixels(language);
      if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', place, { once: true });
      else place();
      if (document.readyState !== 'complete') addEventListener('load', place, { once: true });
      addEventListener('resize', place);
    }
  }

  const kept = [];
  self.tidoraEarlyInput = kept;
  // Only while the start screen is the page's: the game takes the list (and sets it to null) as
  // its first frame shows.
  const keep = (event) => {
    if (self.tidoraEarlyInput !== kept || !document.getElementById('start-screen')) return;
    const { type, clientX, clientY, pointerId, pointerType, button, isPrimary, key, shiftKey, repeat } = event;
    kept.push({ type, clientX, clientY, pointerId, pointerType, button, isPrimary, key, shiftKey, repeat });
    if (type !== 'keydown') showPress(event);
  };
  // A hole pressed shows so at once and stays so until the game, once ready, answers the tap (it
  // repaints the hole over this screen); a press let go elsewhere or cancelled makes no click, and
  // the hole comes back. The frame's holes take no focus (a screen reader is never shown the
  // frame): keys are kept for the game alone.
  const held = new Map(); // pointer id: the hole its press went down on
  const clicked = new Set(); // the holes a click waits on
  let shown = false;
  const showPress = (event) => {
    // Where the pointer is, as the game will find it (a finger's release is aimed at the element
    // it went down on, wherever it is let go).
    const under = document.elementFromPoint(event.clientX, event.clientY);
    const hole = under ? under.closest('.start-hole') : null;
    if (event.type === 'pointerdown') {
      if (!hole || event.button !== 0) return;
      held.set(event.pointerId, hole);
      hole.classList.add('pressed');
      if (!shown) {
        shown = true;
        // When the pressed hole is first drawn, for the benchmark.
        requestAnimationFrame(() => performance.mark('tidora-hole-pressed'));
      }
      return;
    }
    const down = held.get(event.pointerId);
    held.delete(event.pointerId);
    if (!down) return;
    if (event.type === 'pointerup' && down === hole) clicked.add(down);
    else if (!clicked.has(down) && ![...held.values()].includes(down)) down.classList.remove('pressed');
  };
  for (const type of ['pointerdown', 'pointerup', 'pointercancel', 'keydown']) addEventListener(type, keep, true);

  // The game's script and first picture (the page's inert template of them) are asked for only
  // after the browser has shown the page read whole: fetched from the page's start they took the
  // thread and the link from the start screen, and a script that has arrived is run before the
  // next rendering, so the start screen would wait for its first task. The next frame's callback
  // comes once the first is on its way to the screen; started after the first's own, the script
  // took the thread before that frame was shown in most loads (measured in bench/README.md). A
  // hidden page renders nothing and starts it at once.
  let started = false;
  const startGame = () => {
    if (started) return;
    started = true;
    document.head.append(document.importNode(document.getElementById('game-files').content, true));
  };
  const afterFirstFrame = () => {
    if (document.visibilityState === 'hidden') startGame();
    else requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(startGame)));
    document.addEventListener('visibilitychange', startGame, { once: true });
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', afterFirstFrame, { once: true });
  else afterFirstFrame();
})();
