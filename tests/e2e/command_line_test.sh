#!/usr/bin/env bash
# --help and --version answer on standard output and end with status 0 before Qt starts: with no
# display and a platform plugin that cannot exist, they still work and open no window.
# Usage: command_line_test.sh TIDORA_BINARY PROJECT_VERSION
set -u
binary=$1 version=$2
failures=0
work=$(mktemp -d "${TMPDIR:-/tmp}/tidora-command-line.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL ($1): $2" >&2
    failures=$((failures + 1))
}

# run <arguments...>: the game without any display; sets status, out and err.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=nothing timeout 10 "$binary" "$@" \
        >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

for arguments in "--version" "-platform xcb --version" "--version --help"; do
    read -r -a words <<<"$arguments"
    run "${words[@]}"
    [ "$status" -eq 0 ] || fail "$arguments" "exit status $status, expected 0; stderr: $err"
    [ "$out" = "tidora $version" ] || fail "$arguments" "printed '$out', expected 'tidora $version'"
    [ -z "$err" ] || fail "$arguments" "wrote to standard error: $err"
done

for arguments in "--help" "-platform xcb --help" "--help --version"; do
    read -r -a words <<<"$arguments"
    run "${words[@]}"
    [ "$status" -eq 0 ] || fail "$arguments" "exit status $status, expected 0; stderr: $err"
    [ -z "$err" ] || fail "$arguments" "wrote to standard error: $err"
    for wanted in "Usage: tidora" "puzzle game" "--help" "--version" "-platform" "Qt option"; do
        grep -qF -- "$wanted" <<<"$out" || fail "$arguments" "the usage does not mention '$wanted': $out"
    done
done

# Any other argument is Qt's: without a display the start fails as usual.
run -reverse
[ "$status" -eq 1 ] || fail "-reverse" "exit status $status, expected 1 (Qt's start without a display)"
[ -z "$out" ] || fail "-reverse" "printed '$out' on standard output"

# An answer that cannot be written is a failure, as for any command-line tool.
if [ -w /dev/full ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$binary" --version >/dev/full 2>/dev/null
    status=$?
    [ "$status" -ne 0 ] || fail "--version >/dev/full" "exit status 0 although nothing could be written"
fi

[ "$failures" -eq 0 ] && echo "command_line_test: --help and --version answered without a display"
exit $((failures > 0))
