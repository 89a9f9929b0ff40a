#!/usr/bin/env bash
# The command line, read before Qt starts: -h/--help and -v/--version answer on standard output and
# end with status 0; --lang takes a language the game has; Qt's own options go on to Qt; anything
# else is refused with one usage line on standard error and status 2. The game runs with no display and a platform plugin that cannot
# exist, so that only an argument that reached Qt shows Qt's start failing.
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
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=nothing timeout 30 "$binary" "$@" \
        >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

while read -r -a words; do
    arguments=${words[*]}
    run "${words[@]}"
    [ "$status" -eq 0 ] || fail "$arguments" "exit status $status, expected 0; stderr: $err"
    [ "$out" = "tidora $version" ] || fail "$arguments" "printed '$out', expected 'tidora $version'"
    [ -z "$err" ] || fail "$arguments" "wrote to standard error: $err"
done <<'CASES'
--version
-v
-platform xcb --version
--version --help
-style=fusion -v
--lang en -v
--lang=ja --version
CASES

while read -r -a words; do
    arguments=${words[*]}
    run "${words[@]}"
    [ "$status" -eq 0 ] || fail "$arguments" "exit status $status, expected 0; stderr: $err"
    [ -z "$err" ] || fail "$arguments" "wrote to standard error: $err"
    for wanted in "Usage: tidora" "puzzle game" "-h, --help" "-v, --version" "-platform" "Qt option" \
        "--lang LANGUAGE" "(ja, "; do
        grep -qF -- "$wanted" <<<"$out" || fail "$arguments" "the usage does not mention '$wanted': $out"
    done
done <<'CASES'
--help
-h
-platform xcb --help
--help --version
--reverse -h
--lang en --help
CASES

# Qt's own options, with one dash or two and with their values, go to Qt: without a display its
# start fails as usual (status 1), and the game refuses none of them.
while read -r -a words; do
    arguments=${words[*]}
    run "${words[@]}"
    [ "$status" -eq 1 ] || fail "$arguments" "exit status $status, expected 1 (Qt's start without a display); stderr: $err"
    [ -z "$out" ] || fail "$arguments" "printed '$out' on standard output"
    grep -qF "usage:" <<<"$err" && fail "$arguments" "was refused: $err"
done <<'CASES'
-reverse
--reverse
-platform xcb
--platform xcb
-platform offscreen:fontengine=freetype -platform xcb
-style=fusion
--style=fusion
-style fusion
-stylesheet game.qss
-qwindowgeometry 800x600
--qwindowgeometry 800x600+10+20
-qwindowtitle tidora
-qwindowicon tidora
-display :1
-geometry 800x600
-name tidora
-visual 0x21
-nograb
-dograb
-widgetcount
-session 1234_abcd
-platformtheme gtk3
-platformpluginpath /nowhere
-plugin evdevtouch
-qmljsdebugger=port:3768
--lang en
--lang=ja -reverse
--lang en_GB.UTF-8
--lang en-US
CASES

# Anything else is refused before Qt starts: one line on standard error naming the argument and
# the usage, nothing from Qt, status 2.
while read -r -a words; do
    arguments=${words[*]}
    run "${words[@]}"
    [ "$status" -eq 2 ] || fail "$arguments" "exit status $status, expected 2; stderr: $err"
    [ -z "$out" ] || fail "$arguments" "printed '$out' on standard output"
    [ "$(wc -l <<<"$err")" -eq 1 ] || fail "$arguments" "wrote more than one line on standard error: $err"
    # The languages are Japanese, then every catalogue's: English and any other.
    grep -qE "usage: tidora \[-h \| --help \| -v \| --version\] \[--lang ja(\|[A-Za-z_@]+)*\|en(\|[A-Za-z_@]+)*\] \[Qt option \.\.\.\]" <<<"$err" \
        || fail "$arguments" "wrote no usage line: $err"
    grep -qF -- "'${words[-1]}'" <<<"$err" || fail "$arguments" "does not name '${words[-1]}': $err"
done <<'CASES'
foo.txt
--bogus
-x
-help
-version
---reverse
-
--
-platform=xcb
-reverse=yes
-platform
-reverse foo.txt
-style=fusion --bogus
--lang
--lang xx
--lang C
--lang en foo.txt
CASES

# A hostile argument, 5,000 characters long: refused on one short line that names its start.
long=$(printf 'x%.0s' $(seq 5000))
run "$long"
[ "$status" -eq 2 ] || fail "5,000 characters" "exit status $status, expected 2"
if [ "$(wc -l <<<"$err")" -ne 1 ] || [ "${#err}" -ge 200 ]; then
    fail "5,000 characters" "not one short line: ${err:0:300}"
fi
grep -qF "'${long:0:60}... (5000 characters)'" <<<"$err" || fail "5,000 characters" "does not name its start: ${err:0:300}"

# An answer that cannot be written is a failure, as for any command-line tool.
if [ -w /dev/full ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 30 "$binary" --version >/dev/full 2>/dev/null
    status=$?
    [ "$status" -ne 0 ] || fail "--version >/dev/full" "exit status 0 although nothing could be written"
fi

[ "$failures" -eq 0 ] && echo "command_line_test: the game's options answered, Qt's let through, the rest refused"
exit $((failures > 0))
