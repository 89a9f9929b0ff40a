#!/usr/bin/env python3
"""Joining the page's modules into its one classic script: the joined script behaves as the modules
do (run by node as a classic script), the page keeps nothing inline, and forms the joiner cannot
keep faithful stop the build.

    join_page_test.py JOIN_PAGE_PY NODE
"""
import runpy
import subprocess
import sys
import tempfile
import textwrap
import types
import unittest
from pathlib import Path

JOIN_PAGE, NODE = sys.argv[1], sys.argv[2]
join_page = types.SimpleNamespace(**runpy.run_path(JOIN_PAGE))

PAGE = """<!doctype html>
<head>
<link rel="modulepreload" href="js/b.js">
<link rel="stylesheet" href="page.css">
<template id="game-files">
<script type="module" src="js/main.js"></script>
</template>
</head>
"""


class Site:
    """A scratch site: page.css, the given modules under js/, and the page."""

    def __init__(self, modules, page=PAGE, style="body { margin: 0; }\n"):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)
        (self.root / "js").mkdir()
        (self.root / "page.css").write_text(style, encoding="utf-8")
        for name, text in modules.items():
            (self.root / "js" / name).write_text(textwrap.dedent(text), encoding="utf-8")
        self.page = self.root / "page.html"
        self.page.write_text(page, encoding="utf-8")

    def join(self):
        return join_page.join_page(self.page, self.root, "js/game.js")

    def run(self):
        """What the joined script prints under node, run as a classic script."""
        _, script = self.join()
        result = subprocess.run([NODE, "--input-type=commonjs", "-"], input=script, capture_output=True,
                                text=True, check=True)
        return result.stdout.split()


class JoinedModules(unittest.TestCase):
    def site(self, modules):
        site = Site(modules)
        self.addCleanup(site.folder.cleanup)
        return site

    def test_modules_run_once_in_import_order_each_in_its_own_scope(self):
        site = self.site({
            "main.js": """\
                import engine from './engine.js';
                import { a } from './a.js';
                import { b } from './b.js';
                import { shared } from './shared.js';
                const name = 'main';
                console.log(name, engine(), a(), b(), shared);
            """,
            "a.js": """\
                import { shared } from './shared.js';
                const name = 'a';
                console.log(name);
                export function a() { return `${name}${shared}`; }
            """,
            "b.js": """\
                import { shared } from './shared.js';
                const name = 'b';
                console.log(name);
                export const b = () => `${name}${shared}`;
            """,
            "shared.js": """\
                console.log('shared');
                export const shared = 1;
            """,
            "engine.js": """\
                var createEngine = (() => () => 'engine')();
                export default createEngine;
            """,
        })
        self.assertEqual(site.run(), ["shared", "a", "b", "main", "engine", "a1", "b1", "1"])

    def test_the_page_holds_one_classic_script_inert_for_its_start_screen_to_run_and_keeps_its_style_sheet(self):
        site = self.site({"main.js": "console.log('main');\n"})
        page, script = site.join()
        # In the inert template only, which js/start_screen.js puts in the page: no script the
        # browser would fetch or run before the start screen is shown.
        self.assertIn('<template id="game-files">\n<script src="js/game.js"></script>\n</template>', page)
        self.assertEqual(page.count('<script'), 1)
        self.assertIn('<link rel="stylesheet" href="page.css">', page)
        self.assertNotIn("modulepreload", page)
        self.assertNotIn('src="js/main.js"', page)
        self.assertNotRegex(script, r"^\s*(import|export)\b")
        self.assertTrue(script.startswith("(() => {\n'use strict';"), "strict, as modules are")

    def test_a_page_with_inline_script_or_style_stops_the_build(self):
        for inline in ('<script>go()</script>', '<style>p { margin: 0 }</style>', '<p style="margin: 0">',
                       '<body onload="go()">'):
            with self.subTest(inline):
                site = Site({"main.js": "console.log('main');\n"}, page=PAGE + inline + "\n")
                self.addCleanup(site.folder.cleanup)
                with self.assertRaises(join_page.JoinError):
                    site.join()

    def test_a_script_the_page_would_run_as_it_is_read_stops_the_build(self):
        for name, page in {
            "in the head": PAGE.replace('<template id="game-files">\n', "").replace("</template>\n", ""),
            "in another template": PAGE.replace('id="game-files"', 'id="other"'),
        }.items():
            with self.subTest(name):
                site = Site({"main.js": "console.log('main');\n"}, page=page)
                self.addCleanup(site.folder.cleanup)
                with self.assertRaisesRegex(join_page.JoinError, "game-files"):
                    site.join()

    def test_what_cannot_be_joined_faithfully_stops_the_build(self):
        cases = {
            "renamed import": {"main.js": "import { x as y } from './x.js';\n", "x.js": "export const x = 1;\n"},
            "namespace import": {"main.js": "import * as x from './x.js';\n", "x.js": "export const x = 1;\n"},
            "missing export": {"main.js": "import { y } from './x.js';\n", "x.js": "export const x = 1;\n"},
            "missing default": {"main.js": "import x from './x.js';\n", "x.js": "export const x = 1;\n"},
            "missing module": {"main.js": "import { x } from './gone.js';\n"},
            "cycle": {"main.js": "import { x } from './x.js';\nexport const m = 1;\n",
                      "x.js": "import { m } from './main.js';\nexport const x = 1;\n"},
            "export list": {"main.js": "const x = 1;\nexport { x };\n"},
            "import.meta": {"main.js": "console.log(import.meta.url);\n"},
        }
        for name, modules in cases.items():
            with self.subTest(name), self.assertRaises(join_page.JoinError):
                self.site(modules).join()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
