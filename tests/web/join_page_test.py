#!/usr/bin/env python3
"""Writing the page's modules into its HTML: the joined script behaves as the modules do (run by
node), and forms the joiner cannot keep faithful stop the build.

    join_page_test.py JOIN_PAGE_PY NODE
"""
import re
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
<script type="module" src="js/main.js"></script>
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
        return join_page.join_page(self.page, self.root)

    def run(self):
        """What the joined module script prints under node."""
        script = re.search(r'<script type="module">\n(.*)</script>', self.join(), re.S).group(1)
        result = subprocess.run([NODE, "--input-type=module", "-"], input=script, capture_output=True,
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

    def test_the_page_gets_its_style_and_script_and_loses_its_module_fetches(self):
        site = self.site({"main.js": "console.log('main');\n"})
        page = site.join()
        self.assertIn("<style>\nbody { margin: 0; }\n</style>", page)
        self.assertNotIn("modulepreload", page)
        self.assertNotIn('src="js/main.js"', page)
        self.assertNotIn('href="page.css"', page)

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
            "closing tag": {"main.js": "console.log('</script>');\n"},
        }
        for name, modules in cases.items():
            with self.subTest(name), self.assertRaises(join_page.JoinError):
                self.site(modules).join()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
