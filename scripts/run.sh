#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the game.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh"
exec "${TIDORA_BUILD_DIR:-$here/build}/tidora"
