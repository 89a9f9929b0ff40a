#!/usr/bin/env python3
"""Cuts the two stand-in faces down to the characters the game shows, as WOFF2, beside their licences.

Reads "face<TAB>caption" lines (printed by tidora_captions, and the page's own lines) and writes
into the site fonts/tidora-<face>.woff2, fonts/LICENSE-<face>.txt and js/face_files.js, the same
faces inside a classic script for pages that may not fetch font files (a sandboxed frame, a file:
address); and into the page's modules js/faces.js, the table the page measures and draws with.

The design's captions come first; the translations' after --translated, which are cut apart, into
fonts/tidora-<face>-translated.woff2 (family "tidora <face> translated"): a Japanese page fetches
and draws with exactly the faces it always had, and a translated caption is shaped in one font.

    cut_fonts.py SITE MODULES CAPTIONS... [--translated CAPTIONS...]
"""
import argparse
import base64
import json
import pathlib
import shutil
import sys

from fontTools import subset

# The installed faces that stand in for the design's, and the family names the cut faces take
# (a derived font may not keep the original's name).
FACES = {
    "gothic": {
        "source": "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
        "licence": "/usr/share/doc/fonts-ipafont-gothic/copyright",
        "package": "fonts-ipafont-gothic",
        "family": "tidora gothic",
    },
    "pop": {
        "source": "/usr/share/fonts/truetype/reggae/ReggaeOne-Regular.ttf",
        "licence": "/usr/share/doc/fonts-reggae/copyright",
        "package": "fonts-reggae",
        "family": "tidora pop",
    },
}

# OpenType's features for vertical text.
VERTICAL_FEATURES = ("valt", "vert", "vhal", "vkna", "vkrn", "vpal", "vrt2", "vrtr")

# Name records kept: copyright, licence text and licence address; the names are replaced.
KEPT_NAME_IDS = (0, 13, 14)


def read_captions(paths):
    characters = {face: set() for face in FACES}
    for path in paths:
        for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
            if not line:
                continue
            face, caption = line.split("\t", 1)
            characters[face].update(caption)
    return {face: "".join(sorted(chars)) for face, chars in characters.items()}


def rename(font, family):
    names = font["name"]
    names.names = [record for record in names.names if record.nameID in KEPT_NAME_IDS]
    postscript = family.title().replace(" ", "") + "-Regular"
    for name_id, text in ((1, family), (2, "Regular"), (3, postscript), (4, family), (6, postscript)):
        names.setName(text, name_id, 3, 1, 0x409)


def extremes(font, characters, count=5):
    """The characters whose outlines reach highest and lowest: where a face's ink ends."""
    cmap = font.getBestCmap()
    glyphs = font["glyf"]
    bounds = []
    for c in characters:
        glyph = glyphs[cmap[ord(c)]]
        if glyph.numberOfContours:
            bounds.append((glyph.yMax, glyph.yMin, c))
    tallest = "".join(c for _, _, c in sorted(bounds, key=lambda b: -b[0])[:count])
    deepest = "".join(c for _, _, c in sorted(bounds, key=lambda b: b[1])[:count])
    return tallest, deepest


def own_measures(font, characters, tallest, deepest):
    """In ems: the highest ink of the tallest characters, the lowest of the deepest and the advance of
    all the characters, by which the page tells the face from a stand-in in the canvas's own
    measurements."""
    cmap = font.getBestCmap()
    glyphs = font["glyf"]
    em = font["head"].unitsPerEm
    return {
        "inkAscent": round(max(glyphs[cmap[ord(c)]].yMax for c in tallest) / em, 5),
        "inkDescent": round(-min(glyphs[cmap[ord(c)]].yMin for c in deepest) / em, 5),
        "advance": round(sum(font["hmtx"][cmap[ord(c)]][0] for c in characters) / em, 5),
    }


def cut(face, characters, fonts_dir, file_name, family):
    face_info = FACES[face]
    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False
    options.name_IDs = ["*"]
    options.notdef_outline = True
    # The page never sets text vertically: the vertical metrics, and the vertical forms the
    # vertical features would bring into the cut, are weight every player would fetch for nothing.
    options.drop_tables += ["vhea", "vmtx", "VORG"]
    options.layout_features = [f for f in options.layout_features if f not in VERTICAL_FEATURES]
    font = subset.load_font(face_info["source"], options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters)
    subsetter.subset(font)
    rename(font, family)
    subset.save_font(font, str(fonts_dir / file_name), options)
    shutil.copyfile(face_info["licence"], fonts_dir / f"LICENSE-{face}.txt")
    tallest, deepest = extremes(font, characters)
    # A translated cut may hold no character with ink (no catalogue to translate).
    return tallest, deepest, own_measures(font, characters, tallest, deepest) if tallest else None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("site")
    parser.add_argument("modules")
    parser.add_argument("captions", nargs="+")
    parser.add_argument("--translated", nargs="*", default=[])
    args = parser.parse_args()
    site = pathlib.Path(args.site)
    modules = pathlib.Path(args.modules)
    fonts_dir = site / "fonts"
    fonts_dir.mkdir(parents=True, exist_ok=True)
    (site / "js").mkdir(parents=True, exist_ok=True)
    (modules / "js").mkdir(parents=True, exist_ok=True)

    characters = read_captions(args.captions)
    translated = read_captions(args.translated)
    table = {}
    files = {}
    for face, face_info in FACES.items():
        if not pathlib.Path(face_info["source"]).exists():
            sys.exit(f"cut_fonts: {face_info['source']} is missing; install the Debian package {face_info['package']}")
        tallest, deepest, measures = cut(face, characters[face], fonts_dir, f"tidora-{face}.woff2", face_info["family"])
        table[face] = {
            "family": face_info["family"],
            "characters": characters[face],
            "tallest": tallest,
            "deepest": deepest,
            "em": measures,
        }
        files[face] = f"tidora-{face}.woff2"
        # Cut even with no catalogue to translate (an empty face), so the site's files stay the same.
        family = f"{face_info['family']} translated"
        cut(face, translated[face], fonts_dir, f"tidora-{face}-translated.woff2", family)
        table[face]["translated"] = {"family": family, "characters": translated[face]}
        files[f"{face}-translated"] = f"tidora-{face}-translated.woff2"

    (modules / "js" / "faces.js").write_text(
        "// The page's two cut faces, the characters each holds, those whose ink reaches highest and\n"
        "// lowest, and the face's own measures in ems (written by cut_fonts.py).\n"
        f"export const faces = {json.dumps(table, ensure_ascii=False, indent=2)};\n",
        encoding="utf-8",
    )
    # Fonts are fetched under CORS, scripts are not: where the font files are refused, the page
    # loads this script and makes the faces from its bytes.
    files = {key: base64.b64encode((fonts_dir / name).read_bytes()).decode("ascii") for key, name in files.items()}
    (site / "js" / "face_files.js").write_text(
        "// The two cut faces as base64 WOFF2, for a page that may not fetch font files (written by\n"
        "// cut_fonts.py).\n"
        f"self.tidoraFaceFiles = {json.dumps(files, indent=2)};\n",
        encoding="utf-8",
    )


if __name__ == "__main__":
    main()
