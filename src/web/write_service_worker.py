#!/usr/bin/env python3
"""Writes sw.js into a built site: the service worker that keeps every file of this build for
offline play, in a cache named after the build (a digest of those files), each file checked
against its own digest as it is stored, so that a cache never holds two builds.

    write_service_worker.py SITE_DIR
"""
import base64
import hashlib
import json
import sys
from pathlib import Path

from ship_script import without_comment_lines

# The faces inside a script serve only pages that no service worker can serve (a sandboxed frame,
# a file: address): not kept, nor the worker itself.
LEFT_OUT = {"sw.js", "js/face_files.js"}

WORKER = """\
// The game's offline copy: on the first visit it keeps every file of this build in a cache named
// after the build, and answers the site's requests from it from then on. A later build installs
// beside it and takes over once no page of this build is open, so no page ever mixes two builds.
// The copy is kept whole or not at all, and a copy found missing (the site's caches deleted while
// a page was open) is filled again (written by write_service_worker.py).
'use strict';
const build = %(build)s;
const files = %(files)s;
const cacheName = `tidora-${build}`;

// Each file is fetched past the browser's cache and must match this build's digest, and they are
// stored together: when one fails (a host that serves another build by now, no room left), no cache
// of this build is left behind, and a later visit tries again from nothing.
async function keepBuild() {
  const cache = await caches.open(cacheName);
  try {
    await cache.addAll(Object.entries(files).map(([file, integrity]) => new Request(file, { cache: 'no-cache', integrity })));
  } catch (error) {
    await caches.delete(cacheName);
    throw error;
  }
}

// One refill at a time; one that fails is tried again on the next request the copy cannot answer.
let refilling = null;
function refill() {
  refilling ??= keepBuild()
    .catch(() => {})
    .finally(() => (refilling = null));
  return refilling;
}

async function dropOtherBuilds() {
  const names = await caches.keys();
  await Promise.all(names.filter((name) => name.startsWith('tidora-') && name !== cacheName).map((name) => caches.delete(name)));
}

// The site's address itself is its page.
function fileOf(url) {
  const scope = self.registration.scope;
  if (!url.startsWith(scope)) return null;
  const file = url.slice(scope.length).split(/[?#]/)[0];
  return file === '' ? 'index.html' : file;
}

self.addEventListener('install', (event) => event.waitUntil(keepBuild()));
self.addEventListener('activate', (event) => event.waitUntil(dropOtherBuilds()));
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const file = fileOf(event.request.url);
  if (!file || !(file in files)) return;
  // Asked without opening the cache, which would make an empty one of this build's name.
  event.respondWith(
    caches.match(file, { cacheName }).then((kept) => {
      if (kept) return kept;
      event.waitUntil(refill());
      return fetch(event.request);
    }),
  );
});
"""


def digest(data):
    return "sha256-" + base64.b64encode(hashlib.sha256(data).digest()).decode("ascii")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    site = Path(sys.argv[1])
    kept = sorted(
        name for name in (path.relative_to(site).as_posix() for path in site.rglob("*") if path.is_file())
        if name not in LEFT_OUT
    )
    files = {name: digest((site / name).read_bytes()) for name in kept}
    whole = hashlib.sha256("".join(f"{name}\n{files[name]}\n" for name in kept).encode("utf-8"))
    build = whole.hexdigest()[:16]
    (site / "sw.js").write_text(
        without_comment_lines(WORKER) % {"build": json.dumps(build), "files": json.dumps(files, indent=2)},
        encoding="utf-8")


if __name__ == "__main__":
    main()
