#!/usr/bin/env python3
"""Writes js/first_frame_files.js: what the first frame needs besides the faces, carried inside the
page instead of fetched after it. The engine's WebAssembly as base64 text, and the start screen's
pictures as data: addresses. Fetched, they arrived while the page was still being read and waited
for it before anything could use them.

    write_first_frame_files.py ENGINE_WASM OUT_JS NAME=PICTURE.svg ...
"""
import base64
import json
import sys
from pathlib import Path


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    engine, out = Path(sys.argv[1]), Path(sys.argv[2])
    pictures = {}
    for argument in sys.argv[3:]:
        name, _, path = argument.partition("=")
        if not name or not path:
            sys.exit(f"write_first_frame_files: expected NAME=PICTURE.svg, not {argument!r}")
        svg = base64.b64encode(Path(path).read_bytes()).decode("ascii")
        pictures[name] = f"data:image/svg+xml;base64,{svg}"
    code = base64.b64encode(engine.read_bytes()).decode("ascii")
    out.write_text(
        "// What the first frame needs besides the faces, carried in the page (written by\n"
        "// write_first_frame_files.py): the engine's WebAssembly as base64, the start screen's pictures.\n"
        f"export const engineCode = {json.dumps(code)};\n"
        f"export const startPictures = {json.dumps(pictures, indent=2)};\n",
        encoding="utf-8")


if __name__ == "__main__":
    main()
