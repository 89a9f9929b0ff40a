// A line along the bottom edge of the play area that says what went wrong (the home page could not
// be opened), for the time the engine gives: the game goes on beneath it, every tap passes through
// it, and screen readers hear it.
import { cssFont } from './text_metrics.js';

export class NoticeLine {
  constructor(document, stage, window) {
    this.window = window;
    this.timeout = null;
    const line = (this.element = document.createElement('p'));
    line.className = 'notice';
    line.setAttribute('role', 'status');
    const style = line.style;
    Object.assign(style, { position: 'absolute', left: '0', right: '0', bottom: '0', margin: '0' });
    Object.assign(style, { textAlign: 'center', pointerEvents: 'none', whiteSpace: 'nowrap', overflow: 'hidden' });
    line.hidden = true;
    stage.append(line);
  }

  // notice: the view's {text, face, size, bold, fore, back, height, shownMs}; a notice said again
  // shows for as long again.
  say(notice) {
    const { element: line, window } = this;
    Object.assign(line.style, {
      font: cssFont(notice.face, notice.size, notice.bold, notice.text),
      height: `${notice.height}px`,
      lineHeight: `${notice.height}px`,
      color: notice.fore,
      background: notice.back,
    });
    // Told again, a live region reads the same words again only once they have changed.
    line.textContent = '';
    line.hidden = false;
    line.textContent = notice.text;
    window.clearTimeout(this.timeout);
    this.timeout = window.setTimeout(() => this.hide(), notice.shownMs);
  }

  hide() {
    this.window.clearTimeout(this.timeout);
    this.element.hidden = true;
    this.element.textContent = '';
  }
}
