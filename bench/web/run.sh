#!/usr/bin/env bash
# The browser benchmarks: builds the site as scripts/web.sh does, sets up playwright-core as the
# browser tests do, and runs measure.mjs (arguments pass through: --runs N, --idle-seconds S, --cpu-slowdown N, --throttle, --locale TAG, --cold, --compare LABEL=DIR).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
TIDORA_WEB_PACKAGES="chromium" bash "$here/scripts/web_build.sh" tidora_site
(cd "$here/tests/web" && if [ ! -d node_modules/playwright-core ]; then
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi)
TIDORA_SITE="${TIDORA_WEB_BUILD_DIR:-$here/build-web}/site" node "$here/bench/web/measure.mjs" "$@"
