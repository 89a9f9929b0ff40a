#!/usr/bin/env python3
"""Writes the app's maskable icon as SVG: the window icon inside the circle that every mask keeps
(80 % of the side), on the page's pale cyan to the edges.

    write_maskable_icon.py ICON_SVG OUT_SVG
"""
import re
import sys
from pathlib import Path

PAGE_COLOUR = "#c0ffff"
# The icon's square fits inside the safe circle with a little to spare: 0.8 / sqrt(2) is 0.566.
ICON_SHARE = 0.54


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    icon = Path(sys.argv[1]).read_text(encoding="utf-8")
    root = re.search(r"<svg\b([^>]*)>(.*)</svg>", icon, re.S)
    view_box = re.search(r'viewBox="([^"]+)"', root.group(1)) if root else None
    if not view_box:
        sys.exit("write_maskable_icon: the icon has no <svg viewBox=...> root")
    side = 100
    inset = side * (1 - ICON_SHARE) / 2
    Path(sys.argv[2]).write_text(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{side}" height="{side}" viewBox="0 0 {side} {side}">\n'
        f'<rect width="{side}" height="{side}" fill="{PAGE_COLOUR}"/>\n'
        f'<svg x="{inset}" y="{inset}" width="{side * ICON_SHARE}" height="{side * ICON_SHARE}" '
        f'viewBox="{view_box.group(1)}">{root.group(2)}</svg>\n</svg>\n',
        encoding="utf-8")


if __name__ == "__main__":
    main()
