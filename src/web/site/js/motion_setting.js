// The player's reduced-motion setting and how it paces the game's timers: the garbage shows at once
// where its flight ends, and the panel and the grade letter stop flashing within 5 s, resting on
// red. The rules run as they always do; only the page's ticking of their timers changes.
const red = '#ff0000';
// Flashing that lasts longer than this must be stoppable (WCAG 2.2.2): it ends by then instead.
const flashLimitMs = 5000;

// What each flashing timer alternates, and whether a view shows it on red: the trap's red panel,
// the earned letter in red.
const restsOnRed = {
  panelFlash: (view) => view.paint.some((item) => item.part === 'panel' && item.back === red),
  trapGrade: (view) => view.paint.some((item) => item.part === 'grade' && item.fore === red),
  winGrade: (view) => view.paint.some((item) => item.part === 'grade' && item.fore === red),
};

export class MotionSetting {
  constructor(window) {
    // Asked at every tick, so a setting changed mid-game counts from the next one.
    this.query = window.matchMedia?.('(prefers-reduced-motion: reduce)') ?? null;
  }

  get reduced() {
    return Boolean(this.query?.matches);
  }

  // Whether the timer's ticks all run at once, to where they stop by themselves.
  runsToRest(timer) {
    return timer === 'flyOut' && this.reduced;
  }

  // Whether a flashing timer ticks no more after this tick (elapsedMs after it started): one that
  // leaves its part red when the next red, two ticks on (a flash alternates two colours), would
  // come after the limit; so the last red within the limit, or the next red once it has passed
  // (the setting turned on late).
  flashEnds(timer, elapsedMs, intervalMs, view) {
    const onRed = restsOnRed[timer];
    if (!onRed || !this.reduced || !view.window) return false;
    return elapsedMs + 2 * intervalMs > flashLimitMs && onRed(view);
  }
}
