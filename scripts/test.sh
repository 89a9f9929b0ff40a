#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the whole test suite: once on the ordinary build and
# once more built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${TIDORA_BUILD_DIR:-$here/build}
sanitized_dir=${TIDORA_SANITIZED_BUILD_DIR:-$here/build-sanitized}

bash "$here/scripts/setup.sh"
(cd "$build_dir" && ctest --output-on-failure -j"$(nproc)")

# The packaging tests look at what the ordinary build installs; everything else runs sanitized.
TIDORA_BUILD_DIR=$sanitized_dir TIDORA_CMAKE_ARGS="-DTIDORA_SANITIZE=ON -DTIDORA_BENCHMARKS=OFF" \
    bash "$here/scripts/setup.sh"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd "$sanitized_dir" && ctest --output-on-failure -j"$(nproc)" -LE packaging)

# The browser build and its tests (emscripten, node, headless Chromium).
bash "$here/scripts/web_test.sh"
