#!/usr/bin/env bash
# Builds just the game into build-game/ (as build_game.sh does, no tests) and makes its Debian
# package there with CPack: build-game/tidora_<version>_<arch>.deb, the package the full build makes.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${TIDORA_GAME_BUILD_DIR:-$here/build-game}

bash "$here/scripts/build_game.sh"
# CPack finds the libraries the program needs with dpkg-shlibdeps (dpkg-dev), which reads it with file.
bash "$here/scripts/install_packages.sh" dpkg-dev file
(cd "$build_dir" && cpack -G DEB)
# The newest package; its name is ours, with nothing in it that ls would mangle.
# shellcheck disable=SC2012
deb=$(cd "$build_dir" && ls -t tidora_*.deb | head -n 1)
echo "package: $build_dir/$deb"
