#!/usr/bin/env python3
"""Writes assets/levels/Level1.tmj, the forest level, from the layout below.

The .tmj is the source of truth once written (open it in Tiled); this script keeps the first
layout reproducible. Units: tiles of 32 px; the ground line is row 24 (y = 768 px)."""
import json, sys

T = 32
GROUND = 24 * T
objects = []
next_id = [1]


def obj(type_, name, x, y, w=0, h=0, props=None, point=False, polygon=None):
    o = {"id": next_id[0], "name": name, "type": type_, "x": x, "y": y, "width": w, "height": h,
         "rotation": 0, "visible": True}
    if point:
        o["point"] = True
    if polygon:
        o["polygon"] = [{"x": px, "y": py} for px, py in polygon]
    if props:
        o["properties"] = props
    objects.append(o)
    next_id[0] += 1
    return o["id"]


def prop(name, value, type_="float"):
    return {"name": name, "type": type_, "value": value}


def ground(name, x0, x1, top=GROUND, depth=8 * T):
    return obj("Terrain", name, x0 * T, top, (x1 - x0) * T, depth)


def coins(kind, x0, n, y, step=1.2):
    for i in range(n):
        obj(kind, f"{kind}{i}", (x0 + i * step) * T, y, point=True)


# 1. The meadow: run, collect, first pots.
obj("Terrain", "WallLeft", -T, 0, T, 30 * T)
obj("SpawnPoint", "Player", 3 * T, GROUND, point=True)
ground("Meadow", 0, 34)
coins("CoinSilver", 7, 5, GROUND - 1.5 * T)
pot1 = obj("Chum", "Pot1", 16 * T, GROUND, point=True, props=[prop("maxHP", 20, "int")])
coins("CoinSilver", 20, 3, GROUND - 4.5 * T)
obj("OneWayPlatform", "Ledge1", 19 * T, GROUND - 3 * T, 5 * T, 0.3 * T)
obj("SpikeTrap", "Spikes1", 28 * T, GROUND, point=True)

# 2. The first gap, with a bouncing pit below.
ground("PitFloor", 34, 39, GROUND + 3 * T, 5 * T)
obj("SpikePit", "Pit1", 34 * T, GROUND + 2.4 * T, 5 * T, 0.6 * T, props=[prop("damage", 20, "int")])
coins("CoinGolden", 35, 3, GROUND - 3.5 * T)

# 3. A hill: a slope up, a plateau with a launcher, a slope down.
ground("HillFoot", 39, 46)
obj("Terrain", "SlopeUp", 46 * T, GROUND, 0, 0,
    polygon=[(0, 0), (8 * T, -3 * T), (8 * T, 8 * T), (0, 8 * T)])
ground("Plateau", 54, 64, GROUND - 3 * T, 11 * T)
obj("FireballLauncher", "Launcher1", 59 * T, GROUND - 3 * T, point=True, props=[prop("timeInterval", 2.5)])
coins("CoinSilver", 55, 3, GROUND - 4.5 * T)
obj("Terrain", "SlopeDown", 64 * T, GROUND - 3 * T, 0, 0,
    polygon=[(0, 0), (6 * T, 3 * T), (6 * T, 11 * T), (0, 11 * T)])
ground("Dale", 70, 92)

# 4. A zone that wakes a wave of pots when the hero walks in.
w1 = obj("Chum", "WavePot1", 80 * T, GROUND, point=True, props=[prop("maxHP", 20, "int")])
w2 = obj("Chum", "WavePot2", 84 * T, GROUND, point=True, props=[prop("maxHP", 20, "int")])
obj("MonsterZone", "Ambush", 74 * T, GROUND - 6 * T, 4 * T, 6 * T,
    props=[prop("monster1", w1, "object"), prop("monster2", w2, "object")])
obj("PoisonVent", "Vent1", 88 * T, GROUND, point=True,
    props=[prop("timeInterval", 3.0), prop("duration", 1.2), prop("poisonHeight", 3.0)])

# 5. A shallow pond: the water throws the hero back out; the ferry carries him over it.
ground("PondBed", 92, 100, GROUND + 1.5 * T, 6 * T)
obj("Water", "Pond", 92 * T, GROUND - 0.2 * T, 8 * T, 1.7 * T, props=[prop("damage", 10, "int")])
path = obj("", "FerryPath", 93.5 * T, GROUND - 1 * T)
objects[-1]["polyline"] = [{"x": 0, "y": 0}, {"x": 5 * T, "y": 0}]
obj("MovingPlatform", "Ferry", 92.5 * T, GROUND - 1.3 * T, 3 * T, 0.5 * T,
    props=[prop("path", path, "object"), prop("speed", 2.5), prop("waitTime", 0.6)])
coins("Diamond", 96, 1, GROUND - 3 * T)
ground("FarBank", 100, 150)
obj("HealthPotion", "Potion1", 104 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])

# 6. The gate: a barrier held by two guards, and a reveal behind it.
g1 = obj("Chum", "Guard1", 114 * T, GROUND, point=True, props=[prop("maxHP", 30, "int")])
g2 = obj("Chum", "Guard2", 118 * T, GROUND, point=True, props=[prop("maxHP", 30, "int")])
obj("Barrier", "Gate", 122 * T, GROUND - 5 * T, 1 * T, 5 * T,
    props=[prop("guard1", g1, "object"), prop("guard2", g2, "object")])
hidden = []
for i in range(4):
    hidden.append(obj("CoinGolden", f"Treasure{i}", (126 + i * 1.2) * T, GROUND - 1.5 * T, point=True))
hidden.append(obj("RedDiamond", "TreasureRed", 131 * T, GROUND - 2 * T, point=True))
obj("Reveal", "Treasure", 126 * T, GROUND - 3 * T, 6 * T, 3 * T,
    props=[prop(f"object{i + 1}", h, "object") for i, h in enumerate(hidden)]
    + [prop("guard1", g1, "object"), prop("guard2", g2, "object")])

# 7. The last stretch: stepping stones over spikes, then the finish.
obj("EnergyPotion", "Potion2", 133 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 80, "int")])
obj("SpikeTrap", "Spikes2", 136 * T, GROUND, point=True)
obj("SpikeTrap", "Spikes3", 139 * T, GROUND, point=True)
obj("OneWayPlatform", "Step1", 135 * T, GROUND - 3.3 * T, 3 * T, 0.3 * T)
obj("OneWayPlatform", "Step2", 139 * T, GROUND - 4.6 * T, 3 * T, 0.3 * T)
coins("CoinSilver", 139.5, 3, GROUND - 6 * T, 0.9)
pot9 = obj("Chum", "PotEnd", 144 * T, GROUND, point=True, props=[prop("maxHP", 20, "int")])
obj("LevelEnd", "Finish", 146 * T, GROUND - 6 * T, 3 * T, 6 * T)
obj("Terrain", "WallRight", 150 * T, 0, T, 30 * T)

level = {
    "compressionlevel": -1, "height": 30, "width": 151, "infinite": False, "orientation": "orthogonal",
    "renderorder": "right-down", "tiledversion": "1.10.2", "version": "1.10", "type": "map",
    "tileheight": T, "tilewidth": T, "nextlayerid": 2, "nextobjectid": next_id[0],
    "properties": [{"name": "pixelsPerUnit", "type": "float", "value": float(T)},
                   {"name": "theme", "type": "string", "value": "forest"}],
    "tilesets": [],
    "layers": [{"id": 1, "name": "Level", "type": "objectgroup", "draworder": "index", "opacity": 1,
                "visible": True, "x": 0, "y": 0, "objects": objects}],
}
out = sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level1.tmj"
with open(out, "w") as f:
    json.dump(level, f, indent=1)
print(out, len(objects), "objects")
