#!/usr/bin/env bash
# Runs the package's autopkgtest (debian/tests) as a distribution's test infrastructure does, on a
# testbed that has nothing but a minimal Debian and what the test declares: a fresh chroot made by
# mmdebstrap from this machine's own Debian sources, with autopkgtest's null runner inside it, so
# that the packages are installed there and never on this machine.
# Usage: autopkgtest.sh <.changes of a full build (scripts/package.sh)>
. "$(dirname "${BASH_SOURCE[0]}")/common.sh" autopkgtest
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
changes=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
upload=$(dirname "$changes")
# The package cache that scripts/package.sh keeps beside its results.
cache=$upload/apt-cache
mkdir -p "$cache"

codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirrors=$(bash "$source_dir/scripts/debian_sources.sh") || exit 1
mapfile -t mirrors <<<"$mirrors"
# The upload's files: the .changes names them.
mapfile -t files < <(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]\{32\} [0-9]* [^ ]* [^ ]* //p' "$changes")
paths=("$changes")
for file in "${files[@]}"; do paths+=("$upload/$file"); done
quoted=$(printf "'%s' " "${paths[@]}")

started=$(date +%s)
# The hook that runs the tests always succeeds, so that their results come out; the status of
# autopkgtest (0 passed, 2 skipped, 4 failed, ...) comes out with them.
if ! mmdebstrap --variant=apt --include=autopkgtest --skip=essential/unlink \
    --setup-hook="mkdir -p \"\$1/var/cache/apt/archives/\"" \
    --setup-hook="sync-in '$cache' /var/cache/apt/archives/" \
    --customize-hook="mkdir -p \"\$1/srv/upload\" \"\$1/srv/results\"" \
    --customize-hook="copy-in $quoted /srv/upload" \
    --customize-hook="chroot \"\$1\" sh -c 'autopkgtest --output-dir /srv/results/tests /srv/upload/$(basename "$changes") -- null >/srv/results/autopkgtest.log 2>&1; echo \$? >/srv/results/status'" \
    --customize-hook="sync-out /var/cache/apt/archives '$cache'" \
    --customize-hook="sync-out /srv/results '$work'" \
    "$codename" /dev/null "${mirrors[@]}" >"$work/mmdebstrap.log" 2>&1; then
    tail -n 40 "$work/mmdebstrap.log" >&2
    echo "FAIL: no testbed could be made for the autopkgtest" >&2
    exit 1
fi
status=$(cat "$work/status" 2>/dev/null || echo none)
# The summary: one line per test, "start PASS" and the like.
summary=$(cat "$work/tests/summary" 2>/dev/null)
if [ "$status" != 0 ] || ! grep -qE '^start +PASS' <<<"$summary"; then
    cat "$work/autopkgtest.log" >&2
    echo "FAIL: autopkgtest ended with status $status; its summary: $summary" >&2
    exit 1
fi
echo "autopkgtest: in a fresh $codename chroot, $(($(date +%s) - started)) s:"
while IFS= read -r line; do echo "    $line"; done <<<"$summary"
