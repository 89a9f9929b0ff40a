#!/usr/bin/env python3
"""The cut faces hold a glyph for every character of every caption the game can show: the design's
in the faces a Japanese page loads, every translation's in the faces cut for them; and nothing of the
original faces' names is left in them.

    font_coverage_test.py CAPTIONS TRANSLATED_CAPTIONS SITE
"""
import pathlib
import sys
import unittest

from fontTools.ttLib import TTFont

CAPTIONS, TRANSLATED, SITE = (pathlib.Path(a) for a in sys.argv[1:4])


def captions_by_face(captions):
    by_face = {}
    for line in captions.read_text(encoding="utf-8").splitlines():
        face, caption = line.split("\t", 1)
        by_face.setdefault(face, []).append(caption)
    return by_face


class CutFonts(unittest.TestCase):
    def test_every_caption_character_has_a_glyph(self):
        for captions, cut in ((CAPTIONS, ""), (TRANSLATED, "-translated")):
            with self.subTest(captions=captions.name):
                self.assert_covered(captions_by_face(captions), cut)

    def assert_covered(self, by_face, cut):
        self.assertEqual(set(by_face), {"gothic", "pop"})
        for face, captions in by_face.items():
            font = TTFont(SITE / "fonts" / f"tidora-{face}{cut}.woff2")
            cmap = font.getBestCmap()
            glyphs = font.getGlyphSet()
            for caption in captions:
                missing = [c for c in caption if ord(c) not in cmap]
                self.assertEqual(missing, [], f"{face}: {caption}")
                # A mapped character whose glyph is empty would still draw nothing.
                blank = [c for c in caption if not c.isspace() and glyphs[cmap[ord(c)]].width == 0]
                self.assertEqual(blank, [], f"{face}: {caption}")

    def test_faces_are_cut_and_renamed(self):
        for face, source_name, cut in (
            ("gothic", "IPA", ""),
            ("pop", "Reggae", ""),
            ("gothic", "IPA", " translated"),
            ("pop", "Reggae", " translated"),
        ):
            font = TTFont(SITE / "fonts" / f"tidora-{face}{cut.replace(' ', '-')}.woff2")
            self.assertEqual(font.flavor, "woff2")
            self.assertLess(len(font.getGlyphOrder()), 400, face)
            # Nothing for vertical text, which the page never sets.
            self.assertNotIn("vmtx", font, face)
            family = font["name"].getDebugName(1)
            self.assertEqual(family, f"tidora {face}{cut}")
            for record in font["name"].names:
                if record.nameID in (1, 3, 4, 6, 16, 17):
                    self.assertNotIn(source_name, record.toUnicode())
            self.assertTrue((SITE / "fonts" / f"LICENSE-{face}.txt").stat().st_size > 1000)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
