#!/usr/bin/env bash
# The game on Wayland: under a private headless Weston it must announce its title and desktop
# application id (which picks the icon), draw a window at least the size of its client area,
# keep running, and log no warning of Qt's.
# Usage: wayland_test.sh TIDORA_BINARY OUTPUT_DIR
set -u
binary=$1
out=$2
mkdir -p "$out"

command -v weston >/dev/null || { echo "FAIL: weston is missing (see scripts/setup.sh)" >&2; exit 1; }

runtime=$(mktemp -d "${TMPDIR:-/tmp}/tidora-wayland.XXXXXX")
chmod 700 "$runtime"
weston_pid="" game_pid=""
# Called by the trap below, which shellcheck does not follow.
# shellcheck disable=SC2317
cleanup() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    [ -n "$weston_pid" ] && kill -TERM "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

socket=tidora-test
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" --width=1280 \
    --height=1024 --idle-time=0 >"$out/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    sleep 0.1
done
[ -S "$runtime/$socket" ] || { cat "$out/weston.log" >&2; echo "FAIL: weston did not start" >&2; exit 1; }

log=$out/wayland-client.log
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    WAYLAND_DEBUG=client "$binary" >"$log" 2>&1 &
game_pid=$!

failures=0
fail() {
    echo "FAIL: $1" >&2
    failures=$((failures + 1))
}

# The first frame: a buffer attached to the window's surface and committed.
drawn=""
for _ in $(seq 200); do
    if grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$log"; then
        drawn=yes
        break
    fi
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
done
[ -n "$drawn" ] || fail "no buffer was ever attached to a surface"
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "the game ended on its own"
kill -KILL "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=""

grep -qF 'set_title("tidora")' "$log" || fail 'the window title "tidora" was never set'
grep -qF 'set_app_id("org.example.tidora")' "$log" || fail "the application id org.example.tidora was never set"
if ! grep -oE 'create_buffer\(new id wl_buffer@[0-9]+, [0-9]+, [0-9]+, [0-9]+' "$log" |
    awk -F', ' '$3 >= 895 && $4 >= 677 { found = 1 } END { exit !found }'; then
    fail "no buffer as large as the 895 x 677 client area was made"
fi
if grep -E '^(qt\.|Warning|QWidget|QPainter)' "$log" >&2; then
    fail "Qt logged the warnings above"
fi

[ "$failures" -eq 0 ] && echo "wayland_test: the game draws its window under Wayland"
exit $((failures > 0))
