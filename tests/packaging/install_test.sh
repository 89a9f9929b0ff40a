#!/usr/bin/env bash
# Installs the built game into a scratch prefix and checks what a desktop needs to offer it:
# the program, its home page, its menu entry (starting the program by its full path), its
# software-centre entry and its icons, all passing the validators.
# Usage: install_test.sh <build dir> <project version> <application id> "<icon sizes>"
# shellcheck source=common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh" install
build_dir=$(cd "$1" && pwd) || exit 1
version=$2 app_id=$3
read -r -a icon_sizes <<<"$4"
prefix=$work/usr

if ! cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install $build_dir did not succeed (is the build complete?)" >&2
    exit 1
fi

desktop=share/applications/$app_id.desktop
metainfo=share/metainfo/$app_id.metainfo.xml
expected=(games/tidora "$desktop" "$metainfo" "share/icons/hicolor/scalable/apps/$app_id.svg"
          share/man/man6/tidora.6.gz share/man/ja/man6/tidora.6.gz
          share/doc/tidora/copyright share/doc/tidora/changelog.gz
          share/tidora/home/index.html share/tidora/home/en/index.html share/tidora/home/home.css share/tidora/home/devil.svg
          share/tidora/home/icon.svg)
for size in "${icon_sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done

# Exactly the expected files: nothing missing, and nothing else (tests, tools, libraries) slipped in.
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
    fail "installed files differ from the expected list (< expected, > installed):"
    diff <(echo "$wanted") <(echo "$actual") >&2
fi

if [ ! -x "$prefix/games/tidora" ] || ! file -L "$prefix/games/tidora" | grep -q 'ELF.*executable'; then
    fail "games/tidora is not an executable program: $(file -L "$prefix/games/tidora" 2>&1)"
fi

for size in "${icon_sizes[@]}"; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -f "$png" ] || continue
    # PNG signature, then the IHDR chunk: width, height (big-endian), bit depth, colour type.
    described=$(python3 - "$png" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read(33)
if len(data) < 26 or data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
    print("not a PNG file")
else:
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    print(f"{width}x{height} depth {depth} colour type {colour}")
PY
)
    # Colour type 6 is RGBA: the icon needs its transparent background.
    if [ "$described" != "${size}x${size} depth 8 colour type 6" ]; then
        fail "icon ${size}x${size}/apps/$app_id.png is $described, expected ${size}x${size} RGBA"
    fi
done

svg=$prefix/share/icons/hicolor/scalable/apps/$app_id.svg
if [ -f "$svg" ] && ! grep -q '<svg' "$svg"; then
    fail "the scalable icon $svg is not an SVG picture"
fi

if [ -f "$prefix/$desktop" ]; then
    if ! output=$(desktop-file-validate "$prefix/$desktop" 2>&1) || [ -n "$output" ]; then
        fail "desktop-file-validate reports problems in $desktop:"
        echo "$output" >&2
    fi
    # The entry starts the installed program by its full path: it works where PATH lacks the
    # games folder, as root's and some launchers' do. It names the installed icon.
    exec_line=$(sed -n 's/^Exec=//p' "$prefix/$desktop")
    try_exec=$(sed -n 's/^TryExec=//p' "$prefix/$desktop")
    icon_line=$(sed -n 's/^Icon=//p' "$prefix/$desktop")
    [ "$exec_line" = "$prefix/games/tidora" ] || fail "$desktop starts '$exec_line', not $prefix/games/tidora"
    [ -z "$try_exec" ] || [ "$try_exec" = "$prefix/games/tidora" ] \
        || fail "$desktop tries '$try_exec', not $prefix/games/tidora"
    read -r -a command <<<"$exec_line"
    answer=$(env -i PATH=/usr/bin:/bin HOME="$work" timeout 10 "${command[@]}" --version 2>&1)
    [ "$answer" = "tidora $version" ] \
        || fail "the menu entry's command with PATH=/usr/bin:/bin answers '$answer' to --version"
    [ "$icon_line" = "$app_id" ] || fail "$desktop names the icon '$icon_line', installed as '$app_id'"
fi

# The home page is where the program looks for it (../share/tidora/home from its own folder), and
# every address in it leads to an installed file.
page=$prefix/games/../share/tidora/home/index.html
if [ -f "$page" ]; then
    problems=$(python3 - "$page" <<'PY'
import html.parser, os, sys, urllib.parse
page = sys.argv[1]
class Addresses(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.found, self.ids = [], set()
    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if name in ("href", "src"):
                self.found.append(value)
            if name == "id":
                self.ids.add(value)
parser = Addresses()
text = open(page, encoding="utf-8").read()
parser.feed(text)
if "@TIDORA_" in text:
    print("a build placeholder is left in the page")
for address in parser.found:
    parts = urllib.parse.urlsplit(address)
    if parts.scheme or parts.netloc or parts.path.startswith("/"):
        print(f"{address} is not relative")
    elif parts.path and not os.path.isfile(os.path.join(os.path.dirname(page), parts.path)):
        print(f"{address} names no installed file")
    elif not parts.path and parts.fragment not in parser.ids:
        print(f"{address} names no part of the page")
if not parser.found:
    print("the page names no file at all")
PY
)
    [ -z "$problems" ] || fail "the installed home page: $problems"
fi

if [ -f "$prefix/$metainfo" ]; then
    # appstreamcli marks errors E:, warnings W:, infos I: and pedantic notes P:; none may show.
    output=$(appstreamcli validate --pedantic --no-net --no-color "$prefix/$metainfo" 2>&1)
    status=$?
    if [ $status -ne 0 ] || grep -qE '^[[:space:]]*[EWIP]:' <<<"$output"; then
        fail "appstreamcli validate --pedantic reports on $metainfo (exit $status):"
        echo "$output" >&2
    fi
    # The tree check also follows the launchable to the installed menu entry.
    output=$(appstreamcli validate-tree --pedantic --no-net --no-color "$work" 2>&1)
    status=$?
    if [ $status -ne 0 ] || grep -qE '^[[:space:]]*[EWIP]:' <<<"$output"; then
        fail "appstreamcli validate-tree --pedantic reports on the installed tree (exit $status):"
        echo "$output" >&2
    fi

    facts=$(python3 - "$prefix/$metainfo" "$(dirname "${BASH_SOURCE[0]}")/../../docs" <<'PY'
import os, struct, sys
import xml.etree.ElementTree as ET
LANG = "{http://www.w3.org/XML/1998/namespace}lang"
root = ET.parse(sys.argv[1]).getroot()
releases = root.findall("releases/release")
print("id", root.findtext("id"))
print("launchable", root.findtext("launchable"))
print("binary", root.findtext("provides/binary"))
print("release", releases[0].get("version") if releases else None)
print("release_described", bool(releases) and releases[0].find("description/p") is not None)
print("developer_name", root.findtext("developer_name"))
print("urls", " ".join(sorted(u.get("type") for u in root.findall("url") if (u.text or "").strip())))
# Each screenshot: a caption in English and one in Japanese, and a picture kept in docs/ whose
# size is the one given (a software centre lays the page out before the picture arrives).
shots = root.findall("screenshots/screenshot")
print("screenshots", len(shots), "default", sum(s.get("type") == "default" for s in shots))
for shot in shots:
    languages = sorted(c.get(LANG, "en") for c in shot.findall("caption"))
    image = shot.find("image")
    name = os.path.basename(image.text.strip())
    path = os.path.join(sys.argv[2], name)
    if languages != ["en", "ja"]:
        print("problem", name, "has captions in", languages, "not in English and Japanese")
    if not os.path.isfile(path):
        print("problem", name, "is not a picture in docs/")
        continue
    data = open(path, "rb").read(24)
    width, height = struct.unpack(">II", data[16:24])
    if (str(width), str(height)) != (image.get("width"), image.get("height")):
        print("problem", name, f"is {width}x{height}, the entry says {image.get('width')}x{image.get('height')}")
PY
)
    field() { sed -n "s/^$1 //p" <<<"$facts"; }
    [ "$(field release)" = "$version" ] \
        || fail "metainfo's newest release is '$(field release)', the project version is '$version'"
    [ "$(field release_described)" = True ] || fail "metainfo's newest release has no description"
    [ "$(field id)" = "$app_id" ] || fail "metainfo id is '$(field id)', expected '$app_id'"
    [ "$(field launchable)" = "$app_id.desktop" ] \
        || fail "metainfo launches '$(field launchable)', the menu entry is installed as $app_id.desktop"
    [ "$(field binary)" = tidora ] || fail "metainfo provides the binary '$(field binary)', not tidora"
    [ "$(field developer_name)" = "tidora developers" ] \
        || fail "metainfo's <developer_name> is '$(field developer_name)'"
    [ "$(field urls)" = "bugtracker homepage" ] || fail "metainfo's addresses are '$(field urls)', not a home page and a bug tracker"
    # The start and a lost game, on the desktop and on a phone.
    [ "$(field screenshots)" = "4 default 1" ] || fail "metainfo has '$(field screenshots)' screenshots, expected 4, one the default"
    while read -r problem; do
        [ -z "$problem" ] || fail "metainfo's screenshot $problem"
    done <<<"$(field problem)"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) in the installed tree; files installed:" >&2
    echo "$actual" >&2
    exit 1
fi
echo "install_test: ${#expected[@]} files installed and valid"
