#!/usr/bin/env bash
# The packaging suite: the Debian packages built in a clean chroot without the tests at build time
# (the ordinary suite runs the same tests on the same source; bash scripts/package.sh runs them in
# the chroot) and checked, lintian included; their autopkgtest in another clean chroot; and, side
# by side with those, the browser site and the Windows program with its zip each built twice and
# compared (bash scripts/reproducible.sh compares the Debian packages too: a third build of the
# game, left out here for the test command's time).
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=${TIDORA_DEB_BUILD_DIR:-$here/build-deb}
version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
log=$(mktemp "${TMPDIR:-/tmp}/tidora-reproducible.XXXXXX")
trap 'rm -f "$log"' EXIT

# Its compiling fills the time the chroots spend downloading and unpacking.
bash "$here/scripts/reproducible.sh" site windows >"$log" 2>&1 &
reproducible=$!

failed=()
# The application id and the icon sizes that packaging/install.cmake gives.
DEB_BUILD_OPTIONS=nocheck bash "$here/tests/packaging/deb_test.sh" org.example.tidora "32 48 128 256" ||
    failed+=(deb_test)
bash "$here/tests/packaging/autopkgtest.sh" "$out/tidora_${version}_$(dpkg --print-architecture).changes" ||
    failed+=(autopkgtest)
wait "$reproducible" || failed+=(reproducible)
cat "$log"

if ((${#failed[@]})); then
    echo "packaging: failed: ${failed[*]}"
    exit 1
fi
echo "packaging: the upload, its autopkgtest and the reproducible builds passed"
