#!/usr/bin/env bash
# Takes the README's phone screenshots from the browser game in headless Chromium: the start screen
# and a lost game, upright and on its side, as docs/portrait-*.png and docs/landscape-*.png.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TIDORA_WEB_PACKAGES="chromium" bash "$here/scripts/web_build.sh" tidora_site
(cd "$here/tests/web" && if [ ! -d node_modules/playwright-core ]; then
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi)
TIDORA_SITE="${TIDORA_WEB_BUILD_DIR:-$here/build-web}/site" node "$here/scripts/phone_screenshots.mjs" "$here/docs"
