#!/usr/bin/env bash
# Installs what the browser build needs (only what is missing), configures build-web/ once with
# emscripten and builds the given targets (default: the site). Quick when nothing changed.
# Extra Debian packages to install may be named in TIDORA_WEB_PACKAGES.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${TIDORA_WEB_BUILD_DIR:-$here/build-web}

# TIDORA_WEB_PACKAGES is split into package names.
# shellcheck disable=SC2206
packages=(emscripten cmake ninja-build gettext python3 python3-fonttools python3-brotli fonts-ipafont-gothic fonts-reggae librsvg2-bin g++ libfreetype-dev
    ${TIDORA_WEB_PACKAGES:-})
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if ((${#missing[@]})); then
    echo "web: installing ${missing[*]}"
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
fi

# The one date the site may carry, for any tool that writes one.
. "$here/scripts/source_date.sh"
# emcc finds acorn among Debian's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# The core's tests build only where GoogleTest's sources are (TIDORA_WEB_TESTS=ON asks for them);
# a build that has them keeps them.
cache=$build_dir/CMakeCache.txt
tests=${TIDORA_WEB_TESTS:-}
if [ -z "$tests" ]; then
    if [ -f "$cache" ]; then tests=$(sed -n 's/^TIDORA_TESTS:BOOL=//p' "$cache"); fi
    if [ -z "$tests" ]; then tests=$([ -d /usr/src/googletest ] && echo ON || echo OFF); fi
fi
if [ ! -f "$cache" ] || ! grep -qx "TIDORA_TESTS:BOOL=$tests" "$cache"; then
    # emcmake would run the tests under an option today's node rejects: node runs them as they are.
    emcmake cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" -DTIDORA_PYTHON=/usr/bin/python3 \
        -DTIDORA_BENCHMARKS=OFF -DTIDORA_TESTS="$tests" >/dev/null
fi
targets=("$@")
((${#targets[@]})) || targets=(tidora_site)
cmake --build "$build_dir" -j"$(nproc)" --target "${targets[@]}"
