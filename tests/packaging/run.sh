#!/usr/bin/env bash
# The packaging suite: the Debian packages built in a clean chroot without the tests at build time
# (the ordinary suite runs the same tests on the same source; bash scripts/package.sh runs them in
# the chroot) and checked, lintian included; their autopkgtest in another clean chroot; then the
# Windows program and its zip built twice and compared (bash scripts/reproducible.sh compares
# every artefact, the packages and the browser site too).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=${TIDORA_DEB_BUILD_DIR:-$here/build-deb}
version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)

# The application id and the icon sizes that packaging/install.cmake gives.
DEB_BUILD_OPTIONS=nocheck bash "$here/tests/packaging/deb_test.sh" org.example.tidora "32 48 128 256"
bash "$here/tests/packaging/autopkgtest.sh" "$out/tidora_${version}_$(dpkg --print-architecture).changes"
bash "$here/scripts/reproducible.sh" windows
