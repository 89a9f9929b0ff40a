// What screen readers and the keyboard reach: transparent elements over the holes, the text lines,
// the grade row and the pictures, kept in step with the session; a polite live region tells of a
// new message or taunt.
function place(element, box) {
  const style = element.style;
  const left = `${box.left}px`;
  const top = `${box.top}px`;
  const width = `${box.width}px`;
  const height = `${box.height}px`;
  if (style.left !== left) style.left = left;
  if (style.top !== top) style.top = top;
  if (style.width !== width) style.width = width;
  if (style.height !== height) style.height = height;
}

function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
  if (element.hidden !== !text) element.hidden = !text;
}

function setAttribute(element, name, value) {
  if (element.getAttribute(name) !== value) element.setAttribute(name, value);
}

export class AccessLayer {
  // elements: the page's elements by role; pressHole(index) is called when a screen reader
  // presses a hole.
  constructor(document, elements, pressHole) {
    this.pressHole = pressHole;
    this.document = document;
    this.message = elements.message;
    this.taunt = elements.taunt;
    this.sign = elements.sign;
    this.grade = elements.grade;
    this.panel = elements.panel;
    this.pictures = elements.pictures;
    this.announcer = elements.announcer;
    this.holes = [];
    this.pictureElements = [];
    this.spoken = { message: null, taunt: null };
  }

  // The hole elements, made once: buttons a screen reader can press, none a tab stop of its own
  // except the one the panel's focus rests on.
  makeHoles(count) {
    while (this.holes.length < count) {
      const index = this.holes.length;
      const hole = this.document.createElement('button');
      hole.type = 'button';
      hole.className = 'hole';
      hole.tabIndex = -1;
      hole.dataset.hole = String(index);
      hole.addEventListener('click', () => this.pressHole(index));
      this.panel.append(hole);
      this.holes.push(hole);
    }
  }

  // Brings every element up to the session's state; touches only what changed.
  update(state, focusedHole, inFocusChain) {
    this.makeHoles(state.holes.length);
    place(this.panel, state.panel);
    for (const [i, model] of state.holes.entries()) {
      const hole = this.holes[i];
      place(hole, { ...model.box, left: model.box.left - state.panel.left, top: model.box.top - state.panel.top });
      setAttribute(hole, 'aria-label', model.name);
      setAttribute(hole, 'aria-pressed', String(model.repaired));
      setAttribute(hole, 'aria-disabled', String(!model.enabled));
      if (hole.hidden !== !model.visible) hole.hidden = !model.visible;
      const tabIndex = inFocusChain && i === focusedHole ? 0 : -1;
      if (hole.tabIndex !== tabIndex) hole.tabIndex = tabIndex;
    }
    for (const [element, line] of [
      [this.message, state.message],
      [this.taunt, state.taunt],
      [this.grade, state.grade],
    ]) {
      place(element, line.box);
      setText(element, line.text);
    }
    place(this.sign, { ...state.sign.box, left: state.sign.box.left - state.panel.left, top: state.sign.box.top - state.panel.top });
    setText(this.sign, state.sign.text);
    this.updatePictures(state.pictures);
    this.announce(state);
  }

  updatePictures(pictures) {
    while (this.pictureElements.length < pictures.length) {
      const element = this.document.createElement('div');
      element.setAttribute('role', 'img');
      element.className = 'picture';
      this.pictures.append(element);
      this.pictureElements.push(element);
    }
    for (const [i, element] of this.pictureElements.entries()) {
      const picture = pictures[i];
      if (element.hidden !== !picture) element.hidden = !picture;
      if (!picture) continue;
      setAttribute(element, 'aria-label', picture.name);
      place(element, picture.box);
    }
  }

  // A message or taunt that has just appeared or changed is read out once.
  announce(state) {
    const news = [];
    for (const key of ['message', 'taunt']) {
      const text = state[key].text;
      if (text && text !== this.spoken[key]) news.push(text);
      this.spoken[key] = text;
    }
    if (news.length) this.announcer.textContent = news.join(' ');
  }

  // A fresh window: nothing of the last game is still to be announced.
  reset(state) {
    this.spoken = { message: state.message.text, taunt: state.taunt.text };
    this.announcer.textContent = '';
  }
}
