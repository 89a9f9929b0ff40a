#!/usr/bin/env bash
# Builds the game's Debian packages as a distribution does: the source package from the tree, then
# dpkg-buildpackage -us -uc in a clean Debian chroot (made by mmdebstrap from this machine's own
# Debian sources) that holds only build-essential and the build dependencies debian/control
# declares, built by an unprivileged user, the tests run unless DEB_BUILD_OPTIONS=nocheck. Then
# lintian (pedantic, with its informational tags) must have nothing to say about the upload.
# Results in build-deb/ (TIDORA_DEB_BUILD_DIR): tidora_<version>.dsc and .tar.xz,
# tidora_<version>_<arch>.deb with its -dbgsym, .buildinfo and .changes; the log in build.log.
# The packages downloaded are kept in build-deb/apt-cache/ for the next build.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${TIDORA_DEB_BUILD_DIR:-$here/build-deb}
cache=$out/apt-cache

bash "$here/scripts/install_packages.sh" --from "$here/scripts/packages/packaging.txt"

version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")

# A fresh start, but the package cache stays.
mkdir -p "$out" "$cache"
find "$out" -mindepth 1 -maxdepth 1 ! -name apt-cache -exec rm -rf {} +
log=$out/build.log

bash "$here/scripts/export_source.sh" "$out/tidora-$version"
(cd "$out" && dpkg-source -b "tidora-$version") >>"$log"
rm -rf "${out:?}/tidora-$version"

mirrors=$(bash "$here/scripts/debian_sources.sh")
mapfile -t mirrors <<<"$mirrors"

# The build uses every core unless DEB_BUILD_OPTIONS names its own parallel=N.
options=${DEB_BUILD_OPTIONS:-}
[[ " $options " == *" parallel="* ]] || options="${options:+$options }parallel=$(nproc)"
nocheck=0
case " $options " in *" nocheck "*) nocheck=1 ;; esac
# Test-only build dependencies are marked <!nocheck>: a build without tests does without them.
profiles=""
((nocheck)) && profiles=nocheck

# Inside the chroot: the build user (as sbuild makes one, with no home), the build dependencies,
# then the build itself, with no network use of its own and nothing but the packager's settings.
build_user='builder:x:1000:1000:tidora builder:/nonexistent:/bin/sh'
started=$(date +%s)
echo "package: building tidora $version in a clean $codename chroot (log: $log)"
if ! mmdebstrap --variant=buildd --skip=essential/unlink \
    --setup-hook="mkdir -p '$cache' \"\$1/var/cache/apt/archives/\"" \
    --setup-hook="sync-in '$cache' /var/cache/apt/archives/" \
    --customize-hook="mkdir -p \"\$1/build\"" \
    --customize-hook="copy-in '$out/tidora_$version.dsc' '$out/tidora_$version.tar.xz' /build" \
    --customize-hook="chroot \"\$1\" sh -c 'cd /build && dpkg-source -x tidora_$version.dsc tidora-$version'" \
    --customize-hook="chroot \"\$1\" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y --no-install-recommends ${profiles:+-P $profiles} /build/tidora-$version" \
    --customize-hook="sync-out /var/cache/apt/archives '$cache'" \
    --customize-hook="echo '$build_user' >>\"\$1/etc/passwd\"; echo 'builder:x:1000:' >>\"\$1/etc/group\"; chroot \"\$1\" chown -R 1000:1000 /build" \
    --customize-hook="chroot --userspec=1000:1000 \"\$1\" env -i PATH=/usr/bin:/bin HOME=/nonexistent LANG=C.UTF-8 DEB_BUILD_OPTIONS='$options' DEB_BUILD_PROFILES='$profiles' sh -c 'cd /build/tidora-$version && dpkg-buildpackage -us -uc'" \
    --customize-hook="mkdir \"\$1/build/out\" && cd \"\$1/build\" && mv ./*.dsc ./*.tar.xz ./*.deb ./*.buildinfo ./*.changes out/" \
    --customize-hook="sync-out /build/out '$out'" \
    "$codename" /dev/null "${mirrors[@]}" >>"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "package: the build failed; the whole log is $log" >&2
    exit 1
fi
# The results belong to whoever ran the build, not to the chroot's build user.
chown "$(id -u):$(id -g)" "$out"/tidora*
echo "package: built in $(($(date +%s) - started)) s"

changes=$out/tidora_${version}_$arch.changes
# Lintian reads the source package and every binary package of the upload.
if ! lintian --pedantic --info --fail-on error,warning,info,pedantic "$changes" >"$out/lintian.log" 2>&1 ||
    grep -qE '^[EWIPXCO]: ' "$out/lintian.log"; then
    cat "$out/lintian.log" >&2
    echo "package: lintian has something to say about $changes" >&2
    exit 1
fi
echo "package: lintian finds nothing to say about the upload"
echo "package: $out/tidora_${version}_$arch.deb"
