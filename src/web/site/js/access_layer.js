// What screen readers and the keyboard reach: transparent elements over the parts of the window, in
// the reading order the engine gives, with the holes on the station panel; a polite live region
// reads out the texts that change, as the desktop tells its screen reader.
function place(element, box, origin = { left: 0, top: 0 }) {
  const style = element.style;
  const left = `${box.left - origin.left}px`;
  const top = `${box.top - origin.top}px`;
  const width = `${box.width}px`;
  const height = `${box.height}px`;
  if (style.left !== left) style.left = left;
  if (style.top !== top) style.top = top;
  if (style.width !== width) style.width = width;
  if (style.height !== height) style.height = height;
}

function setAttribute(element, name, value) {
  if (element.getAttribute(name) !== value) element.setAttribute(name, value);
}

// Puts an element where the child \`at\` is (at the end for null), moving it only when it is
// elsewhere: a moved element loses the focus. Returns the place after it.
function putAt(parent, element, at) {
  if (element !== at) parent.insertBefore(element, at);
  return element.nextSibling;
}

export class AccessLayer {
  // container: where the parts go (the buttons follow it); announcer: the polite live region;
  // pressHole(index) is called when a screen reader presses a hole.
  constructor(document, container, announcer, pressHole) {
    this.document = document;
    this.container = container;
    this.announcer = announcer;
    this.pressHole = pressHole;
    this.parts = new Map(); // id -> element, made when the part is first shown
    this.holes = []; // by index, made once
  }

  // A part's element: text as a line, the station panel as a group holding its holes, the rest as
  // named pictures.
  elementFor(part) {
    let element = this.parts.get(part.id);
    if (element) return element;
    if (part.holes) {
      element = this.document.createElement('div');
      element.setAttribute('role', 'group');
      element.className = 'panel';
    } else if (part.text) {
      element = this.document.createElement('p');
      element.className = 'line';
    } else {
      element = this.document.createElement('div');
      element.setAttribute('role', 'img');
      element.className = 'picture';
    }
    element.id = part.id;
    this.parts.set(part.id, element);
    return element;
  }

  // The hole elements: buttons a screen reader can press, none a tab stop of its own except the one
  // the panel's focus rests on.
  holeElement(index) {
    while (this.holes.length <= index) {
      const at = this.holes.length;
      const hole = this.document.createElement('button');
      hole.type = 'button';
      hole.className = 'hole';
      hole.tabIndex = -1;
      hole.hidden = true;
      hole.dataset.hole = String(at);
      hole.addEventListener('click', () => this.pressHole(at));
      this.holes.push(hole);
    }
    return this.holes[index];
  }

  // Brings the elements up to the view: the parts listed, in its order, and no others; touches
  // only what changed.
  update(view) {
    const listed = new Set();
    let at = this.container.firstChild;
    for (const part of view.parts) {
      const element = this.elementFor(part);
      listed.add(element);
      at = putAt(this.container, element, at);
      place(element, part.box);
      if (part.text) {
        if (element.textContent !== part.name) element.textContent = part.name;
      } else {
        setAttribute(element, 'aria-label', part.name);
      }
      if (part.holes) this.updateHoles(element, part, view);
    }
    for (const element of this.parts.values()) {
      if (!listed.has(element) && element.isConnected) element.remove();
    }
    if (!view.parts.some((part) => part.holes)) this.updateHoles(null, { holes: [] }, view);
    this.announce(view);
  }

  updateHoles(panel, part, view) {
    const shown = new Set();
    let at = panel?.firstChild ?? null;
    for (const model of part.holes) {
      const hole = this.holeElement(model.index);
      shown.add(hole);
      at = putAt(panel, hole, at);
      // Over the hole, in the panel's own place.
      place(hole, model.box, part.box);
      setAttribute(hole, 'aria-label', model.name);
      setAttribute(hole, 'aria-pressed', String(model.repaired));
      setAttribute(hole, 'aria-disabled', String(!model.enabled));
      if (hole.hidden) hole.hidden = false;
      const tabIndex = view.panelInFocusChain && model.index === view.focusedHole ? 0 : -1;
      if (hole.tabIndex !== tabIndex) hole.tabIndex = tabIndex;
    }
    for (const hole of this.holes) {
      if (shown.has(hole)) continue;
      if (!hole.hidden) hole.hidden = true;
      if (hole.isConnected) hole.remove();
    }
  }

  // The texts whose names changed are read out, as the desktop's name and text events carry them.
  announce(view) {
    const parts = new Map(view.parts.map((part) => [part.id, part]));
    const news = view.said
      .filter((said) => said.change === 'renamed')
      .map((said) => parts.get(said.part))
      .filter((part) => part?.text && part.name)
      .map((part) => part.name);
    if (news.length) this.announcer.textContent = news.join(' ');
  }

  // A fresh window: nothing of the last game is still to be announced.
  reset() {
    this.announcer.textContent = '';
  }
}
