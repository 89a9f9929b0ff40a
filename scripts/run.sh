#!/usr/bin/env bash
# Installs what building and playing need (only what is missing), builds just the game into
# build-game/ and starts it. Arguments are passed to the game (for instance --help).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/build_game.sh"
exec "${TIDORA_GAME_BUILD_DIR:-$here/build-game}/tidora" "$@"
