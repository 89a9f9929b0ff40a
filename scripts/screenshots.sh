#!/usr/bin/env bash
# Takes the README's screenshots from the real game under a private Xvfb: the start screen and a
# lost game, as docs/start.png and docs/lost.png.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/build_game.sh"
bash "$here/scripts/install_packages.sh" xvfb xdotool python3 python3-pil python3-xlib
PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 "$here/scripts/screenshots.py" \
    "${TIDORA_GAME_BUILD_DIR:-$here/build-game}/tidora" "$here/docs"
