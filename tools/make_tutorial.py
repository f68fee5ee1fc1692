#!/usr/bin/env python3
"""Writes the first layout of assets/levels/Tutorial.tmj: a forest clearing for the six lessons
(run, dash, jump, double jump, combo, special). The committed map is the source; this script
only records how the first draft was laid out."""
import json
import sys

PX = 32  # pixels per unit
objects = []


def add(name, kind, x, y, w=0, h=0, props=None, point=False):
    o = {"id": len(objects) + 1, "name": name, "type": kind, "x": x, "y": y, "width": w, "height": h,
         "rotation": 0, "visible": True}
    if point:
        o["point"] = True
    if props:
        o["properties"] = props
    objects.append(o)


FLOOR = 768
add("WallLeft", "Terrain", -32, -320, 32, 1344)
add("Player", "SpawnPoint", 160, FLOOR, point=True)
add("Clearing", "Terrain", 0, FLOOR, 3200, 256)
# low ledges to jump on and a high one that needs the double jump
add("Ledge1", "OneWayPlatform", 704, 672, 160, 9.6)
add("Ledge2", "OneWayPlatform", 960, 608, 160, 9.6)
add("HighLedge", "OneWayPlatform", 1248, 512, 192, 9.6)
add("Stump", "Terrain", 1600, 704, 96, 64)
# pots to break with the combo and the special
for i, x in enumerate([1920, 2016, 2240, 2336, 2432]):
    add(f"Pot{i + 1}", "Chum", x, FLOOR, point=True, props=[{"name": "maxHP", "type": "int", "value": 20}])
# coins show the way
for i, x in enumerate(range(320, 672, 64)):
    add(f"Coin{i}", "CoinSilver", x, 720, point=True)
for i, x in enumerate([736, 800, 992, 1056]):
    add(f"LedgeCoin{i}", "CoinSilver", x, 576 if x > 900 else 640, point=True)
add("TopCoin", "CoinGolden", 1344, 464, point=True)
add("WallRight", "Terrain", 3200, -320, 32, 1344)

tmj = {
    "compressionlevel": -1, "height": 30, "width": 100, "infinite": False, "orientation": "orthogonal",
    "renderorder": "right-down", "tiledversion": "1.8.2", "version": "1.8", "type": "map",
    "tileheight": PX, "tilewidth": PX, "nextlayerid": 2, "nextobjectid": len(objects) + 1,
    "properties": [{"name": "pixelsPerUnit", "type": "float", "value": float(PX)},
                   {"name": "theme", "type": "string", "value": "forest"}],
    "tilesets": [],
    "layers": [{"id": 1, "name": "Level", "type": "objectgroup", "draworder": "index", "opacity": 1,
                "visible": True, "x": 0, "y": 0, "objects": objects}],
}
out = sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Tutorial.tmj"
with open(out, "w") as f:
    json.dump(tmj, f, indent=1)
    f.write("\n")
