#!/usr/bin/env bash
# The Windows program: installs MinGW-w64 and what else is missing, cross-builds
# build-windows/tidora.exe (64-bit, GUI, no DLL beyond Windows' own) and zips it with the licences
# into build-windows/tidora-<version>-windows-x86_64.zip. Extra arguments name further CMake
# targets to build (the tests use this).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${TIDORA_WINDOWS_BUILD_DIR:-$here/build-windows}
jobs=${TIDORA_JOBS:-2}
# The one date the program and the zip may carry.
. "$here/scripts/source_date.sh"

# TIDORA_WINDOWS_PACKAGES is split into package names.
# shellcheck disable=SC2086
bash "$here/scripts/install_packages.sh" --from "$here/scripts/packages/windows.txt" ${TIDORA_WINDOWS_PACKAGES:-}

# The helper that lists what the program carries runs on this machine: built natively.
cmake -S "$here/src/win32/host" -B "$build_dir/host" >/dev/null
cmake --build "$build_dir/host" -j"$jobs"

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$build_dir" \
        -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DTIDORA_WIN32=ON \
        -DTIDORA_TESTS="${TIDORA_WINDOWS_TESTS:-OFF}" -DTIDORA_BENCHMARKS="${TIDORA_WINDOWS_TESTS:-OFF}" \
        -DTIDORA_BUILD_LIST="$build_dir/host/tidora_build_list" >/dev/null
elif [ -n "${TIDORA_WINDOWS_TESTS:-}" ]; then
    cmake "$build_dir" -DTIDORA_TESTS="$TIDORA_WINDOWS_TESTS" -DTIDORA_BENCHMARKS="$TIDORA_WINDOWS_TESTS" >/dev/null
fi
cmake --build "$build_dir" -j"$jobs" --target tidora "$@"

exe=$build_dir/tidora.exe
# Only Windows' own libraries may be imported: the C++ runtime is linked in.
system_dlls='^(kernel32|user32|gdi32|msimg32|ole32|oleaut32|oleacc|shell32|shcore|shlwapi|windowscodecs|comctl32|uxtheme|advapi32|msvcrt)\.dll$'
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr '[:upper:]' '[:lower:]')
foreign=$(grep -Ev "$system_dlls" <<<"$imports" || true)
if [ -n "$foreign" ]; then
    echo "windows: tidora.exe imports DLLs that Windows does not have: $foreign" >&2
    exit 1
fi

# The zip: the program and the licences of the game and of the two faces it carries.
version=$(sed -n 's/^project(tidora VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
zip_name=tidora-$version-windows-x86_64.zip
stage=$build_dir/zip/tidora
rm -rf "$build_dir/zip"
mkdir -p "$stage/licences"
cp "$exe" "$stage/tidora.exe"
cp -r "$build_dir/home" "$stage/home"
cp "$here/LICENSE" "$stage/LICENSE.txt"
cp "$build_dir/src/win32/carried/fonts/LICENSE-gothic.txt" "$stage/licences/IPA-P-Gothic.txt"
cp "$build_dir/src/win32/carried/fonts/LICENSE-pop.txt" "$stage/licences/Reggae-One.txt"
# The same files make the same zip: the entries in one fixed order, each dated SOURCE_DATE_EPOCH
# (zip writes local time: here UTC), the same permissions whatever the umask, no owners or extra
# times.
find "$build_dir/zip" -type d -exec chmod 755 {} +
find "$build_dir/zip" -type f -exec chmod 644 {} +
chmod 755 "$stage/tidora.exe"
find "$build_dir/zip" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
rm -f "$build_dir/$zip_name"
(cd "$build_dir/zip" && find tidora | LC_ALL=C sort | TZ=UTC0 zip -q -X -@ "$build_dir/$zip_name")
echo "windows: $exe ($(stat -c %s "$exe") bytes), $build_dir/$zip_name"
