#!/usr/bin/env python3
"""Builds the later bosses' art and rigs: python3 tools/bossart/make.py (from the repository root).
Writes assets/art/bosses/<boss>/*.svg, assets/art/bosses/<boss>_portrait.svg and
assets/rigs/<boss>.json. Uses the drawing and rig helpers of tools/enemyart. Edit these
generators, not their output.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "enemyart"))

import rigjson  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def write(rel, text):
    full = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def boss(name, module):
    att = {}
    for p in module.parts():
        rel = f"art/bosses/{name}/{p.name}.svg"
        write(rel, p.svg())
        att[p.name] = p.attachment(rel)
    rig = rigjson.Rig(name)
    module.build(rig, att)
    write(f"rigs/{name}.json", rig.json())
    write(f"art/bosses/{name}_portrait.svg", module.portrait())


def main():
    import orc
    boss("orc", orc)
    import buddha
    boss("buddha", buddha)


if __name__ == "__main__":
    main()
