#!/usr/bin/env python3
"""Writes the version information of tidora.exe as a resource script: the fixed record (the
project's version, an application for Windows), and a block of texts for the design's Japanese and
for every language with a catalogue, each in Windows' language number with the Unicode code page.

Reads the "version<TAB>language<TAB>key<TAB>text" lines of the list printed by tidora_build_list
(the core's texts put in each language by its catalogue).

Usage: version_information.py LIST PROJECT_VERSION OUTPUT.rc
"""
import pathlib
import re
import sys

# Windows' language numbers (LANGID) by gettext's catalogue names: the language alone names its
# main country's (sub-language 1) unless listed otherwise. A catalogue in a language missing here
# stops the build: add its number from Windows' table of language identifiers.
PRIMARY = {
    "ar": 0x01, "bg": 0x02, "ca": 0x03, "zh": 0x04, "cs": 0x05, "da": 0x06, "de": 0x07, "el": 0x08,
    "en": 0x09, "es": 0x0A, "fi": 0x0B, "fr": 0x0C, "he": 0x0D, "hu": 0x0E, "is": 0x0F, "it": 0x10,
    "ja": 0x11, "ko": 0x12, "nl": 0x13, "nb": 0x14, "pl": 0x15, "pt": 0x16, "ro": 0x18, "ru": 0x19,
    "hr": 0x1A, "sk": 0x1B, "sq": 0x1C, "sv": 0x1D, "th": 0x1E, "tr": 0x1F, "ur": 0x20, "id": 0x21,
    "uk": 0x22, "be": 0x23, "sl": 0x24, "et": 0x25, "lv": 0x26, "lt": 0x27, "fa": 0x29, "vi": 0x2A,
    "hy": 0x2B, "eu": 0x2D, "mk": 0x2F, "af": 0x36, "ka": 0x37, "hi": 0x39, "ms": 0x3E, "kk": 0x3F,
    "sw": 0x41, "bn": 0x45, "ta": 0x49, "te": 0x4A, "mr": 0x4E, "mn": 0x50, "cy": 0x52, "km": 0x53,
    "gl": 0x56, "fil": 0x64, "ga": 0x3C,
}
# Where a country's form is not sub-language 1.
REGIONAL = {
    "zh_CN": 0x0804, "zh_TW": 0x0404, "zh_HK": 0x0C04, "zh": 0x0804, "en_GB": 0x0809, "en_AU": 0x0C09,
    "en_CA": 0x1009, "en_NZ": 0x1409, "en_IE": 0x1809, "pt_BR": 0x0416, "pt_PT": 0x0816, "pt": 0x0816,
    "es": 0x0C0A, "es_ES": 0x0C0A, "es_MX": 0x080A, "es_AR": 0x2C0A, "fr_CA": 0x0C0C, "fr_BE": 0x080C,
    "fr_CH": 0x100C, "de_AT": 0x0C07, "de_CH": 0x0807, "nl_BE": 0x0813, "sr": 0x281A, "sr@latin": 0x241A,
    "nn": 0x0814, "no": 0x0414,
}
UNICODE = 1200


def language_number(code):
    """Windows' LANGID for a catalogue's name ("en", "pt_BR", "sr@latin")."""
    if code in REGIONAL:
        return REGIONAL[code]
    language = re.split(r"[_@]", code)[0]
    if code.split("@")[0] in REGIONAL:
        return REGIONAL[code.split("@")[0]]
    primary = PRIMARY.get(language)
    if primary is None:
        sys.exit(f"version_information: no Windows language number for the catalogue {code!r}; "
                 f"add it to {pathlib.Path(__file__).name}")
    return 0x0400 | primary


def quoted(text):
    """A string of a resource script: quotes doubled, nothing else escaped (the file is UTF-8)."""
    if any(ord(c) < 0x20 for c in text):
        sys.exit(f"version_information: a control character in {text!r}")
    return '"' + text.replace('"', '""') + '"'


def read_texts(path):
    """{language: {key: text}} in the order of the list, the design's Japanese first."""
    texts = {}
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        fields = line.rstrip("\r").split("\t")
        if fields[0] == "version":
            texts.setdefault(fields[1], {})[fields[2]] = fields[3]
    return texts


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    texts = read_texts(argv[1])
    if next(iter(texts), None) != "ja":
        sys.exit("version_information: the list has no texts in the design's Japanese first")
    numbers = [int(part) for part in argv[2].split(".")]
    numbers += [0] * (4 - len(numbers))
    # The version shown to people is the short form major.minor, minor in two digits.
    shown = f"{numbers[0]}.{numbers[1]:02d}"
    quad = ",".join(str(n) for n in numbers[:4])
    languages = [(code, language_number(code)) for code in texts]
    lines = [
        "// The version information of tidora.exe: written by version_information.py.",
        "#pragma code_page(65001)",
        "",
        "// 1 = VS_VERSION_INFO; plain numbers stand for <winver.h>'s names.",
        "1 VERSIONINFO",
        f"FILEVERSION {quad}",
        f"PRODUCTVERSION {quad}",
        "FILEFLAGSMASK 0x3fL",
        "FILEFLAGS 0x0L",
        "FILEOS 0x40004L",
        "FILETYPE 0x1L",
        "FILESUBTYPE 0x0L",
        "BEGIN",
        '    BLOCK "StringFileInfo"',
        "    BEGIN",
    ]
    for code, number in languages:
        values = {
            "CompanyName": ":",
            "FileDescription": texts[code]["FileDescription"],
            "FileVersion": shown,
            "InternalName": "tidora",
            "OriginalFilename": "tidora.exe",
            "ProductName": texts[code]["ProductName"],
            "ProductVersion": shown,
        }
        lines.append(f'        BLOCK "{number:04X}{UNICODE:04X}"')
        lines.append("        BEGIN")
        lines += [f'            VALUE "{key}", {quoted(value)}' for key, value in values.items()]
        lines.append("        END")
    lines += [
        "    END",
        '    BLOCK "VarFileInfo"',
        "    BEGIN",
        '        VALUE "Translation", ' + ", ".join(f"0x{number:x}, {UNICODE}" for _, number in languages),
        "    END",
        "END",
    ]
    pathlib.Path(argv[3]).write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv)
