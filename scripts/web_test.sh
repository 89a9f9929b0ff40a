#!/usr/bin/env bash
# The browser build's tests: the core's unit tests compiled with emscripten and run under node, the
# cut fonts' coverage, and the whole page driven in Debian's Chromium (headless) by playwright-core.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${TIDORA_WEB_BUILD_DIR:-$here/build-web}

TIDORA_WEB_PACKAGES="chromium googletest" TIDORA_WEB_TESTS=ON bash "$here/scripts/web_build.sh" tidora_site tidora_core_tests tidora_web_tests
(cd "$build_dir" && ctest --output-on-failure -j"$(nproc)")

cd "$here/tests/web"
# The pinned playwright-core drives Debian's Chromium; it never downloads a browser of its own.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
if [ ! -d node_modules/playwright-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund --loglevel=error
fi
TIDORA_SITE="$build_dir/site" node --test --test-concurrency=1
