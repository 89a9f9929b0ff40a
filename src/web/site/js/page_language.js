// Which language the page plays in: the one ?lang= names (kept in the page's storage for later
// visits), else the one kept, else the browser's languages in their order; the engine picks the
// first it has a catalogue for. The page's own lines follow.
import { pageTexts } from './page_texts.js';
import { familiesFor } from './text_metrics.js';

const storageKey = 'tidora.language';

// The page's storage, or null where the browser refuses it (storage turned off, a sandboxed frame).
function storageOf(window) {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

function kept(window) {
  try {
    return storageOf(window)?.getItem(storageKey) ?? null;
  } catch {
    return null;
  }
}

function keep(window, code) {
  try {
    storageOf(window)?.setItem(storageKey, code);
  } catch {
    // A full or refused storage: the choice holds for this visit only.
  }
}

// The player's languages, best first, as tags the engine reads. A ?lang= naming a language the game
// has chooses it and is kept; any other value is ignored.
export function playersLanguages(window) {
  const asked = new URLSearchParams(window.location.search).get('lang');
  if (asked !== null && Object.hasOwn(pageTexts, asked)) {
    keep(window, asked);
    return [asked];
  }
  const stored = kept(window);
  if (stored !== null && Object.hasOwn(pageTexts, stored)) return [stored];
  const navigator = window.navigator;
  return [...(navigator.languages?.length ? navigator.languages : [navigator.language ?? ''])];
}

// The language of the page's own lines before the engine has answered, or where it cannot start:
// the engine's rule in short (a tag's language and region, then its language alone).
export function pageLanguageOf(preferences) {
  for (const tag of preferences) {
    const [language = '', ...rest] = String(tag).split(/[-_]/);
    const region = rest.find((part) => /^([A-Za-z]{2}|\d{3})$/.test(part));
    const candidates = [region ? `${language.toLowerCase()}_${region.toUpperCase()}` : null, language.toLowerCase()];
    const found = candidates.find((code) => code && Object.hasOwn(pageTexts, code));
    if (found) return found;
  }
  return 'ja';
}

// The page's lines in a language; Japanese's for a code the game has none for.
export function pageLines(code) {
  return pageTexts[code] ?? pageTexts.ja;
}

// Puts the page's own lines and its language in the document; a line already in it is left alone.
export function showPageLanguage(document, code) {
  const lines = pageLines(code);
  // The ended page's lines are in the gothic face, or its cut for the translations.
  const setText = (id, text, face) => {
    const element = document.getElementById(id);
    if (!element || element.textContent === text) return;
    element.textContent = text;
    if (!face) return;
    const families = familiesFor(face, text);
    element.style.fontFamily = families === familiesFor(face) ? '' : families;
  };
  if (document.documentElement.lang !== code) document.documentElement.lang = code;
  setText('loading', lines.loading);
  setText('ended-line', lines.ended, 'gothic');
  setText('restart', lines.restart, 'gothic');
}
