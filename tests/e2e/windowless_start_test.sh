#!/usr/bin/env bash
# When no window can be opened the game must name the real cause (no display server to reach, or
# a platform plugin that does not exist) and what to do about it, and end with status 1 instead
# of aborting.
# Usage: windowless_start_test.sh TIDORA_BINARY
set -u
binary=$1
failures=0
work=$(mktemp -d "${TMPDIR:-/tmp}/tidora-windowless.XXXXXX")
trap 'rm -rf "$work"' EXIT

no_display="no X11 or Wayland display could be reached"
no_plugin='there is no Qt platform plugin "nothing"'

fail() {
    echo "FAIL ($1): $2" >&2
    [ -n "${3:-}" ] && echo "$3" >&2
    failures=$((failures + 1))
}

# check <what> <cause said> <cause not said> <program arguments...> -- <env assignments...>
check() {
    local what=$1 said=$2 not_said=$3 output status
    shift 3
    local arguments=()
    while [ "$1" != -- ]; do arguments+=("$1"); shift; done
    shift
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "$binary" \
        "${arguments[@]}" 2>&1)
    status=$?
    [ "$status" -eq 1 ] || fail "$what" "exit status $status, expected 1" "$output"
    for wanted in "tidora: cannot open a window" "$said" "qt6-qpa-plugins" "qt6-wayland"; do
        grep -qF -- "$wanted" <<<"$output" || fail "$what" "the message does not say '$wanted':" "$output"
    done
    if grep -qF -- "$not_said" <<<"$output"; then
        fail "$what" "the message wrongly says '$not_said':" "$output"
    fi
}

check "no display named" "$no_display" "$no_plugin" -- QT_QPA_PLATFORM=xcb
check "a display nobody serves" "$no_display" "$no_plugin" -- QT_QPA_PLATFORM=xcb DISPLAY=:731
check "a Wayland socket nobody serves" "$no_display" "$no_plugin" -- QT_QPA_PLATFORM=wayland \
    XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY=tidora-nobody
# A wrong platform name is not a missing display, even with no display around.
check "-platform nothing" "$no_plugin" "$no_display" -platform nothing --
check "QT_QPA_PLATFORM=nothing" "$no_plugin" "$no_display" -- QT_QPA_PLATFORM=nothing
check "-platform nothing with a display named" "$no_plugin" "$no_display" -platform nothing -- DISPLAY=:731

[ "$failures" -eq 0 ] && echo "windowless_start_test: every start without a window named its cause"
exit $((failures > 0))
