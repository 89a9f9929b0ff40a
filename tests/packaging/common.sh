# Shared start of the packaging tests: a failure counter and a scratch folder.
# Usage (sourced): . common.sh <scratch name>
# The scripts that source this file use what it sets.
# shellcheck shell=bash disable=SC2034
set -uo pipefail

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d "${TMPDIR:-/tmp}/tidora-$1.XXXXXX")
trap 'rm -rf "$work"' EXIT
