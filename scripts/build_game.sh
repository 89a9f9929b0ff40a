#!/usr/bin/env bash
# Installs what building and playing need (only what is missing) and builds just the game into
# build-game/ (no tests, no benchmarks). Quick when nothing changed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${TIDORA_GAME_BUILD_DIR:-$here/build-game}

bash "$here/scripts/install_packages.sh" --from "$here/scripts/packages/game.txt"
# Configured once; later builds re-run CMake by themselves when its files change.
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTIDORA_TESTS=OFF -DTIDORA_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build_dir" --target tidora -j"$(nproc)"
