#!/usr/bin/env bash
# Builds the Debian package with CPack in a scratch directory and checks its control fields
# (name, version, section, maintainer, dependencies) and that it carries the whole desktop install.
# Usage: deb_test.sh <build dir> <project version> <application id> "<icon sizes>"
. "$(dirname "${BASH_SOURCE[0]}")/common.sh" deb "$@"

if ! (cd "$work" && cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/out") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack -G DEB did not produce a package" >&2
    exit 1
fi
debs=("$work"/out/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    cat "$work/cpack.log" >&2
    echo "FAIL: expected one .deb in $work/out, found: ${debs[*]}" >&2
    exit 1
fi
deb=${debs[0]}
echo "deb_test: built $(basename "$deb")"

dpkg-deb -I "$deb" >"$work/info.txt" || { echo "FAIL: dpkg-deb -I cannot read $deb" >&2; exit 1; }
dpkg-deb -c "$deb" >"$work/contents.txt" || { echo "FAIL: dpkg-deb -c cannot read $deb" >&2; exit 1; }

check_field() {
    local value
    value=$(dpkg-deb -f "$deb" "$1")
    [ "$value" = "$2" ] || fail "control field $1 is '$value', expected '$2'"
}
check_field Package tidora
check_field Version "$version"
check_field Section games
check_field Maintainer "tidora developers <tidora@example.org>"
check_field Architecture "$(dpkg --print-architecture)"

description=$(dpkg-deb -f "$deb" Description)
if [ -z "$description" ] || grep -qi 'no description' <<<"$description"; then
    fail "the package has no real description: '$description'"
fi

# Library packages come from dpkg-shlibdeps; fonts and platform plugins are named by hand.
depends=$(dpkg-deb -f "$deb" Depends)
depends_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/:any//; s/[[:space:]]//g' | sort -u)
for needed in libqt6widgets6 libqt6svg6 libqt6gui6 libqt6core6 libc6 libstdc++6 \
              fonts-ipafont-gothic fonts-reggae qt6-qpa-plugins; do
    grep -qx -- "$needed" <<<"$depends_names" || fail "Depends lacks $needed: '$depends'"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
[ "$recommends" = "qt6-wayland" ] || fail "Recommends is '$recommends', expected qt6-wayland"

# Paths as dpkg-deb -c lists them: the last column, without the leading "./".
paths=$(awk '{print $NF}' "$work/contents.txt" | sed 's|^\./||; s|/$||')
expected=(usr/bin/tidora "usr/share/applications/$app_id.desktop"
          "usr/share/metainfo/$app_id.metainfo.xml"
          "usr/share/icons/hicolor/scalable/apps/$app_id.svg")
for size in "${icon_sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for path in "${expected[@]}"; do
    grep -qx -- "$path" <<<"$paths" || fail "the package lacks $path"
done
# Everything goes under /usr (nothing under /usr/local or the build machine's paths).
stray=$(grep -v -e '^$' -e '^usr$' -e '^usr/' <<<"$paths")
[ -z "$stray" ] || fail "the package installs outside /usr: $stray"
stray=$(grep '^usr/local' <<<"$paths")
[ -z "$stray" ] || fail "the package installs under /usr/local: $stray"

if ! grep -Eq '^-rwxr-xr-x .* \./usr/bin/tidora$' "$work/contents.txt"; then
    fail "usr/bin/tidora is not packaged as an executable: $(grep 'usr/bin/tidora' "$work/contents.txt")"
fi

# The packaged program is a real program, stripped of its debugging information.
mkdir -p "$work/root"
dpkg-deb -x "$deb" "$work/root"
if [ -f "$work/root/usr/bin/tidora" ]; then
    description=$(file "$work/root/usr/bin/tidora")
    grep -q 'ELF' <<<"$description" || fail "usr/bin/tidora is not a program: $description"
    grep -q 'not stripped' <<<"$description" && fail "usr/bin/tidora is not stripped: $description"
fi

if [ $failures -ne 0 ]; then
    echo "$failures problem(s) in $(basename "$deb"); control information and contents:" >&2
    cat "$work/info.txt" "$work/contents.txt" >&2
    exit 1
fi
echo "deb_test: package $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version) is complete"
echo "deb_test: Depends: $depends"
