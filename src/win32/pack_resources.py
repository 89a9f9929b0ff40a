#!/usr/bin/env python3
"""Makes what tidora.exe carries as resources: the two stand-in faces cut to the game's characters
(TrueType, renamed as the browser's cut faces are) once for the design's Japanese and once for each
other language, each picture drawn at its box size and at twice that, and the resource script that
names them.

Reads the list printed by tidora_build_list ("caption<TAB>face<TAB>language<TAB>text" and
"picture<TAB>name<TAB>width<TAB>height<TAB>start" lines) and writes into the output folder:
fonts/tidora-<face>.ttf (Japanese) and fonts/tidora-<face>-<language>.ttf, fonts/LICENSE-<face>.txt,
pictures/<name>@<n>x.png, for the pictures the start screen draws also pictures/<name>@1x.raw (their
pixels ready to draw, so that the first frame needs no picture decoder), and carried.rc.

A language's faces hold its own characters only, under a family of their own ("tidora pop en"):
the Japanese faces stay exactly as they are whatever the catalogues add, and a glyph added for
one language cannot change how GDI sets another's text.
"""
import argparse
import pathlib
import re
import runpy
import shutil
import struct
import subprocess
import sys
import types

from fontTools import subset

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
RATIOS = (1, 2)


def web_font_table():
    """The browser build's table of stand-in faces and its renaming, shared rather than copied."""
    return types.SimpleNamespace(**runpy.run_path(str(ROOT / "src" / "web" / "cut_fonts.py")))


DESIGN_LANGUAGE = "ja"


def read_list(path):
    """({(face, language): characters}, pictures), the languages in the order listed."""
    characters = {}
    pictures = []
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        fields = line.rstrip("\r").split("\t")
        if fields[0] == "caption":
            characters.setdefault((fields[1], fields[2]), set()).update(fields[3])
        elif fields[0] == "picture":
            pictures.append((fields[1], int(fields[2]), int(fields[3]), fields[4] == "1"))
    return {key: "".join(sorted(chars)) for key, chars in characters.items()}, pictures


def cut_face(web, face, language, characters, fonts_dir):
    """The face cut to a language's characters: tidora-pop.ttf for Japanese, tidora-pop-en.ttf and
    the family "tidora pop en" for English."""
    info = web.FACES[face]
    own = language != DESIGN_LANGUAGE
    if not pathlib.Path(info["source"]).exists():
        sys.exit(f"pack_resources: {info['source']} is missing; install the Debian package {info['package']}")
    options = subset.Options()
    options.hinting = False
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(info["source"], options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters)
    subsetter.subset(font)
    web.rename(font, f"{info['family']} {language}" if own else info["family"])
    target = fonts_dir / (f"tidora-{face}-{language}.ttf" if own else f"tidora-{face}.ttf")
    subset.save_font(font, str(target), options)
    shutil.copyfile(info["licence"], fonts_dir / f"LICENSE-{face}.txt")
    return target


def stretchable(svg_text):
    """The picture stretched to any box, as the game's picture controls show it (the pictures
    say so themselves; one that does not is told here)."""
    opening = re.search(r"<svg\b[^>]*>", svg_text)
    if opening is None:
        raise ValueError("not an SVG picture")
    if "preserveAspectRatio" in opening.group(0):
        return svg_text
    return svg_text.replace("<svg ", '<svg preserveAspectRatio="none" ', 1)


def draw_picture(assets, name, width, height, ratio, pictures_dir):
    source = stretchable((assets / f"{name}.svg").read_text(encoding="utf-8"))
    target = pictures_dir / f"{name}@{ratio}x.png"
    subprocess.run(["rsvg-convert", "--width", str(width * ratio), "--height", str(height * ratio),
                    "--format", "png", "--output", str(target)],
                   input=source.encode("utf-8"), check=True)
    return target


def write_raw(png, target):
    """The picture as the program draws it: width and height (32-bit little-endian), then
    premultiplied 0xAARRGGBB pixels row by row from the top."""
    from PIL import Image
    image = Image.open(png).convert("RGBA")
    pixels = bytearray(struct.pack("<II", image.width, image.height))
    for r, g, b, a in image.getdata():
        pixels += struct.pack("<I", (a << 24) | ((r * a + 127) // 255 << 16) | ((g * a + 127) // 255 << 8)
                              | (b * a + 127) // 255)
    target.write_bytes(bytes(pixels))
    return target


def resource_name(*parts):
    return re.sub(r"[^A-Z0-9]", "_", "_".join(parts).upper())


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("list")
    parser.add_argument("output")
    args = parser.parse_args()
    output = pathlib.Path(args.output)
    fonts_dir, pictures_dir = output / "fonts", output / "pictures"
    fonts_dir.mkdir(parents=True, exist_ok=True)
    pictures_dir.mkdir(parents=True, exist_ok=True)

    characters, pictures = read_list(args.list)
    web = web_font_table()
    lines = ["// What tidora.exe carries: written by pack_resources.py."]
    languages = list(dict.fromkeys(language for _, language in characters))
    if DESIGN_LANGUAGE not in languages:
        languages.insert(0, DESIGN_LANGUAGE)
    for language in languages:
        for face in sorted(web.FACES):
            font = cut_face(web, face, language, characters.get((face, language), ""), fonts_dir)
            name = resource_name("face", face) if language == DESIGN_LANGUAGE else resource_name("face", face, language)
            lines.append(f'{name} RCDATA "{font.resolve().as_posix()}"')
    for name, width, height, start in pictures:
        for ratio in RATIOS:
            picture = draw_picture(ROOT / "assets", name, width, height, ratio, pictures_dir)
            lines.append(f'{resource_name("picture", name, str(ratio))} RCDATA '
                         f'"{picture.resolve().as_posix()}"')
            if start and ratio == 1:
                raw = write_raw(picture, pictures_dir / f"{name}@1x.raw")
                lines.append(f'{resource_name("picture", name, "1", "raw")} RCDATA "{raw.resolve().as_posix()}"')
    (output / "carried.rc").write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
