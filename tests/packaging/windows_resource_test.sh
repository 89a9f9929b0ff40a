#!/usr/bin/env bash
# Compiles the Windows resource script with llvm-rc and reads the result back: the program icon
# must hold a 32x32 picture and the version information must match the project version.
# Usage: windows_resource_test.sh <tidora.rc> <project version>
# Exits 77 (skipped) when no llvm-rc is installed.
set -uo pipefail

rc_file=$1 version=$2

rc_tool=$(command -v llvm-rc || compgen -c llvm-rc- | sort -V | tail -n 1)
if [ -z "$rc_tool" ]; then
    echo "windows_resource_test: skipped, llvm-rc is not installed (Debian package llvm)"
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tidora-rc.XXXXXX")
trap 'rm -rf "$work"' EXIT

# llvm-rc takes both "-" and "/" options, so an absolute path such as /check/... would be read
# as its /C option: run it in the script's folder, name the script relatively and the output with -FO.
if ! (cd "$(dirname "$rc_file")" && "$rc_tool" -FO "$work/tidora.res" -- "$(basename "$rc_file")") \
    >"$work/rc.log" 2>&1; then
    cat "$work/rc.log" >&2
    echo "FAIL: $rc_tool cannot compile $rc_file" >&2
    exit 1
fi

python3 - "$work/tidora.res" "$version" <<'PY'
import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16
data = open(sys.argv[1], "rb").read()
version = [int(part) for part in sys.argv[2].split(".")]
version += [0] * (4 - len(version))
problems = []


def align4(offset):
    return (offset + 3) & ~3


def read_id(offset):
    """A type or name in a resource header: 0xFFFF and a number, or a NUL-ended UTF-16 string."""
    if struct.unpack_from("<H", data, offset)[0] == 0xFFFF:
        return struct.unpack_from("<H", data, offset + 2)[0], offset + 4
    end = offset
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[offset:end].decode("utf-16-le"), end + 2


resources = {}
offset = 0
while offset + 8 <= len(data):
    data_size, header_size = struct.unpack_from("<II", data, offset)
    kind, after = read_id(offset + 8)
    name, _ = read_id(after)
    body = data[offset + header_size: offset + header_size + data_size]
    if data_size:
        resources.setdefault(kind, []).append((name, body))
    offset = align4(offset + header_size + data_size)

# The program icon: one icon group whose pictures include 32x32 in 4 or 32 bits per pixel.
groups = resources.get(RT_GROUP_ICON, [])
if len(groups) != 1:
    problems.append(f"expected one icon group, found {len(groups)}")
else:
    _, group = groups[0]
    _, kind, count = struct.unpack_from("<HHH", group, 0)
    entries = [struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i) for i in range(count)]
    sizes = [(width or 256, height or 256, bits) for width, height, _, _, _, bits, _, _ in entries]
    if kind != 1:
        problems.append(f"the icon group has type {kind}, not an icon")
    if not any(w == 32 and h == 32 and bits in (4, 32) for w, h, bits in sizes):
        problems.append(f"the icon has no 32x32 picture in 4 or 32 bits: {sizes}")
    pictures = {name for name, _ in resources.get(RT_ICON, [])}
    missing = [entry[7] for entry in entries if entry[7] not in pictures]
    if missing:
        problems.append(f"the icon group names pictures that are not there: {missing}")


def read_node(offset):
    """One VS_VERSIONINFO-style node: (key, value bytes, value type, children)."""
    length, value_length, value_type = struct.unpack_from("<HHH", data_v, offset)
    key_end = offset + 6
    while struct.unpack_from("<H", data_v, key_end)[0] != 0:
        key_end += 2
    key = data_v[offset + 6:key_end].decode("utf-16-le")
    value_start = align4(key_end + 2)
    value_bytes = value_length * 2 if value_type == 1 else value_length
    value = data_v[value_start:value_start + value_bytes]
    children = []
    child = align4(value_start + value_bytes)
    while child < offset + length:
        node = read_node(child)
        children.append(node[:4])
        child = align4(child + node[4])
    return key, value, value_type, children, length


versions = resources.get(RT_VERSION, [])
if len(versions) != 1:
    problems.append(f"expected one version resource, found {len(versions)}")
else:
    data_v = versions[0][1]
    key, fixed, _, blocks, _ = read_node(0)
    if key != "VS_VERSION_INFO" or len(fixed) < 52:
        problems.append(f"the version resource starts with '{key}' and {len(fixed)} value bytes")
    else:
        signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed, 0)
        def quad(ms, ls):
            return [ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF]
        if signature != 0xFEEF04BD:
            problems.append(f"fixed file information has signature {signature:#x}")
        if quad(file_ms, file_ls) != version:
            problems.append(f"FILEVERSION is {quad(file_ms, file_ls)}, the project is at {version}")
        if quad(product_ms, product_ls) != version:
            problems.append(f"PRODUCTVERSION is {quad(product_ms, product_ls)}, the project is at {version}")

    by_key = {block[0]: block for block in blocks}
    tables = by_key.get("StringFileInfo", (None, None, None, []))[3]
    table_names = [table[0] for table in tables]
    strings = {}
    if table_names != ["041104B0"]:
        problems.append(f"string tables are {table_names}, expected only 041104B0 (Japanese, Unicode)")
    for table in tables[:1]:
        for name, value, _, _ in table[3]:
            strings[name] = value.decode("utf-16-le").rstrip("\0")
    # The version shown to people is the short form major.minor, minor in two digits.
    short_version = f"{version[0]}.{version[1]:02d}"
    wanted = {
        "FileVersion": short_version,
        "ProductVersion": short_version,
        "ProductName": "tidora",
        "InternalName": "tidora",
        "OriginalFilename": "tidora.exe",
        "CompanyName": ":",
    }
    for name, value in wanted.items():
        if strings.get(name) != value:
            problems.append(f"string {name} is {strings.get(name)!r}, expected {value!r}")

    variables = by_key.get("VarFileInfo", (None, None, None, []))[3]
    translations = [struct.unpack("<HH", value[:4]) for name, value, _, _ in variables
                    if name == "Translation" and len(value) >= 4]
    if translations != [(0x0411, 1200)]:
        problems.append(f"Translation is {translations}, expected [(0x411, 1200)]")

for problem in problems:
    print("FAIL:", problem, file=sys.stderr)
if problems:
    sys.exit(1)
print("windows_resource_test: icon and version information are as expected")
PY
