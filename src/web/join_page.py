#!/usr/bin/env python3
"""Writes the page a player loads and its one script: the page's whole module graph (main.js and
everything it imports) joined into one classic script, so the game starts from one fetch instead of
a dozen. Each module keeps its own scope, and the modules run in the order the browser would run
them. A classic script, not a module: a module is fetched under CORS, which a page in a sandboxed
frame or opened from a file cannot pass. Nothing is written inline, so a host's content security
policy without 'unsafe-inline' lets it run. Modules are looked up in the folder where the build
gathers them with the generated ones, laid out as the page addresses them; the site itself gets
only the joined script.

    join_page.py PAGE_HTML MODULES_DIR OUT_HTML OUT_SCRIPT
"""
import re
import sys
from pathlib import Path

# The import forms the page's modules use: named imports and a default import, from a relative path.
IMPORT = re.compile(
    r"^import\s+(?:(?P<default>[A-Za-z_$][\w$]*)|\{(?P<names>[^}]*)\})\s+from\s+'(?P<path>\./[\w./-]+)';[ \t]*\n",
    re.M)
ANY_IMPORT = re.compile(r"^import\b", re.M)
EXPORT_DECLARATION = re.compile(r"^export\s+(?:async\s+)?(?:class|function\*?|const|let|var)\s+([A-Za-z_$][\w$]*)", re.M)
EXPORT_DEFAULT = re.compile(r"^export\s+default\s+([A-Za-z_$][\w$]*);[ \t]*$", re.M)
ANY_EXPORT = re.compile(r"^export\b", re.M)
IMPORT_META = re.compile(r"\bimport\.meta\b")


class JoinError(Exception):
    pass


def parse_names(text, where):
    """The local names of a named import, which must not rename ({ a, b }, not { a as b })."""
    names = [name.strip() for name in text.split(",") if name.strip()]
    for name in names:
        if not re.fullmatch(r"[A-Za-z_$][\w$]*", name):
            raise JoinError(f"{where}: only plain named imports are joined, not '{name}'")
    return names


class Module:
    def __init__(self, path):
        self.path = path
        self.binding = None
        self.source = path.read_text(encoding="utf-8")
        self.imports = []  # (module path, default name or None, names)
        for match in IMPORT.finditer(self.source):
            names = parse_names(match["names"], path.name) if match["names"] is not None else []
            self.imports.append(((path.parent / match["path"]).resolve(), match["default"], names))
        body = IMPORT.sub("", self.source)
        if ANY_IMPORT.search(body):
            raise JoinError(f"{path.name}: an import this page cannot join")
        self.exports = EXPORT_DECLARATION.findall(body)
        defaults = EXPORT_DEFAULT.findall(body)
        if len(defaults) > 1:
            raise JoinError(f"{path.name}: more than one default export")
        self.default = defaults[0] if defaults else None
        body = EXPORT_DEFAULT.sub("", body)
        body = EXPORT_DECLARATION.sub(lambda m: m.group(0)[len("export"):].lstrip(), body)
        if ANY_EXPORT.search(body):
            raise JoinError(f"{path.name}: an export this page cannot join")
        if IMPORT_META.search(body):
            raise JoinError(f"{path.name}: import.meta has no meaning in a classic script")
        self.body = body


def load_graph(entry):
    """The modules reachable from entry, each listed after everything it imports."""
    order, modules, visiting = [], {}, set()

    def visit(path):
        if path in modules:
            return modules[path]
        if path in visiting:
            raise JoinError(f"{path.name}: imports itself through others")
        if not path.is_file():
            raise JoinError(f"{path.name}: no such module")
        visiting.add(path)
        module = Module(path)
        for imported, _, _ in module.imports:
            visit(imported)
        visiting.discard(path)
        module.binding = f"module{len(order)}"
        modules[path] = module
        order.append(module)
        return module

    visit(entry.resolve())
    return order, modules


def join_modules(entry):
    order, modules = load_graph(entry)
    parts = []
    for module in order:
        lines = [f"// {module.path.name}"]
        for imported, default, names in module.imports:
            source = modules[imported]
            if default is not None:
                if source.default is None:
                    raise JoinError(f"{module.path.name}: {imported.name} has no default export")
                lines.append(f"const {default} = {source.binding}.default;")
            missing = [name for name in names if name not in source.exports]
            if missing:
                raise JoinError(f"{module.path.name}: {imported.name} does not export {', '.join(missing)}")
            if names:
                lines.append(f"const {{ {', '.join(names)} }} = {source.binding};")
        exported = list(module.exports)
        if module.default is not None:
            exported.append(f"default: {module.default}")
        lines.append(module.body.strip("\n"))
        lines.append(f"return {{ {', '.join(exported)} }};")
        parts.append(f"const {module.binding} = (() => {{\n" + "\n".join(lines) + "\n})();")
    # Strict, as modules are, and nothing left in the page's global scope.
    return "(() => {\n'use strict';\n" + "\n".join(parts) + "\n})();\n"


def join_page(template, modules, script_address):
    """The page with its module script replaced by the joined classic script at script_address;
    returns (page, script)."""
    page = template.read_text(encoding="utf-8")
    entry = re.compile(r'<script type="module" src="([\w./-]+)"></script>')
    entries = entry.findall(page)
    if len(entries) != 1:
        raise JoinError(f"{template.name}: expected one module script")
    script = join_modules(modules / entries[0])
    page = re.sub(r'<link rel="modulepreload" href="[\w./-]+">\n', "", page)
    # Neither fetched nor run until the page's first frame is on screen: the script stands in an
    # inert template, which the start screen's own script (js/start_screen.js) puts in the page
    # then. A script run by the page's reading would hold its first frame back.
    inert = re.search(r'<template id="game-files">(.*?)</template>', page, re.S)
    if not inert or not entry.search(inert.group(1)):
        raise JoinError(f'{template.name}: the module script must stand in <template id="game-files">')
    page = entry.sub(lambda _: f'<script src="{script_address}"></script>', page)
    if re.search(r"<script(?![^>]*\bsrc=)|<style|\sstyle=|\son\w+=", page):
        raise JoinError(f"{template.name}: inline script or style, which a host's policy may refuse")
    return page, script


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    out_page, out_script = Path(sys.argv[3]), Path(sys.argv[4])
    try:
        address = out_script.resolve().relative_to(out_page.resolve().parent).as_posix()
        page, script = join_page(Path(sys.argv[1]), Path(sys.argv[2]), address)
    except (JoinError, OSError, ValueError) as error:
        sys.exit(f"join_page: {error}")
    out_script.write_text(script, encoding="utf-8")
    out_page.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
