#!/usr/bin/env python3
"""Writes js/engine_code.js, one of the page's modules: the engine's WebAssembly as base64 text,
carried inside the page's script instead of fetched after it. Fetched, it arrived while the page was
still being read and waited for it before it could be compiled.

    write_engine_code.py ENGINE_WASM OUT_JS
"""
import base64
import json
import sys
from pathlib import Path


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    engine, out = Path(sys.argv[1]), Path(sys.argv[2])
    code = base64.b64encode(engine.read_bytes()).decode("ascii")
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(
        "// The engine's WebAssembly as base64, carried in the page's script (written by\n"
        "// write_engine_code.py).\n"
        f"export const engineCode = {json.dumps(code)};\n",
        encoding="utf-8")


if __name__ == "__main__":
    main()
