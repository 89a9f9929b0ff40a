#!/usr/bin/env bash
# With no display server to reach, the game must say so and what to install, and end with
# status 1 instead of aborting.
# Usage: windowless_start_test.sh TIDORA_BINARY
set -u
binary=$1
failures=0
work=$(mktemp -d "${TMPDIR:-/tmp}/tidora-windowless.XXXXXX")
trap 'rm -rf "$work"' EXIT

check() { # <what> <env assignments...>
    local what=$1 output status
    shift
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$@" timeout 20 "$binary" 2>&1)
    status=$?
    if [ "$status" -ne 1 ]; then
        echo "FAIL ($what): exit status $status, expected 1" >&2
        failures=$((failures + 1))
    fi
    for wanted in "tidora: cannot open a window" "qt6-qpa-plugins" "qt6-wayland"; do
        if ! grep -qF "$wanted" <<<"$output"; then
            echo "FAIL ($what): the message does not mention '$wanted':" >&2
            echo "$output" >&2
            failures=$((failures + 1))
        fi
    done
}

check "no display named" QT_QPA_PLATFORM=xcb
check "a display nobody serves" QT_QPA_PLATFORM=xcb DISPLAY=:731
check "a Wayland socket nobody serves" QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$work" \
    WAYLAND_DISPLAY=tidora-nobody

[ "$failures" -eq 0 ] && echo "windowless_start_test: every start without a display ended plainly"
exit $((failures > 0))
