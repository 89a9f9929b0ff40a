#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the whole test suite.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh"
cd "${TIDORA_BUILD_DIR:-$here/build}"
ctest --output-on-failure -j"$(nproc)"
