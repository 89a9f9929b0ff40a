#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test suite: the ordinary build's tests (core,
# desktop, the real program under Xvfb, Wayland and a window manager, the install), the same again
# built with AddressSanitizer and UndefinedBehaviorSanitizer, the browser game in its engines, the
# Windows program under Wine, a minute of fuzzing the session, the lint, and the Debian packages
# built as a distribution builds them, with their autopkgtest and a reproducibility check. The
# suites run side by side, each with its own build folder, X servers and ports, each logged to its
# own file; a summary ends the run.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${TIDORA_BUILD_DIR:-$here/build}
sanitized_dir=${TIDORA_SANITIZED_BUILD_DIR:-$here/build-sanitized}
logs=${TIDORA_TEST_LOGS:-$here/build-logs}
mkdir -p "$logs"

# Every Debian package of every suite in one installation: one download, one dpkg run.
packages=$here/scripts/packages
node_packages=()
command -v node >/dev/null || node_packages+=(nodejs)
command -v npm >/dev/null || node_packages+=(npm)
bash "$here/scripts/install_packages.sh" --from "$packages/game.txt" --from "$packages/tests.txt" \
    --from "$packages/web.txt" --from "$packages/windows.txt" --from "$packages/windows-tests.txt" \
    --from "$packages/lint.txt" --from "$packages/packaging.txt" clang-14 libclang-rt-14-dev llvm-14 \
    "${node_packages[@]}"

# The ordinary build first: the packaging tests and the Wayland and X11 tests use it.
bash "$here/scripts/setup.sh"

sanitized() {
    TIDORA_BUILD_DIR=$sanitized_dir TIDORA_CMAKE_ARGS="-DTIDORA_SANITIZE=ON -DTIDORA_BENCHMARKS=OFF" \
        bash "$here/scripts/setup.sh"
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    # The packaging tests look at what the ordinary build installs; everything else runs sanitized.
    cd "$sanitized_dir" && ctest --output-on-failure -j2 -LE packaging
}

names=()
pids=()
suite() {
    local name=$1
    shift
    (
        began=$(date +%s)
        status=0
        "$@" || status=$?
        echo "$(($(date +%s) - began))" >"$logs/$name.seconds"
        exit "$status"
    ) >"$logs/$name.log" 2>&1 &
    names+=("$name")
    pids+=($!)
    echo "test: $name started ($logs/$name.log)"
}

started=$(date +%s)
suite ordinary bash -c "cd '$build_dir' && ctest --output-on-failure -j2"
suite sanitized sanitized
suite browser bash "$here/scripts/web_test.sh"
suite windows bash "$here/scripts/windows_test.sh"
# Longer campaigns: bash tests/fuzz/run.sh [seconds] (tests/fuzz/README.md).
suite fuzzing bash "$here/tests/fuzz/run.sh" 60 --no-line-coverage
suite lint bash "$here/scripts/lint.sh"
suite packaging bash "$here/tests/packaging/run.sh"

failed=()
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        echo "test: ${names[$i]} passed in $(cat "$logs/${names[$i]}.seconds") s"
    else
        failed+=("${names[$i]}")
        echo "test: ${names[$i]} FAILED after $(cat "$logs/${names[$i]}.seconds" 2>/dev/null || echo '?') s"
    fi
done
for name in "${failed[@]}"; do
    echo "=============== ${name}: the end of its log ($logs/$name.log)"
    tail -n 150 "$logs/$name.log"
done
# The end of a long log may not hold the failure itself: name every failed test last, where a CI
# page that shows only the end of the output still has them.
for name in "${failed[@]}"; do
    echo "=============== ${name}: what failed"
    grep -nE -A12 '^ *not ok |FAILED|\*\*\*Failed|Error:|Traceback' "$logs/$name.log" | tail -n 80 || true
done
echo "test: $(($(date +%s) - started)) s for the suites; ${#failed[@]} of ${#names[@]} failed${failed:+: ${failed[*]}}"
((${#failed[@]} == 0))
