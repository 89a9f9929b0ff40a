#!/usr/bin/env bash
# The browser game: installs what is missing, builds the site into build-web/site/ and serves it on
# http://127.0.0.1:8080/ (PORT overrides). With --build-only it builds and stops there.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${TIDORA_WEB_BUILD_DIR:-$here/build-web}

bash "$here/scripts/web_build.sh" tidora_site
if [ "${1:-}" = "--build-only" ]; then
    echo "web: the site is in $build_dir/site/"
    exit 0
fi
echo "web: serving $build_dir/site/ (Ctrl+C stops)"
exec /usr/bin/python3 "$here/scripts/serve_site.py" "$build_dir/site" "${PORT:-8080}"
