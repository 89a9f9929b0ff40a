#!/usr/bin/env bash
# A fuzzing campaign over the session on one core. Installs what it needs, builds the libFuzzer
# target with clang into build-fuzz/, fuzzes for SECONDS (60 unless given) from the committed corpus
# and the working one, keeps new inputs in build-fuzz/corpus/, then prints executions, session
# calls, coverage and faults. Exits non-zero when a fault was found (its input is in build-fuzz/faults/).
#
# Usage: bash tests/fuzz/run.sh [SECONDS] [--merge] [--no-line-coverage]
#   --merge             afterwards, add the working inputs that reach new code to tests/fuzz/corpus/
#   --no-line-coverage  skip the second build that measures the line coverage of src/core/session.cpp
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
seconds=60
merge=0
lines=1
for argument in "$@"; do
    case $argument in
    --merge) merge=1 ;;
    --no-line-coverage) lines=0 ;;
    *[!0-9]* | '')
        echo "usage: bash tests/fuzz/run.sh [SECONDS] [--merge] [--no-line-coverage]" >&2
        exit 2
        ;;
    *) seconds=$argument ;;
    esac
done
build_dir=${TIDORA_FUZZ_BUILD_DIR:-$here/build-fuzz}
coverage_dir=${TIDORA_FUZZ_COVERAGE_DIR:-$here/build-fuzz-coverage}
committed=$here/tests/fuzz/corpus
working=$build_dir/corpus
faults=$build_dir/faults

# clang, its libFuzzer and sanitizer runtimes (libclang-rt-14-dev), llvm-cov and llvm-profdata.
bash "$here/scripts/install_packages.sh" cmake make clang-14 libclang-rt-14-dev llvm-14

started=$SECONDS
CXX=clang++-14 cmake -S "$here" -B "$build_dir" -DTIDORA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j2 --target tidora_session_fuzz >/dev/null
echo "fuzz: built in $((SECONDS - started)) s; fuzzing for $seconds s on one core"

mkdir -p "$working" "$faults"
rm -f "$build_dir"/fuzz-*.log
touch "$build_dir/campaign-start"
# A small quarantine and no fill of fresh allocations: the session allocates on every call, and
# a use after free shows at once here, not hundreds of megabytes later.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:max_malloc_fill_size=0:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd "$build_dir" && ./tests/fuzz/tidora_session_fuzz -jobs=1 -workers=1 -max_total_time="$seconds" \
    -max_len=1024 -len_control=0 -print_final_stats=1 -dict="$here/tests/fuzz/session.dict" \
    -artifact_prefix="$faults/" "$working" "$committed" >/dev/null 2>&1) || true
log=$build_dir/fuzz-0.log

last=$(grep -E '^#[0-9]+[[:space:]]' "$log" | tail -n 1 || true)
executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
calls=$(sed -n 's/^session calls: //p' "$log")
mapfile -t found < <(find "$faults" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) -newer "$build_dir/campaign-start" 2>/dev/null || true)
# The target counts its session calls as the campaign ends; a fault ends it before that.
echo "fuzz: executions ${executions:-?}; session calls ${calls:-not counted, the campaign ended on a fault}"
echo "fuzz: coverage $(grep -oE 'cov: [0-9]+ ft: [0-9]+' <<<"$last" || echo '?') (libFuzzer's edges and features); working corpus $(find "$working" -type f | wc -l) inputs"

if ((merge)); then
    before=$(find "$committed" -type f | wc -l)
    (cd "$build_dir" && ./tests/fuzz/tidora_session_fuzz -merge=1 "$committed" "$working" >/dev/null 2>&1)
    echo "fuzz: merged $(($(find "$committed" -type f | wc -l) - before)) inputs into tests/fuzz/corpus"
fi

if ((lines)); then
    CXX=clang++-14 cmake -S "$here" -B "$coverage_dir" -DTIDORA_FUZZ=ON -DTIDORA_FUZZ_COVERAGE=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$coverage_dir" -j2 --target tidora_session_replay >/dev/null
    rm -f "$coverage_dir"/*.profraw
    LLVM_PROFILE_FILE="$coverage_dir/replay.profraw" \
        "$coverage_dir/tests/fuzz/tidora_session_replay" "$committed" "$working" >/dev/null 2>&1 || true
    llvm-profdata-14 merge -o "$coverage_dir/replay.profdata" "$coverage_dir/replay.profraw"
    report=$(llvm-cov-14 report "$coverage_dir/tests/fuzz/tidora_session_replay" \
        -instr-profile="$coverage_dir/replay.profdata" "$here/src/core/session.cpp")
    # The Lines columns of the file's row: total, missed, cover.
    read -r total missed percent < <(awk '/session.cpp/ { print $8, $9, $10 }' <<<"$report")
    echo "fuzz: line coverage of src/core/session.cpp $percent ($((total - missed)) of $total lines)"
fi

echo "fuzz: ${#found[@]} faults; $((SECONDS - started)) s in all"
if ((${#found[@]})); then
    for input in "${found[@]}"; do echo "  $input"; done
    grep -A3 -E '^session fault|ERROR: (Address|Undefined|Leak)Sanitizer|runtime error' "$log" | head -n 20 || true
    exit 1
fi
