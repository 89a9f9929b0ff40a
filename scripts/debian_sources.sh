#!/usr/bin/env bash
# Prints this machine's own Debian archive lines for its release (and its -updates and -security),
# one "deb URI SUITE COMPONENT" line each, and no other repository: what a clean chroot is made from.
set -euo pipefail
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
# The $(...) are apt's own fields.
# shellcheck disable=SC2016
lines=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
    awk -v release="$codename" '$2 == release || index($2, release "-") == 1 { print "deb " $0 }' | sort -u)
if [ -z "$lines" ]; then
    echo "debian_sources: this machine's apt sources name no Debian archive for $codename" >&2
    exit 1
fi
echo "$lines"
