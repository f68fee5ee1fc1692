#!/usr/bin/env python3
"""Builds the ordinary enemies' art and rigs: python3 tools/enemyart/make.py (from the repository
root). Writes assets/art/enemies/<kind>/*.svg, assets/art/enemies/fx/*.svg and one rig per kind
under assets/rigs/enemies/. Edit these generators, not their output.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import rigjson  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def write(rel, text):
    full = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def character(kind, module):
    att = {}
    for p in module.parts():
        rel = f"art/enemies/{kind}/{p.name}.svg"
        write(rel, p.svg())
        att[p.name] = p.attachment(rel)
    rig = rigjson.Rig(kind)
    module.build(rig, att)
    write(f"rigs/enemies/{kind}.json", rig.json())


def main():
    import skeleton
    kinds = [("skeleton", skeleton)]
    for extra in ("skeleton_knight", "troll", "demon_tree", "demon_bird"):
        try:
            kinds.append((extra, __import__(extra)))
        except ImportError:
            pass
    for kind, module in kinds:
        character(kind, module)
    try:
        import fx
        for p in fx.parts():
            write(f"{fx.FOLDER.get(p.name, 'art/enemies/fx')}/{p.name}.svg", p.svg())
    except ImportError:
        pass


if __name__ == "__main__":
    main()
