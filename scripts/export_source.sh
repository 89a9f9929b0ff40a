#!/usr/bin/env bash
# Copies the source tree as git sees it (tracked files and new ones not ignored, with their current
# contents; no build folders, no node_modules, no .git) into a new folder: what a source package
# or a second build starts from.
# Usage: export_source.sh DESTINATION
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
destination=$1
[ ! -e "$destination" ] || { echo "export_source: $destination already exists" >&2; exit 1; }
mkdir -p "$destination"

if [ "$(git -C "$here" rev-parse --show-toplevel 2>/dev/null)" = "$here" ]; then
    # Files deleted but not yet committed are still in the index: only those present are copied.
    (cd "$here" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ -e "$file" ] || [ -L "$file" ] && printf '%s\0' "$file"; done |
        tar --null --no-recursion -cf - --files-from=-) | tar -xf - -C "$destination"
else
    # An unpacked source package: everything but what a build leaves.
    (cd "$here" && tar --exclude='./build*' --exclude=node_modules --exclude=.git -cf - .) |
        tar -xf - -C "$destination"
fi
