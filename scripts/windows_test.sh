#!/usr/bin/env bash
# Tests of the Windows program under Wine: builds build-windows/ if needed (scripts/windows.sh),
# runs the core's tests and the Windows front end's own tests (MinGW builds of GoogleTest) under
# Wine, then whole games of tidora.exe under Wine on a private Xvfb, driven by xdotool with the
# Linux desktop's scenarios. Wine runs in a prefix of its own inside the build folder.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${TIDORA_WINDOWS_BUILD_DIR:-$here/build-windows}

TIDORA_WINDOWS_PACKAGES="$(sed 's/#.*//' "$here/scripts/packages/windows-tests.txt" | tr '\n' ' ')" \
    TIDORA_WINDOWS_TESTS=ON bash "$here/scripts/windows.sh" tidora_core_tests tidora_win32_tests screen_reader_probe animation_switch

export WINEPREFIX=$build_dir/wine
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and Wine would offer to download them.
export WINEDLLOVERRIDES='mscoree,mshtml='
unset DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "windows_test: making the Wine prefix $WINEPREFIX"
    timeout 300 wineboot --init >"$build_dir/wineboot.log" 2>&1 || {
        cat "$build_dir/wineboot.log" >&2
        echo "windows_test: wineboot did not finish" >&2
        exit 1
    }
fi
# One Wine server for the whole run, ended with it (only this prefix's). Wine's own background
# programs start with the first Windows program and live as long as the server: they start here,
# writing to a log, so that none of them holds a test runner's output open.
# (A server still running, such as the one wineboot leaves for a few seconds, is ended first.)
timeout 30 wineserver -k 2>/dev/null || true
timeout 60 wineserver -w 2>/dev/null || true
timeout 60 wineserver -p
trap 'timeout 30 wineserver -k 2>/dev/null || true' EXIT
timeout 120 wine cmd /c exit </dev/null >>"$build_dir/wineboot.log" 2>&1
# A new prefix knows no program for .html files, as any Windows has: the browser (winebrowser, which
# hands the page to the desktop's launcher, the tests' stand-in) opens them, as it opens web addresses.
timeout 120 wine reg add 'HKLM\Software\Classes\.html' /ve /d htmlfile /f </dev/null >>"$build_dir/wineboot.log" 2>&1

(cd "$build_dir" && ctest --output-on-failure --timeout 300)
# The games start Wine afresh on their own X server.
timeout 30 wineserver -k 2>/dev/null || true

timeout 1800 /usr/bin/python3 "$here/tests/win32/wine_scenarios.py" "$build_dir/tidora.exe" \
    "$build_dir/tests/win32/screen_reader_probe.exe" "$WINEPREFIX" "$build_dir/tests/wine"
