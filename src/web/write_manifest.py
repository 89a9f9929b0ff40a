"""Writes the site's web manifest: the template's members, with the description in the manifest's
own language and, for every other language the game plays in, in description_localized (the
manifest's member for translated texts), all taken from the catalogues compiled into the core."""

import argparse
import json
import pathlib


def manifest_with_descriptions(template, descriptions):
    own = template["lang"]
    written = {}
    for key, value in template.items():
        written[key] = value
        if key == "short_name":
            written["description"] = descriptions[own]
            others = {code: text for code, text in descriptions.items() if code != own}
            if others:
                written["description_localized"] = others
    return written


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("template")
    parser.add_argument("descriptions", help="a JSON object of the description by language code")
    parser.add_argument("output")
    args = parser.parse_args()
    template = json.loads(pathlib.Path(args.template).read_text(encoding="utf-8"))
    descriptions = json.loads(pathlib.Path(args.descriptions).read_text(encoding="utf-8"))
    manifest = manifest_with_descriptions(template, descriptions)
    pathlib.Path(args.output).write_text(json.dumps(manifest, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
