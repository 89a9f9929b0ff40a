#!/usr/bin/env bash
# Runs tidora's end-to-end scenarios: the real program under a private Xvfb, checked by screenshots.
# Usage: run.sh TIDORA_BINARY OUTPUT_DIR   (TIDORA_E2E_ONLY="win loss" runs only those scenarios)
set -u

if [ $# -ne 2 ]; then
    echo "usage: $0 TIDORA_BINARY OUTPUT_DIR" >&2
    exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
binary=$1
out=$2

fail_setup() {
    echo "e2e: $1" >&2
    echo "0 passed, 1 failed"
    exit 1
}

[ -x "$binary" ] || fail_setup "no executable at $binary"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail_setup "$tool is missing (see scripts/setup.sh)"
done

# The Debian Python has python3-pil and python3-xlib; a python3 earlier on PATH may lack them.
python=""
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import PIL.ImageGrab, Xlib.display' 2>/dev/null; then
        python=$candidate
        break
    fi
done
[ -n "$python" ] || fail_setup "no python3 with PIL and Xlib (Debian: python3-pil python3-xlib)"

mkdir -p "$out" || fail_setup "cannot create $out"

runner=""
# Called by the trap below, which shellcheck does not follow.
# shellcheck disable=SC2317
cleanup() {
    # The runner stops Xvfb and every game it started; this covers an interrupted run.
    if [ -n "$runner" ] && kill -0 "$runner" 2>/dev/null; then
        kill -TERM "$runner" 2>/dev/null
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            kill -0 "$runner" 2>/dev/null || break
            sleep 0.5
        done
        kill -KILL "$runner" 2>/dev/null
    fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

PYTHONDONTWRITEBYTECODE=1 "$python" "$here/scenarios.py" "$binary" "$out" &
runner=$!
wait "$runner"
status=$?
runner=""
exit "$status"
