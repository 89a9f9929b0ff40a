#!/usr/bin/env python3
"""Writes js/engine_code.js, one of the page's modules: the engine's WebAssembly as text, carried
inside the page's script instead of fetched after it. Fetched, it arrived while the page was still
being read and waited for it before it could be compiled.

Each byte is one character of a string literal, the commonest values (zeros, the opcodes and small
numbers the code is full of) as printable ASCII and the rest as characters of two UTF-8 bytes; the
key lists the character of each value, for js/engine_bytes.js to read it back. Against base64 the
script is 17 KB smaller gzipped and 35 KB smaller as it is: base64 cuts the bytes across character
boundaries, which hides their repeats from the compression a host applies, while one character a
byte keeps them. Nothing needs an escape: the characters exclude the quote, the backslash and
every control character.

    write_engine_code.py ENGINE_WASM OUT_JS
"""
import collections
import sys
from pathlib import Path

# Printable ASCII but the quote and the backslash, then characters from U+00A0 on (no control
# characters, no line terminators).
CHARACTERS = [chr(c) for c in range(0x20, 0x7F) if chr(c) not in '"\\'] + [chr(c) for c in range(0xA0, 0xA0 + 256)]


def key_for(code):
    """The character of each byte value, the commonest in the code first given one byte each."""
    counts = collections.Counter(code)
    # Ties and absent values by their value, so that the same code is always written the same way.
    by_use = sorted(range(256), key=lambda value: (-counts[value], value))
    key = [""] * 256
    for character, value in zip(CHARACTERS, by_use):
        key[value] = character
    return "".join(key)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    engine, out = Path(sys.argv[1]), Path(sys.argv[2])
    code = engine.read_bytes()
    key = key_for(code)
    text = "".join(key[value] for value in code)
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(
        "// The engine's WebAssembly as text, one character a byte, carried in the page's script\n"
        "// (written by write_engine_code.py).\n"
        f'export const engineKey = "{key}";\n'
        f'export const engineCode = "{text}";\n',
        encoding="utf-8")


if __name__ == "__main__":
    main()
