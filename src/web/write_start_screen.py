#!/usr/bin/env python3
"""Writes the start screen into the page as markup the browser draws before any script has run:
one SVG frame per arrangement, from the layout the start screen's build-time tool made with the
core's own rules (places, colours, caption lines, the buttons), each caption as one outline made of
its glyphs in the cut faces (drawn once beside the pictures where arrangements share it); and the
style sheet's rules that show the frame of the viewport's arrangement, at the place and scale the
engine gives it. Each translation's captions stand beside the Japanese ones as text in the cuts
the page sets them in, hidden until js/start_screen.js finds the page plays in that language.

    write_start_screen.py LAYOUT_JSON PICTURES_DIR PAGE_HTML PAGE_CSS OUT_HTML OUT_CSS

The page's template marks the frame's place with <!-- start screen -->; its loading line, shown
before the style sheet has come, is drawn too, in the face the gothic cut is made from. Nothing is
written inline (no style attribute, no script): the frames are sized and placed by the style sheet
alone. The pictures the frames show are drawn in the page too, from PICTURES_DIR/NAME.svg, so that
the start screen stands whole in the frame that first paints it, with no picture to fetch and
decode. The page and its style sheet are written without the sources' comments.
"""
import json
import math
import re
import sys
from pathlib import Path
from xml.sax.saxutils import escape, quoteattr

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

from cut_fonts import FACES

MARK = "<!-- start screen -->"
# The loading line, which the page shows first of all, before its style sheet has come.
LOADING_LINE = re.compile(r'(<p id="loading" role="status">)([^<]+)(</p>)')
LOADING_SIZE = 16


def number(value):
    text = f"{value:.4f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def attributes(**values):
    return "".join(f" {name.replace('_', '-')}={quoteattr(str(value))}" for name, value in values.items())


# The outlines come in 64ths of a pixel, each a relative path from its first move.
OUTLINE_UNITS = 64
SCALE = f"scale({1 / OUTLINE_UNITS:g})"
FIRST_MOVE = re.compile(r"m(-?[\d.]+)(-?[\d.]+|[ ,]-?[\d.]+)")


def outline(outlines, lines):
    """A caption's lines as one path, in 64ths of a pixel from the first line's pen at (left,
    baseline), each line's glyphs from its own pen: one element for the browser to style and draw,
    where a use of a glyph drawn once made hundreds (a use each, and the copy it stands for): 9 ms
    less style and paint before the start screen's first frame, traced at full speed. Returns that
    pen and the path's data ("" for a caption of spaces); the same caption at another place in
    another arrangement gives the same data."""
    origin_x, origin_y = lines[0][1], lines[0][2]
    moves = []
    for glyphs, left, baseline in lines:
        for key, pen in glyphs:
            glyph = outlines[key]
            if not glyph:
                continue  # a space
            first = FIRST_MOVE.match(glyph)
            if not first:
                sys.exit(f"write_start_screen: the outline of {key} does not start with a relative move")
            x = (left - origin_x + pen) * OUTLINE_UNITS + float(first.group(1))
            y = (baseline - origin_y) * OUTLINE_UNITS + float(first.group(2).lstrip(" ,"))
            moves.append(f"M{number(x)} {number(y)}{glyph[first.end():]}")
    return (origin_x, origin_y), "".join(moves)


def caption_id(index):
    return f"start-caption-{index}"


class Captions:
    """Writes the captions of the frames: a caption that stands alike in more than one arrangement
    (the sign, the buttons' words) is drawn once among the pictures and used at each of its places,
    which keeps 7 KB of repeated outlines out of the page as a host that does not compress sends
    it; a caption of one arrangement (the message, whose lines break apart) is drawn where it
    stands. A use of a whole caption costs nothing to be seen in a trace, unlike a use per glyph."""

    def __init__(self, outlines, arrangements):
        self.outlines = outlines
        self.counted = {}
        for arrangement in arrangements:
            frame(arrangement, self.count)
        shared = [data for data, count in self.counted.items() if count > 1]
        self.ids = {data: caption_id(index) for index, data in enumerate(shared)}

    def count(self, lines):
        _, data = outline(self.outlines, lines)
        if data:
            self.counted[data] = self.counted.get(data, 0) + 1
        return ""

    def defs(self):
        return "".join(f'<path{attributes(id=name, transform=SCALE, d=data)}/>' for data, name in self.ids.items())

    def __call__(self, lines):
        (x, y), data = outline(self.outlines, lines)
        if not data:
            return ""
        if data in self.ids:
            return f'<use{attributes(href="#" + self.ids[data], x=number(x), y=number(y))}/>'
        return f'<path{attributes(transform=f"translate({number(x)} {number(y)}) {SCALE}", d=data)}/>'


def translated_words(translation, index):
    """A caption of a translation as text, each line where the core laid it out, in the families the
    page sets it in: hidden until the page's start screen script finds its language (text rather
    than outlines: the faces cut for the translations are on the site already, and some 7 KB of
    outlines are not)."""
    item = translation["paint"][index]
    if not item.get("lines"):
        return ""
    box = item["box"]
    lines = "".join(f'<tspan{attributes(x=number(box["left"] + middle), y=number(box["top"] + line["baseline"]))}>'
                    f'{escape(line["text"])}</tspan>' for line, middle in zip(item["lines"], translation["middles"][index]))
    return text_element(translation["language"], families(item["face"], translation["translatedCut"][index]),
                        item["size"], item["bold"], lines)


def text_element(language, families, size, bold, content):
    """Lines of a translation, each centred on its x: the game centres every caption line, and a
    button its caption, on the advance the engine measures."""
    weight = {"font_weight": "bold"} if bold else {}
    return (f'<text{attributes(**{"class": f"start-{language}"}, font_family=families, font_size=size, **weight)}'
            f' text-anchor="middle">{content}</text>')


def families(face, translated):
    """The families the page's text_metrics.js names for a face: its cut for the translations first
    where the text needs it."""
    family = FACES[face]["family"]
    return f'"{family} translated", "{family}"' if translated else f'"{family}"'


def check_translation(arrangement, translation):
    """A translation's window differs from the design's in its captions alone."""
    same = [(item["part"], item["kind"], item["box"]) for item in arrangement["paint"]]
    theirs = [(item["part"], item["kind"], item["box"]) for item in translation["paint"]]
    if same != theirs:
        sys.exit(f"write_start_screen: the {translation['language']} start window of {arrangement['name']}"
                 " places its parts otherwise than the Japanese one")


def picture_id(name):
    return f"start-picture-{name}"


def picture_symbol(name, svg):
    """One picture file's drawing as a symbol of the page, its own ids made the page's."""
    root = re.search(r"<svg\b([^>]*)>(.*)</svg>", svg, re.S)
    view_box = re.search(r'\bviewBox="([^"]*)"', root.group(1)) if root else None
    if not view_box:
        sys.exit(f"write_start_screen: the picture {name} is not an SVG drawing with a viewBox")
    inner = re.sub(r"<!--.*?-->", "", root.group(2), flags=re.S)
    prefix = f"{picture_id(name)}-"
    inner = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', inner)
    inner = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", inner)
    inner = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', inner)
    inner = re.sub(r">\s+<", "><", inner.strip())
    return (f'<symbol{attributes(id=picture_id(name), viewBox=view_box.group(1))}'
            f' preserveAspectRatio="none">{inner}</symbol>')


def pictures_shown(layout):
    return sorted({item["picture"] for arrangement in layout["arrangements"]
                   for item in arrangement["paint"] if item["kind"] == "picture"})


def box_path(box, inset=0):
    left, top = box["left"] + inset, box["top"] + inset
    width, height = box["width"] - 2 * inset, box["height"] - 2 * inset
    return f"M{number(left)} {number(top)}h{number(width)}v{number(height)}h{number(-width)}Z"


def button_pen(box, words):
    """Where a button's caption starts, as a button sets it: its advance centred across the box, its
    line (the face's ascent and descent) centred inside the one-pixel border, drawn on the whole
    pixel the browser draws it on (a line centred half a pixel down is drawn a pixel down)."""
    left = box["left"] + (box["width"] - words["advance"]) / 2
    line = words["ascent"] + words["descent"]
    return left, box["top"] + 1 + math.floor((box["height"] - 2 - line) / 2 + 0.5) + words["ascent"]


def frame(arrangement, caption):
    """One arrangement's start window, in design pixels: what the engine's first view paints, bottom
    to top, then the three buttons with their captions, each caption written by caption(lines)."""
    name = arrangement["name"]
    translations = arrangement.get("translations", [])
    for translation in translations:
        check_translation(arrangement, translation)
    parts = []
    for index, (item, lines) in enumerate(zip(arrangement["paint"], arrangement["glyphs"])):
        box = item["box"]
        if item["kind"] == "shape":
            parts.append(f'<path class="start-edges"{attributes(d=box_path(box), fill=item["back"])}/>')
            # The one-pixel border inside the box.
            parts.append(f'<path class="start-edges" fill-rule="evenodd"'
                         f'{attributes(d=box_path(box) + box_path(box, 1), fill=item["border"])}/>')
        elif item["kind"] == "picture":
            parts.append(f'<use{attributes(href="#" + picture_id(item["picture"]), x=number(box["left"]), y=number(box["top"]), width=number(box["width"]), height=number(box["height"]))}/>')
        else:
            if item["back"]:
                # A hole is marked for js/start_screen.js, which shows it pressed under a tap.
                hole = " start-hole" if item["part"].startswith("hole-") else ""
                parts.append(f'<path class="start-edges{hole}"{attributes(d=box_path(box), fill=item["back"])}/>')
            words = "".join(translated_words(translation, index) for translation in translations)
            if item["lines"] or words:
                clip = f"start-{name}-{item['part']}"
                parts.append(f'<clipPath{attributes(id=clip)}><path{attributes(d=box_path(box))}/></clipPath>')
                text = caption([(glyphs, box["left"] + line["x"], box["top"] + line["baseline"])
                                for line, glyphs in zip(item["lines"], lines)])
                if words and text:
                    text = f'<g class="start-ja">{text}</g>'
                parts.append(f'<g{attributes(clip_path=f"url(#{clip})", fill=item["fore"])}>{text}{words}</g>')
    for index, (box, face, words) in enumerate(
            zip(arrangement["buttons"], arrangement["buttonFaces"], arrangement["buttonCaptions"])):
        classes = "command" + (" graphical" if face["colour"] else "") + (" focused" if index == 0 else "")
        parts.append(
            f'<foreignObject{attributes(x=number(box["left"]), y=number(box["top"]), width=number(box["width"]), height=number(box["height"]))}>'
            f'<div xmlns="http://www.w3.org/1999/xhtml"{attributes(**{"class": classes + " start-" + face["name"]})}></div></foreignObject>')
        text = caption([(words["glyphs"], *button_pen(box, words))])
        translated = ""
        for translation in translations:
            theirs = translation["buttonCaptions"][index]
            # The button's line centred inside its border as the browser centres it, to a fraction
            # of a pixel: js/start_screen.js puts the baseline on the device pixel the browser does.
            line = theirs["ascent"] + theirs["descent"]
            y = box["top"] + 1 + (box["height"] - 2 - line) / 2 + theirs["ascent"]
            x = box["left"] + box["width"] / 2
            translated += text_element(translation["language"], families(theirs["face"], theirs["translatedCut"]),
                                       theirs["size"], theirs["bold"],
                                       f'<tspan{attributes(x=number(x), y=number(y))}>{escape(theirs["text"])}</tspan>')
        if translated:
            text = f'<g class="start-ja">{text}</g>'
        parts.append(f'<g fill="#000">{text}{translated}</g>')
    view_box = f"0 0 {number(arrangement['width'])} {number(arrangement['height'])}"
    return (f'<svg class="start-frame"{attributes(id="start-" + name, viewBox=view_box)}'
            f' preserveAspectRatio="xMinYMin meet">{"".join(parts)}</svg>')


def markup(layout, pictures):
    captions = Captions(layout["glyphs"], layout["arrangements"])
    defs = "".join(picture_symbol(name, svg) for name, svg in pictures.items()) + captions.defs()
    frames = "\n".join(frame(arrangement, captions) for arrangement in layout["arrangements"])
    # The last child tells the style sheet that the last frame has been read whole (a frame shows
    # once the element after it is there); out of the flow, so that it makes no line, whose face
    # would be fetched.
    return ('<div id="start-screen" aria-hidden="true">\n'
            f'<svg class="start-pictures"><defs>{defs}</defs></svg>\n{frames}\n'
            '<i id="start-screen-end" hidden></i>\n</div>')


def loading_line(text):
    """The loading line as the gothic face's outlines, with its words for screen readers: drawn in a
    system face, the page's first layout would search the system for a Japanese face (tens of
    milliseconds that the start screen waited for), and a machine with none would show boxes. A block
    of its own, so that the line makes no line box either: a line box's height comes from the
    paragraph's face, which the first layout would look for all the same (some 5 ms at full speed,
    20 under a 4x slowdown), and the outlines sit where they sat inline, at the paragraph's top."""
    font = TTFont(FACES["gothic"]["source"])
    glyphs, characters = font.getGlyphSet(), font.getBestCmap()
    scale = LOADING_SIZE / font["head"].unitsPerEm
    ascent, descent = font["hhea"].ascent * scale, -font["hhea"].descent * scale
    pen = SVGPathPen(glyphs, ntos=lambda value: number(round(value, 1)))
    left = 0
    for character in text:
        if ord(character) not in characters:
            sys.exit(f"write_start_screen: the gothic face has no {character!r} for the loading line")
        glyph = glyphs[characters[ord(character)]]
        glyph.draw(TransformPen(pen, (scale, 0, 0, -scale, left, ascent)))
        left += glyph.width * scale
    width, height = math.ceil(left), math.ceil(ascent + descent)
    return (f'<svg{attributes(width=width, height=height, viewBox=f"0 0 {width} {height}")} role="img" display="block">'
            f'<title>{escape(text)}</title><path d="{pen.getCommands()}"/></svg>')


def rules(layout):
    """The style rules that show the viewport's arrangement, as the engine places and scales it."""
    out = []
    for arrangement in layout["arrangements"]:
        name = arrangement["name"]
        width, height = number(arrangement["width"]), number(arrangement["height"])
        out.append(f"#start-{name} {{\n  background: {arrangement['colours']['window']};\n}}")
        if name == "design":
            # Never above its own size; in the middle of a larger viewport, whole CSS pixels from
            # its top-left corner.
            shown_width = f"min({width}px, 100vw, 100vh * {width} / {height})"
            shown_height = f"min({height}px, 100vh, 100vw * {height} / {width})"
            placing = (f"  width: {shown_width};\n  height: {shown_height};\n"
                       f"  left: max(0px, (100vw - {shown_width}) / 2);\n"
                       f"  left: max(0px, round(down, (100vw - {shown_width}) / 2, 1px));\n"
                       f"  top: max(0px, (100vh - {shown_height}) / 2);\n"
                       f"  top: max(0px, round(down, (100vh - {shown_height}) / 2, 1px));")
        else:
            # Filling the viewport from its top-left corner, scaled to fit.
            placing = "  width: 100vw;\n  height: 100vh;\n  left: 0;\n  top: 0;"
        # Until the frame has been read whole (the page's next element after it is there), the
        # start screen stays hidden and the loading line shows.
        out.append(f"@media {arrangement['media']} {{\n  #start-{name} {{\n    display: block;\n"
                   + "\n".join("  " + line for line in placing.split("\n")) + "\n  }\n"
                   + f"  #start-screen:not(:has(> #start-{name} + *)) {{\n    visibility: hidden;\n  }}\n}}")
    # Each translation's words show, and the Japanese captions go, once js/start_screen.js has found
    # that the page plays in its language (a class of the document's root).
    for language in languages_of(layout):
        out.append(f".start-{language} {{\n  display: none;\n  white-space: pre;\n}}\n"
                   f".start-in-{language} .start-ja {{\n  display: none;\n}}\n"
                   f".start-in-{language} .start-{language} {{\n  display: inline;\n}}")
    for face in layout["arrangements"][0]["buttonFaces"]:
        if face["colour"]:
            out.append(f".start-{face['name']} {{\n  --face: {face['colour']};\n}}")
    return "\n".join(out) + "\n"


def languages_of(layout):
    return [translation["language"] for translation in layout["arrangements"][0].get("translations", [])]


# The root element, which names the languages the start screen is drawn in for js/start_screen.js:
# read before any script can run.
ROOT = re.compile(r'<html lang="ja">')


def main():
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    layout_file, pictures_dir, page_file, css_file, out_html, out_css = sys.argv[1:]
    layout = json.loads(Path(layout_file).read_text(encoding="utf-8"))
    pictures = {name: Path(pictures_dir, f"{name}.svg").read_text(encoding="utf-8") for name in pictures_shown(layout)}
    page = Path(page_file).read_text(encoding="utf-8")
    if page.count(MARK) != 1:
        sys.exit(f"write_start_screen: {page_file} must mark the start screen's place once with {MARK}")
    if len(LOADING_LINE.findall(page)) != 1:
        sys.exit(f"write_start_screen: {page_file} must hold the loading line once")
    page = LOADING_LINE.sub(lambda m: m.group(1) + loading_line(m.group(2)) + m.group(3), page)
    if len(ROOT.findall(page)) != 1:
        sys.exit(f'write_start_screen: {page_file} must open with <html lang="ja"> once')
    page = ROOT.sub(f'<html lang="ja"{attributes(data_start_languages=" ".join(["ja"] + languages_of(layout)))}>', page)
    css = Path(css_file).read_text(encoding="utf-8")
    # What a player's browser fetches goes without the sources' comments: they are a developer's,
    # and every visit would carry them.
    page = re.sub(r"<!--(?! start screen -->).*?-->\n?", "", page, flags=re.S)
    css = re.sub(r"/\*.*?\*/\n?", "", css, flags=re.S)
    Path(out_html).write_text(page.replace(MARK, markup(layout, pictures)), encoding="utf-8")
    Path(out_css).write_text(css + "\n" + rules(layout), encoding="utf-8")


if __name__ == "__main__":
    main()
