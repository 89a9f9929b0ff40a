# The one date every artefact may carry, as reproducible builds define it: SOURCE_DATE_EPOCH, if
# the caller set it; else the time of the last commit; else, in an unpacked source package, the
# date of debian/changelog's newest entry (what dpkg-buildpackage takes too).
# Usage (sourced): . scripts/source_date.sh   (exports SOURCE_DATE_EPOCH)
# shellcheck shell=bash
_tidora_source=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    # Only the project's own repository counts, not one that a copy of the tree lies inside.
    if [ "$(git -C "$_tidora_source" rev-parse --show-toplevel 2>/dev/null)" = "$_tidora_source" ]; then
        SOURCE_DATE_EPOCH=$(git -C "$_tidora_source" log -1 --format=%ct)
    else
        SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$_tidora_source/debian/changelog" -S Timestamp)
    fi
fi
export SOURCE_DATE_EPOCH
unset _tidora_source
