#!/usr/bin/env bash
# Installs the named Debian packages that are not installed yet (with sudo when not root), waiting
# for another installation that holds the package lock.
# Usage: install_packages.sh [--from LIST]... [PACKAGE]...   (a LIST file names packages; # starts a comment)
set -euo pipefail

wanted=()
while (($#)); do
    if [ "$1" = --from ]; then
        mapfile -t -O "${#wanted[@]}" wanted < <(sed 's/#.*//' "$2" | tr -s '[:space:]' '\n' | sed '/^$/d')
        shift 2
    else
        wanted+=("$1")
        shift
    fi
done
((${#wanted[@]})) || exit 0

# One query for all of them; packages dpkg has never heard of are simply not listed.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null |
    awk '$NF == "installed" && $(NF-1) == "ok" { print $1 }' || true)
missing=()
for package in "${wanted[@]}"; do
    grep -qxF -- "$package" <<<"$installed" || missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "install_packages: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
