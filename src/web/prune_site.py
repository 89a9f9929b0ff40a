#!/usr/bin/env python3
"""Removes from a built site every file the build did not write there, and the folders left empty:
what a build of an earlier layout left behind. The site holds only what its pages, the offline copy
and the fallbacks load, and the offline copy keeps whatever the site holds.

    prune_site.py SITE_DIR WRITTEN_FILE...
"""
import sys
from pathlib import Path


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    site = Path(sys.argv[1]).resolve()
    written = {Path(name).resolve() for name in sys.argv[2:]}
    outside = [path for path in written if site not in path.parents]
    if outside:
        sys.exit(f"prune_site: not in {site}: {', '.join(map(str, sorted(outside)))}")
    for path in sorted(site.rglob("*"), reverse=True):
        if path.is_dir():
            if not any(path.iterdir()):
                path.rmdir()
        elif path.resolve() not in written:
            path.unlink()


if __name__ == "__main__":
    main()
