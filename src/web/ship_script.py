#!/usr/bin/env python3
"""Copies one of the page's small scripts into the site without its comment lines: they are a
developer's, and every visit would carry them.

    ship_script.py SOURCE DESTINATION

A comment line is one whose first characters past its indent are //; a comment after code stays,
and so does any line of a string (the small scripts hold no multi-line string whose line starts so).
"""
import re
import sys
from pathlib import Path

COMMENT_LINE = re.compile(r"^[ \t]*//.*\n", re.M)


def without_comment_lines(text):
    return COMMENT_LINE.sub("", text)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, destination = sys.argv[1:]
    Path(destination).write_text(without_comment_lines(Path(source).read_text(encoding="utf-8")), encoding="utf-8")


if __name__ == "__main__":
    main()
