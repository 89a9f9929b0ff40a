#!/usr/bin/env bash
# The browser build's tests: the core's unit tests compiled with emscripten and run under node, the
# cut fonts' coverage, and the whole page driven in Debian's Chromium (headless) by playwright-core,
# with the player's scenarios also in Firefox ESR (puppeteer-core over WebDriver BiDi) and WebKitGTK
# (WebKitWebDriver and its MiniBrowser under Xvfb).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${TIDORA_WEB_BUILD_DIR:-$here/build-web}

TIDORA_WEB_PACKAGES="chromium firefox-esr webkit2gtk-driver xvfb googletest locales" TIDORA_WEB_TESTS=ON bash "$here/scripts/web_build.sh" tidora_site tidora_core_tests tidora_web_tests
(cd "$build_dir" && ctest --output-on-failure -j"$(nproc)")

cd "$here/tests/web"
# The pinned playwright-core and puppeteer-core drive Debian's browsers; they never download one of
# their own.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1
if [ ! -d node_modules/playwright-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund --loglevel=error
fi
TIDORA_SITE="$build_dir/site" node --test --test-concurrency=1
