#!/usr/bin/env python3
"""Writes assets/levels/Level21.tmj, the last story level, and assets/levels/BuddhaArena.tmj, the
Buddha's arena on its own (the boss review scene starts there).

The .tmj files are the source of truth once written (open them in Tiled); this script keeps the
first layout reproducible. Units: tiles of 32 px. The arena is centred on world x = 0 with its
floor at world y = -5.7: the Buddha's firing height (-3) floats just over the hero's head, its
slam comes down to -5 (its seat just above the floor) from 10 (out of sight above the view)."""
import json
import sys

T = 32
GROUND = 5.7 * T  # world y -5.7


def writer():
    objects = []
    next_id = [1]

    def obj(type_, name, x, y, w=0, h=0, props=None, point=False):
        o = {"id": next_id[0], "name": name, "type": type_, "x": x * T, "y": y, "width": w * T, "height": h * T,
             "rotation": 0, "visible": True}
        if point:
            o["point"] = True
        if props:
            o["properties"] = props
        objects.append(o)
        next_id[0] += 1
        return o["id"]

    return objects, next_id, obj


def prop(name, value, type_="float"):
    return {"name": name, "type": type_, "value": value}


def arena(obj, entrance_x):
    """The closed floor from entrance_x to +16.5 with the Buddha hovering over its middle. The orc
    it calls down lands in the middle and roams 15 units either side: the walls stand beyond."""
    obj("Terrain", "ArenaFloor", entrance_x, GROUND, 18 - entrance_x, 8)
    gate = obj("Terrain", "ArenaGate", -16.9, GROUND - 7 * T, 0.7, 7)
    obj("Terrain", "ArenaWallRight", 16.5, GROUND - 24 * T, 1.5, 32)
    boss = obj("Buddha", "Buddha", 0, -1 * T, point=True)  # its seat at world y 1
    zone = obj("BossZone", "BossZone", -16, GROUND - 6 * T, 1.5, 6,
               props=[prop("boss", boss, "object"), prop("block", gate, "object"),
                      prop("bossType", "Buddha", "string")])
    obj("ArenaCamera", "ArenaCamera", -16.2, GROUND - 10 * T, 32.7, 10, props=[prop("zone", zone, "object")])


def level(objects, next_id, width, theme):
    return {
        "compressionlevel": -1, "height": 30, "width": width, "infinite": False, "orientation": "orthogonal",
        "renderorder": "right-down", "tiledversion": "1.8.2", "version": "1.8", "type": "map",
        "tileheight": T, "tilewidth": T, "nextlayerid": 2, "nextobjectid": next_id[0],
        "properties": [{"name": "pixelsPerUnit", "type": "float", "value": float(T)},
                       {"name": "theme", "type": "string", "value": theme}],
        "tilesets": [],
        "layers": [{"id": 1, "name": "Level", "type": "objectgroup", "draworder": "index", "opacity": 1,
                    "visible": True, "x": 0, "y": 0, "objects": objects}],
    }


def level21(theme):
    objects, next_id, obj = writer()

    def coins(kind, x0, n, y, step=1.2):
        for i in range(n):
            obj(kind, f"{kind}{i}", x0 + i * step, y, point=True)

    # 1. The approach: a short climb through the cinders.
    obj("Terrain", "WallLeft", -59, GROUND - 24 * T, 1, 32)
    obj("SpawnPoint", "Player", -55, GROUND, point=True)
    obj("Terrain", "Approach", -58, GROUND, 20, 8)
    coins("CoinSilver", -52, 5, GROUND - 1.5 * T)
    obj("SpikeTrap", "Spikes1", -44, GROUND, point=True)

    # 2. A burning pit to jump, then a ledge under a fireball launcher.
    obj("Terrain", "PitFloor", -38, GROUND + 3 * T, 5, 5)
    obj("SpikePit", "Pit1", -38, GROUND + 2.4 * T, 5, 0.6, props=[prop("damage", 20, "int")])
    coins("CoinGolden", -37, 3, GROUND - 3.5 * T)
    obj("Terrain", "Ledge", -33, GROUND, 15, 8)
    obj("FireballLauncher", "Launcher1", -27, GROUND, point=True, props=[prop("timeInterval", 2.4)])
    coins("CoinSilver", -24, 4, GROUND - 1.5 * T)

    # 3. The last rest before the Buddha: potions.
    obj("HealthPotion", "Potion1", -22, GROUND - 0.8 * T, point=True, props=[prop("amount", 80, "int")])
    obj("EnergyPotion", "Potion2", -20, GROUND - 0.8 * T, point=True, props=[prop("amount", 80, "int")])

    # 4. The Buddha's arena.
    arena(obj, -18)
    return level(objects, next_id, 80, theme)


def buddha_arena(theme):
    objects, next_id, obj = writer()
    obj("Terrain", "WallLeft", -18.5, GROUND - 24 * T, 1, 32)
    obj("SpawnPoint", "Player", -15.3, GROUND, point=True)
    arena(obj, -18)
    return level(objects, next_id, 38, theme)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "assets/levels"
    theme = sys.argv[2] if len(sys.argv) > 2 else "volcano"
    for name, data in (("Level21", level21(theme)), ("BuddhaArena", buddha_arena(theme))):
        path = f"{out}/{name}.tmj"
        with open(path, "w") as f:
            json.dump(data, f, indent=1)
        print(path, len(data["layers"][0]["objects"]), "objects")


if __name__ == "__main__":
    main()
