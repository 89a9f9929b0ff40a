#!/usr/bin/env bash
# Builds everything and measures: Google Benchmark figures, then the real game against two plain windows.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${TIDORA_BUILD_DIR:-$here/build}
bash "$here/scripts/setup.sh"
"$build_dir/bench/tidora_bench" --benchmark_repetitions="${BENCH_REPETITIONS:-5}" \
    --benchmark_report_aggregates_only=true
/usr/bin/python3 "$here/bench/measure.py" "$build_dir/tidora" "$build_dir/bench/tidora_baseline" \
    "$build_dir/bench/tidora_floor" "$@"
