#!/usr/bin/env bash
# The game read and played by a real AT-SPI client, as a screen reader would: under a private
# D-Bus session with its own accessibility bus and a private Xvfb, under a locale (C.UTF-8 unless
# given; another is compiled for the test) whose language the game is expected to speak.
# Usage: atspi_test.sh TIDORA_BINARY OUTPUT_DIR [LOCALE LANGUAGE]
set -u

if [ $# -ne 2 ] && [ $# -ne 4 ]; then
    echo "usage: $0 TIDORA_BINARY OUTPUT_DIR [LOCALE LANGUAGE]" >&2
    exit 2
fi
locale=${3:-C.UTF-8} language=${4:-ja}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$2
mkdir -p "$out"
out=$(cd "$out" && pwd)

fail() {
    echo "FAIL: $1" >&2
    exit 1
}

bus_launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$binary" ] || fail "no executable at $binary"
for tool in Xvfb dbus-run-session; do
    command -v "$tool" >/dev/null || fail "$tool is missing (see scripts/setup.sh)"
done
[ -x "$bus_launcher" ] || fail "$bus_launcher is missing (Debian: at-spi2-core; see scripts/setup.sh)"
# The Debian Python has pyatspi; a python3 earlier on PATH may not.
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "no pyatspi for /usr/bin/python3 (Debian: python3-pyatspi)"

# Inside the private session bus: start the rest, run the client, stop what was started.
if [ "${TIDORA_ATSPI_IN_SESSION:-}" != yes ]; then
    TIDORA_ATSPI_IN_SESSION=yes exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$binary" "$out" "$locale" "$language" \
        2> >(grep -v 'Failed to set fd limit' >&2)
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tidora-atspi.XXXXXX")
chmod 700 "$work"
xvfb_pid="" launcher_pid="" game_pid=""
# Called by the trap below, which shellcheck does not follow.
# shellcheck disable=SC2317
cleanup() {
    for pid in $game_pid $launcher_pid $xvfb_pid; do
        kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and tells its number.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 15 number <"$work/display" || fail "Xvfb did not report its display number"
export DISPLAY=:$number

"$bus_launcher" --launch-immediately >"$out/at-spi-bus.log" 2>&1 &
launcher_pid=$!

mkdir -p "$work/runtime" "$work/home" "$work/locales"
chmod 700 "$work/runtime"
# The locale as a player's system has it, compiled into a private folder (Debian: locales).
case $locale in
C | C.* | POSIX) ;;
*)
    localedef -i "${locale%%.*}" -f UTF-8 "$work/locales/$locale" >"$out/localedef.log" 2>&1 \
        || fail "localedef could not compile $locale: $(cat "$out/localedef.log")"
    ;;
esac
HOME=$work/home XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    LOCPATH=$work/locales LC_ALL=$locale LANG=$locale "$binary" >"$out/tidora.log" 2>&1 &
game_pid=$!

PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 "$here/atspi_client.py" "$game_pid" "$language"
status=$?
kill -0 "$game_pid" 2>/dev/null || { echo "FAIL: the game ended during the test" >&2; status=1; }
exit "$status"
