# Shared start of the packaging tests: their arguments, a failure counter and a scratch folder.
# Usage (sourced): . common.sh <scratch name> <build dir> <project version> <application id> "<icon sizes>"
# The scripts that source this file use what it sets.
# shellcheck shell=bash disable=SC2034
set -uo pipefail

scratch_name=$1
build_dir=$(cd "$2" && pwd) || exit 1
version=$3 app_id=$4
read -r -a icon_sizes <<<"$5"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d "${TMPDIR:-/tmp}/tidora-$scratch_name.XXXXXX")
trap 'rm -rf "$work"' EXIT
