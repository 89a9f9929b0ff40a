#!/usr/bin/env bash
# Builds each artefact twice from the same source, varying what the reproducible-builds tests vary,
# and checks that the two are the same bytes; on a difference, diffoscope's report says where.
# reprotest (Debian's) runs the two builds in copies of the tree: the first with everything fixed,
# the second in another build path, another time zone (GMT+12 against GMT-14), another locale
# (et_EE.UTF-8, whose sort order differs from C's), another umask (0022 against 0002), a clock a
# year ahead (faketime), a shuffled order of directory entries (disorderfs, where FUSE works),
# another HOME, PATH, number of CPUs and kernel version. Only the build user and the host name stay.
#
#   bash scripts/reproducible.sh [deb] [site] [windows]   (default: all three)
#
#   deb      the source package and the binary packages (dpkg-buildpackage, without running the
#            tests: they change nothing that is shipped), SOURCE_DATE_EPOCH from debian/changelog
#   site     every file of the browser site (scripts/web_build.sh)
#   windows  tidora.exe and its zip (scripts/windows.sh)
#
# SOURCE_DATE_EPOCH is the last commit's time for the site and the Windows program. Each check
# prints reprotest's verdict; the logs and, on a difference, diffoscope's report in text and HTML
# stay in build-reproducible/<artefact>/ (TIDORA_REPRODUCIBLE_DIR).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${TIDORA_REPRODUCIBLE_DIR:-$here/build-reproducible}

artefacts=("$@")
((${#artefacts[@]})) || artefacts=(deb site windows)
for artefact in "${artefacts[@]}"; do
    case $artefact in
        deb | site | windows) ;;
        *) echo "usage: $0 [deb] [site] [windows]" >&2; exit 2 ;;
    esac
done

packages=(--from "$here/scripts/packages/packaging.txt")
for artefact in "${artefacts[@]}"; do
    case $artefact in
        deb) packages+=(--from "$here/scripts/packages/game.txt" --from "$here/scripts/packages/tests.txt") ;;
        site) packages+=(--from "$here/scripts/packages/web.txt") ;;
        windows) packages+=(--from "$here/scripts/packages/windows.txt") ;;
    esac
done
bash "$here/scripts/install_packages.sh" "${packages[@]}"
if [[ " ${artefacts[*]} " == *" deb "* ]] && ! (cd "$here" && dpkg-checkbuilddeps -P nocheck); then
    echo "reproducible: the package's build dependencies above are missing" >&2
    exit 1
fi

# Every build from scratch: no compiler cache hands the second build the first one's objects.
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
export CCACHE_DISABLE=1
. "$here/scripts/source_date.sh"

variations=("--vary=-user_group,-domain_host" "--vary=time.faketimes+=+372days+5hours"
    "--vary=locales.locale+=et_EE.UTF-8")
# disorderfs needs FUSE, which a container may not allow: tried once, and where it cannot mount,
# the order of directory entries is not varied (and that is said).
probe=$(mktemp -d)
mkdir "$probe/tree" "$probe/mount"
if disorderfs -q --shuffle-dirents=yes "$probe/tree" "$probe/mount" 2>/dev/null; then
    fusermount -u "$probe/mount"
else
    echo "reproducible: FUSE does not work here, so the order of directory entries is not varied"
    variations+=(--vary=-fileordering)
fi
rm -rf "$probe"

failed=()
for artefact in "${artefacts[@]}"; do
    # Only this artefact's last check is cleared: another's report stays.
    work=$out/$artefact
    rm -rf "$work"
    mkdir -p "$work"
    version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
    source=$work/tidora-$version
    bash "$here/scripts/export_source.sh" "$source"
    environment=()
    # The build commands are run by reprotest's shell, which expands them there.
    # shellcheck disable=SC2016
    case $artefact in
        deb)
            # The source package from a folder named as a distribution unpacks it (dpkg-source names
            # the tarball's top folder after it; reprotest's two build folders differ), then the
            # binary packages, which dpkg-buildpackage writes beside the tree (both builds' trees
            # lie in one folder). The date comes from debian/changelog.
            command="rm -rf ../source && mkdir ../source && cp -a . ../source/tidora-$version && (cd ../source && dpkg-source -b tidora-$version) && "'DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage --no-sign -b -Pnocheck'
            pattern='../*.deb ../source/*.dsc ../source/*.tar.xz'
            environment=(-u SOURCE_DATE_EPOCH)
            ;;
        site)
            command='TIDORA_WEB_TESTS=OFF bash scripts/web_build.sh tidora_site'
            pattern='build-web/site'
            ;;
        windows)
            command='TIDORA_JOBS=$(nproc) bash scripts/windows.sh'
            pattern='build-windows/tidora.exe build-windows/tidora-*-windows-x86_64.zip'
            ;;
    esac
    started=$(date +%s)
    echo "reproducible: $artefact, two builds (log: $work/reprotest.log)"
    status=0
    env "${environment[@]}" reprotest --verbosity 1 "${variations[@]}" \
        --store-dir "$work/results" \
        --diffoscope-arg="--text=$work/diffoscope.txt" --diffoscope-arg="--html=$work/diffoscope.html" \
        -c "$command" "$source" "$pattern" >"$work/reprotest.log" 2>&1 || status=$?
    seconds=$(($(date +%s) - started))
    if [ $status -eq 0 ] && grep -qx 'Reproduction successful' "$work/reprotest.log"; then
        echo "reproducible: $artefact is the same bytes in both builds ($seconds s):"
        sed -n '/^No differences in/,$p' "$work/reprotest.log" | grep -E '^[0-9a-f]{64} ' | sed 's/^/    /'
    else
        failed+=("$artefact")
        if [ -s "$work/diffoscope.txt" ]; then
            echo "reproducible: $artefact DIFFERS between the builds ($seconds s); diffoscope's report:"
            cat "$work/diffoscope.txt"
            echo "reproducible: the same as HTML: $work/diffoscope.html"
        else
            echo "reproducible: $artefact could not be built twice ($seconds s, exit $status); the end of its log:"
            tail -n 60 "$work/reprotest.log"
        fi
    fi
    rm -rf "$source"
done
((${#failed[@]} == 0)) || { echo "reproducible: not reproducible: ${failed[*]}"; exit 1; }
echo "reproducible: ${artefacts[*]}: each the same bytes in two builds"
