#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and benchmarks need (only those missing),
# then configures and builds everything into build/. Safe to run again: quick when nothing changed.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${TIDORA_BUILD_DIR:-$here/build}

bash "$here/scripts/install_packages.sh" \
    --from "$here/scripts/packages/game.txt" --from "$here/scripts/packages/tests.txt"

# Tests and benchmarks are on unless TIDORA_CMAKE_ARGS turns one off: a cache that a game-only
# configure left behind gets them back. TIDORA_CMAKE_ARGS is split into its words.
# shellcheck disable=SC2086
cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDORA_TESTS=ON -DTIDORA_BENCHMARKS=ON \
    ${TIDORA_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
