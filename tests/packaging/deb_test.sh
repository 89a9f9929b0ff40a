#!/usr/bin/env bash
# Builds the Debian packages as a distribution does (scripts/package.sh: the source package, then
# dpkg-buildpackage in a clean chroot, then lintian on the upload, which must find nothing to say)
# and checks the upload: source and binary packages, the binary's control fields (name, version,
# section, maintainer, dependencies, no home page), that it carries the whole desktop install with
# home page, manual pages, copyright and changelog, with the same places and permissions as an
# install from the build tree, and that the manual pages read without a warning in the locales
# they are for. DEB_BUILD_OPTIONS (such as nocheck) and TIDORA_DEB_BUILD_DIR pass to package.sh.
# Usage: deb_test.sh <application id> "<icon sizes>"
# shellcheck source=common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh" deb
app_id=$1
read -r -a icon_sizes <<<"$2"
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=${TIDORA_DEB_BUILD_DIR:-$source_dir/build-deb}

if ! bash "$source_dir/scripts/package.sh" >"$work/package.log" 2>&1; then
    cat "$work/package.log" >&2
    echo "FAIL: scripts/package.sh did not build a lintian-clean upload" >&2
    exit 1
fi
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
changes=$out/tidora_${version}_$arch.changes
deb=$out/tidora_${version}_$arch.deb
if [ ! -f "$changes" ] || [ ! -f "$deb" ]; then
    echo "FAIL: no $changes and $deb after package.sh" >&2
    exit 1
fi
echo "deb_test: built $(basename "$changes")"

# The upload is a full one: the source package and the binary packages with their debug symbols.
uploaded=$(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]\{32\} [0-9]* [^ ]* [^ ]* //p' "$changes" | sort)
for file in "tidora_$version.dsc" "tidora_$version.tar.xz" "tidora_${version}_$arch.deb" \
            "tidora-dbgsym_${version}_$arch.deb" "tidora_${version}_${arch}.buildinfo"; do
    grep -qx -- "$file" <<<"$uploaded" || fail "the upload lacks $file: $(tr '\n' ' ' <<<"$uploaded")"
done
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
check_field Architecture "$arch"

description=$(dpkg-deb -f "$deb" Description)
if [ -z "$description" ] || grep -qi 'no description' <<<"$description"; then
    fail "the package has no real description: '$description'"
fi

# Library packages come from dpkg-shlibdeps; fonts and platform plugins are named by hand.
depends=$(dpkg-deb -f "$deb" Depends)
depends_names=$(tr ',|' '\n' <<<"$depends" | sed 's/(.*)//; s/:any//; s/[[:space:]]//g' | sort -u)
for needed in libqt6widgets6 libqt6svg6 libqt6gui6 libqt6core6 libc6 libstdc++6 \
              fonts-ipafont-gothic fonts-reggae qt6-qpa-plugins; do
    grep -qx -- "$needed" <<<"$depends_names" || fail "Depends lacks $needed: '$depends'"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
[ "$recommends" = "qt6-wayland, xdg-utils" ] || fail "Recommends is '$recommends', expected qt6-wayland, xdg-utils"

# Paths as dpkg-deb -c lists them: the last column, without the leading "./".
paths=$(awk '{print $NF}' "$work/contents.txt" | sed 's|^\./||; s|/$||')
expected=(usr/games/tidora "usr/share/applications/$app_id.desktop"
          "usr/share/metainfo/$app_id.metainfo.xml"
          "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
          usr/share/man/man6/tidora.6.gz usr/share/man/ja/man6/tidora.6.gz
          usr/share/doc/tidora/copyright usr/share/doc/tidora/changelog.gz
          usr/share/tidora/home/index.html usr/share/tidora/home/en/index.html usr/share/tidora/home/home.css
          usr/share/tidora/home/devil.svg usr/share/tidora/home/icon.svg)
for size in "${icon_sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
# Exactly these files, nothing missing and nothing else (tests, tools, a second copy of a document).
files=$(awk '$1 !~ /^d/ {print $NF}' "$work/contents.txt" | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$files" != "$wanted" ]; then
    fail "the package's files differ from the expected list (< expected, > packaged):"
    diff <(echo "$wanted") <(echo "$files") >&2
fi
# Everything goes under /usr (nothing under /usr/local or the build machine's paths).
stray=$(grep -v -e '^$' -e '^usr$' -e '^usr/' <<<"$paths")
[ -z "$stray" ] || fail "the package installs outside /usr: $stray"
stray=$(grep '^usr/local' <<<"$paths")
[ -z "$stray" ] || fail "the package installs under /usr/local: $stray"

# Owned by root, readable by all, writable by root alone; only the program executable.
modes=$(awk '{sub(/^\.\//, "", $NF); print $1, $2, $NF}' "$work/contents.txt")
while read -r mode owner path; do
    case $mode in
        d*) wanted_mode=drwxr-xr-x ;;
        *) if [ "$path" = usr/games/tidora ]; then wanted_mode=-rwxr-xr-x; else wanted_mode=-rw-r--r--; fi ;;
    esac
    [ "$mode $owner" = "$wanted_mode root/root" ] || fail "$path is packaged as $mode $owner, expected $wanted_mode root/root"
done <<<"$modes"

# The packaged program is a real program, stripped of its debugging information, that knows the
# package's version.
mkdir -p "$work/root"
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/games/tidora
if [ -f "$program" ]; then
    description=$(file "$program")
    grep -q 'ELF' <<<"$description" || fail "usr/games/tidora is not a program: $description"
    grep -q 'not stripped' <<<"$description" && fail "usr/games/tidora is not stripped: $description"
    answer=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$program" --version 2>&1)
    [ "$answer" = "tidora $version" ] || fail "usr/games/tidora --version says '$answer', expected 'tidora $version'"
fi

# The manual pages: groff and man-db read them without a warning, in the locales they are meant
# for; the English one is plain ASCII so that LANG=C drops nothing (the Japanese captions are given
# transliterated there), the Japanese one reads in Japanese. Each has a NAME line for whatis and
# documents each option the program's --help lists, under the same names.
manual=$work/root/usr/share/man/man6/tidora.6.gz
japanese_manual=$work/root/usr/share/man/ja/man6/tidora.6.gz
if [ -f "$manual" ]; then
    warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man reports problems in tidora.6: $warnings"
    non_ascii=$(gzip -dc "$manual" | LC_ALL=C grep -n '[^[:print:][:space:]]')
    [ -z "$non_ascii" ] || fail "tidora.6 is not plain ASCII: $non_ascii"
    warnings=$(env -u LANGUAGE LC_ALL=C MANWIDTH=80 man --warnings -l "$manual" 2>&1 >"$work/manual-c.txt")
    [ -z "$warnings" ] || fail "man under LC_ALL=C reports problems in tidora.6: $warnings"
    text=$(tr -s '[:space:]' ' ' <"$work/manual-c.txt")
    for words in "mou ichido" owari "baramaki debiru" "ana 1 to ana 20"; do
        grep -qF -- "$words" <<<"$text" || fail "tidora.6 under LC_ALL=C lacks '$words'"
    done
    whatis=$(lexgrog "$manual")
    grep -qF ': "tidora - ' <<<"$whatis" || fail "lexgrog finds no NAME line for tidora: $whatis"
fi
if [ -f "$japanese_manual" ]; then
    # The Japanese locale is compiled into the scratch folder when the system lacks it.
    locales=()
    if ! LC_ALL=ja_JP.UTF-8 locale charmap 2>/dev/null | grep -qx UTF-8; then
        mkdir -p "$work/locales"
        localedef -i ja_JP -f UTF-8 "$work/locales/ja_JP.UTF-8" 2>"$work/localedef.log" \
            || fail "localedef cannot compile ja_JP.UTF-8: $(cat "$work/localedef.log")"
        locales=(LOCPATH="$work/locales")
    fi
    warnings=$(env -u LANGUAGE "${locales[@]}" LC_ALL=ja_JP.UTF-8 MANWIDTH=80 man --warnings -l "$japanese_manual" \
        2>&1 >"$work/manual-ja.txt")
    [ -z "$warnings" ] || fail "man under ja_JP.UTF-8 reports problems in ja/man6/tidora.6: $warnings"
    # Japanese breaks between any two characters: the words are looked for with the breaks taken out.
    text=$(tr -d '[:space:]' <"$work/manual-ja.txt")
    for words in もう一度 おわり ばらまきデビル 成績の行 「穴1」から「穴20」; do
        grep -qF -- "$words" <<<"$text" || fail "ja/man6/tidora.6 under ja_JP.UTF-8 lacks '$words'"
    done
    warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$japanese_manual" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man reports problems in ja/man6/tidora.6: $warnings"
fi
if [ -f "$program" ]; then
    # "  -h, --help   ..." in --help is "-h, --help" as a term of each page.
    options=$(env -u DISPLAY "$program" --help | sed -n 's/^  \(-[-a-z, ]*[a-z]\)  .*/\1/p')
    [ -n "$options" ] || fail "tidora --help lists no options"
    for page in manual-c manual-ja; do
        [ -f "$work/$page.txt" ] || continue
        while read -r option; do
            grep -qE -- "^ +$option\$" "$work/$page.txt" || fail "$page does not document '$option'"
        done <<<"$options"
    done
fi

# The menu entry starts the program by its full path, wherever PATH leads.
entry=$work/root/usr/share/applications/$app_id.desktop
if [ -f "$entry" ]; then
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    [ "$exec_line" = /usr/games/tidora ] || fail "the menu entry starts '$exec_line', not /usr/games/tidora"
fi

# No placeholder poses as the game's home page: no Homepage field, and no address of an example
# site anywhere but in the software-centre entry, where the release sets the published addresses.
homepage=$(dpkg-deb -f "$deb" Homepage)
[ -z "$homepage" ] || fail "the package names a home page: $homepage"
placeholder=$(cd "$work/root" && find . -type f ! -path "./usr/share/metainfo/$app_id.metainfo.xml" | while read -r file; do
    if [[ $file == *.gz ]]; then gzip -dc "$file"; else cat "$file"; fi | grep -qF 'example.org/' && echo "$file"
done)
[ -z "$placeholder" ] || fail "a placeholder address is named in: $placeholder"

# The newest changelog entry is this version.
changelog=$work/root/usr/share/doc/tidora/changelog.gz
if [ -f "$changelog" ]; then
    gzip -dc "$changelog" >"$work/changelog"
    newest=$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>&1)
    [ "$newest" = "$version" ] || fail "the changelog's newest entry is '$newest', the package is $version"
fi

# The copyright file is machine-readable: a Format header, and for every Files paragraph a
# licence whose text is given, the same text as the project's LICENSE.
copyright=$work/root/usr/share/doc/tidora/copyright
if [ -f "$copyright" ]; then
    problems=$(python3 - "$copyright" "$(dirname "${BASH_SOURCE[0]}")/../../LICENSE" <<'PY'
import re, sys
paragraphs = [p for p in re.split(r"\n\s*\n", open(sys.argv[1], encoding="utf-8").read()) if p.strip()]
def fields(paragraph):
    result, name = {}, None
    for line in paragraph.splitlines():
        if line[:1] in (" ", "\t") and name:
            result[name] += "\n" + line[1:]
        else:
            name, _, value = line.partition(":")
            result[name] = value.strip()
    return result
parsed = [fields(p) for p in paragraphs]
if not parsed or not parsed[0].get("Format", "").startswith("https://www.debian.org/doc/packaging-manuals/copyright-format/1.0"):
    print("the first paragraph has no DEP-5 Format field")
texts = {f["License"].split("\n")[0]: f["License"].partition("\n")[2] for f in parsed
         if "License" in f and "Files" not in f and "Format" not in f}
files = [f for f in parsed if "Files" in f]
if not files:
    print("no Files paragraph")
for f in files:
    if not f.get("Copyright"):
        print(f"Files: {f['Files']} has no Copyright")
    name = f.get("License", "").split("\n")[0]
    if name not in texts:
        print(f"Files: {f['Files']} names the licence '{name}' without giving its text")
license_file = open(sys.argv[2], encoding="utf-8").read()
for name, text in texts.items():
    plain = "\n".join("" if line == "." else line for line in text.split("\n"))
    if " ".join(plain.split()) not in " ".join(license_file.split()):
        print(f"the text of licence '{name}' is not the one in LICENSE")
PY
)
    [ -z "$problems" ] || fail "usr/share/doc/tidora/copyright: $problems"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) in $(basename "$deb"); control information and contents:" >&2
    cat "$work/info.txt" "$work/contents.txt" >&2
    exit 1
fi
echo "deb_test: package $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version) is complete, and lintian-clean with its source"
echo "deb_test: Depends: $depends"
