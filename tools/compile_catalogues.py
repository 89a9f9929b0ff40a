"""Compiles the translation catalogues (po/*.po, merged with the template by msgmerge) into the C++
tables the game carries, and checks that each translates every text of the template.

Usage: compile_catalogues.py compile OUTPUT.cpp TEMPLATE.pot CATALOGUE.po...
       compile_catalogues.py check STAMP TEMPLATE.pot CATALOGUE.po...
compile writes the tables, leaving out what is untranslated or fuzzy (the game shows the design's
Japanese there), so that the game still builds while a translation is under way; check fails on it
and names each such entry, and writes the stamp once every catalogue is whole. A catalogue's
language is its file name: en.po is "en", pt_BR.po "pt_BR"."""
import os
import re
import sys

ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}
CODE = re.compile(r"^[a-z]{2,3}(_[A-Z]{2})?(@[a-z]+)?$")


class CatalogueError(Exception):
    pass


def unquote(text, where):
    text = text.strip()
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise CatalogueError(f"{where}: expected a quoted string, found {text!r}")
    body, out, i = text[1:-1], [], 0
    while i < len(body):
        c = body[i]
        if c == "\\":
            if i + 1 == len(body) or body[i + 1] not in ESCAPES:
                raise CatalogueError(f"{where}: unknown escape in {text!r}")
            out.append(ESCAPES[body[i + 1]])
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def entries(path):
    """The live entries of a PO file: (context, original, translation, flags, line)."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    found = []
    entry = None
    field = None

    def finish():
        if entry is not None and "msgid" in entry:
            found.append((entry.get("msgctxt"), entry["msgid"], entry.get("msgstr", ""), entry["flags"],
                          entry["line"]))

    for number, line in enumerate(lines, 1):
        where = f"{path}:{number}"
        stripped = line.strip()
        if stripped.startswith("#~") or (entry is None and not stripped):
            continue
        if stripped.startswith("#"):
            if entry is not None and "msgid" in entry:
                finish()
                entry = None
            if entry is None:
                entry = {"flags": set(), "line": number}
            if stripped.startswith("#,"):
                entry["flags"].update(flag.strip() for flag in stripped[2:].split(","))
            continue
        if not stripped:
            finish()
            entry, field = None, None
            continue
        keyword = stripped.split(None, 1)[0]
        if keyword in ("msgctxt", "msgid", "msgstr", "msgid_plural") or keyword.startswith("msgstr["):
            if keyword == "msgid_plural" or keyword.startswith("msgstr["):
                raise CatalogueError(f"{where}: the game's texts have no plural forms")
            if entry is None or (keyword in ("msgctxt", "msgid") and "msgid" in entry):
                finish()
                entry = {"flags": set(), "line": number}
            field = keyword
            entry[field] = unquote(stripped[len(keyword):], where)
        elif stripped.startswith('"'):
            if entry is None or field is None:
                raise CatalogueError(f"{where}: a string that continues nothing")
            entry[field] += unquote(stripped, where)
        else:
            raise CatalogueError(f"{where}: cannot read {stripped!r}")
    finish()
    return found


def template_texts(path):
    return [(context, original) for context, original, _, _, _ in entries(path) if original]


def header_field(translations, name):
    for context, original, translation, _, _ in translations:
        if context is None and original == "":
            for line in translation.split("\n"):
                if line.lower().startswith(name.lower() + ":"):
                    return line.split(":", 1)[1].strip()
    return None


def catalogue(path, wanted):
    """The language's code, its table of whole translations, and what it leaves untranslated."""
    code = os.path.basename(path)[:-len(".po")]
    if not CODE.match(code):
        raise CatalogueError(f"{path}: a catalogue is named by its language, as en.po or pt_BR.po")
    translations = entries(path)
    charset = (header_field(translations, "Content-Type") or "").lower()
    if "charset=utf-8" not in charset.replace(" ", ""):
        raise CatalogueError(f"{path}: the catalogue must be in UTF-8 (Content-Type: text/plain; charset=UTF-8)")
    by_text = {(context, original): (translation, flags, line)
               for context, original, translation, flags, line in translations if original}
    problems, table = [], []
    for key in wanted:
        if key not in by_text:
            problems.append(f"{path}: no entry for {key[1]!r}")
            continue
        translation, flags, line = by_text[key]
        if "fuzzy" in flags:
            problems.append(f"{path}:{line}: fuzzy (check the translation, then remove the fuzzy flag): {key[1]!r}")
        elif not translation:
            problems.append(f"{path}:{line}: not translated: {key[1]!r}")
        else:
            table.append((key[1], translation))
    return code, sorted(table, key=lambda pair: pair[0].encode("utf-8")), problems


def literal(text):
    out = ['"']
    for c in text:
        if c == "\\":
            out.append("\\\\")
        elif c == '"':
            out.append('\\"')
        elif c == "\n":
            out.append("\\n")
        elif c == "\t":
            out.append("\\t")
        elif ord(c) < 0x20 or ord(c) == 0x7F:
            # An octal escape never runs on into the digits after it beyond three.
            out.append(f"\\{ord(c):03o}")
        else:
            out.append(c)
    out.append('"')
    return "".join(out)


def write(output, catalogues):
    lines = [
        "// The translation catalogues, compiled by tools/compile_catalogues.py from po/*.po: not to be edited.",
        '#include "core/texts/catalogue.h"',
        "",
        "#include <array>",
        "",
        "namespace tidora {",
        "",
        "namespace {",
        "",
    ]
    names = []
    for code, table in catalogues:
        name = "catalogue_" + re.sub(r"[^A-Za-z0-9]", "_", code)
        names.append((code, name))
        lines.append(f"constexpr std::array<Translation, {len(table)}> {name}{{{{")
        for original, translation in table:
            lines.append(f"    {{{literal(original)}, {literal(translation)}}},")
        lines.append("}};")
        lines.append("")
    lines.append(f"constexpr std::array<Catalogue, {len(names)}> catalogues{{{{")
    for code, name in names:
        lines.append(f"    {{{literal(code)}, {name}}},")
    lines += ["}};", "", "} // namespace", "",
              "std::span<const Catalogue> compiledCatalogues()", "{", "    return catalogues;", "}", "",
              "} // namespace tidora", ""]
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main(argv):
    if len(argv) < 4 or argv[0] not in ("compile", "check"):
        print(__doc__, file=sys.stderr)
        return 2
    mode, output, template, paths = argv[0], argv[1], argv[2], argv[3:]
    try:
        wanted = template_texts(template)
        compiled = sorted((catalogue(path, wanted) for path in paths), key=lambda c: c[0])
    except CatalogueError as error:
        print(f"compile_catalogues: {error}", file=sys.stderr)
        return 1
    if mode == "compile":
        write(output, [(code, table) for code, table, _ in compiled])
        return 0
    problems = [problem for _, _, found in compiled for problem in found]
    if problems:
        print("compile_catalogues: a catalogue leaves texts of the game untranslated:", file=sys.stderr)
        for problem in problems:
            print(f"  {problem}", file=sys.stderr)
        print("Translate them in po/ (the catalogues there were merged with the template by: cmake --build "
              "BUILD --target update-po).", file=sys.stderr)
        return 1
    with open(output, "w", encoding="utf-8") as f:
        f.write("".join(f"{code}: {len(table)} texts\n" for code, table, _ in compiled))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
