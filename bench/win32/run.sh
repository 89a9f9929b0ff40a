#!/usr/bin/env bash
# Measures tidora.exe against a bare Win32 window under Wine (builds both first); the figures are in
# bench/README.md under Windows. Extra arguments go to measure.py (--runs N).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=${TIDORA_WINDOWS_BUILD_DIR:-$here/build-windows}
TIDORA_WINDOWS_PACKAGES="$(sed 's/#.*//' "$here/scripts/packages/windows-tests.txt" | tr '\n' ' ')" \
    TIDORA_WINDOWS_TESTS=ON bash "$here/scripts/windows.sh" tidora_bare_window
export WINEPREFIX=$build_dir/wine WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    timeout 300 wineboot --init >"$build_dir/wineboot.log" 2>&1
fi
/usr/bin/python3 "$here/bench/win32/measure.py" "$build_dir/tidora.exe" \
    "$build_dir/bench/win32/tidora_bare_window.exe" "$WINEPREFIX" "$@"
