#!/usr/bin/env python3
"""Writes assets/levels/Level6.tmj, the first boss level, and assets/levels/TaurusArena.tmj, its
arena on its own (the boss review scene starts there).

The .tmj files are the source of truth once written (open them in Tiled); this script keeps the
first layout reproducible. Units: tiles of 32 px. The Taurus's arena is centred on world x = 0 and
its floor lies at world y = -5.7 (the boss's hips land at -3.3), which puts the ordinary stretch
before it at negative x."""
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
    """The closed floor from entrance_x to +10.5 with the boss waiting above it."""
    obj("Terrain", "ArenaFloor", entrance_x, GROUND, 12.3 - entrance_x, 8)
    gate = obj("Terrain", "ArenaGate", -11.2, GROUND - 7 * T, 0.7, 7)
    obj("Terrain", "ArenaWallRight", 10.8, GROUND - 20 * T, 1.5, 28)
    boss = obj("Taurus", "Taurus", 1, -9 * T, point=True)
    zone = obj("BossZone", "BossZone", -10.2, GROUND - 6 * T, 1.5, 6,
               props=[prop("boss", boss, "object"), prop("block", gate, "object"),
                      prop("bossType", "Taurus", "string")])
    obj("ArenaCamera", "ArenaCamera", -10.5, GROUND - 10 * T, 21.3, 10, props=[prop("zone", zone, "object")])


def level(objects, next_id, width):
    return {
        "compressionlevel": -1, "height": 30, "width": width, "infinite": False, "orientation": "orthogonal",
        "renderorder": "right-down", "tiledversion": "1.10.2", "version": "1.10", "type": "map",
        "tileheight": T, "tilewidth": T, "nextlayerid": 2, "nextobjectid": next_id[0],
        "properties": [{"name": "pixelsPerUnit", "type": "float", "value": float(T)},
                       {"name": "theme", "type": "string", "value": "forest"}],
        "tilesets": [],
        "layers": [{"id": 1, "name": "Level", "type": "objectgroup", "draworder": "index", "opacity": 1,
                    "visible": True, "x": 0, "y": 0, "objects": objects}],
    }


def level6():
    objects, next_id, obj = writer()

    def coins(kind, x0, n, y, step=1.2):
        for i in range(n):
            obj(kind, f"{kind}{i}", x0 + i * step, y, point=True)

    # 1. The approach: a short run with pots, a spike trap and coins.
    obj("Terrain", "WallLeft", -87, GROUND - 24 * T, 1, 32)
    obj("SpawnPoint", "Player", -83, GROUND, point=True)
    obj("Terrain", "Approach", -86, GROUND, 24, 8)
    coins("CoinSilver", -79, 5, GROUND - 1.5 * T)
    obj("Chum", "Pot1", -72, GROUND, point=True, props=[prop("maxHP", 20, "int")])
    obj("SpikeTrap", "Spikes1", -66, GROUND, point=True)

    # 2. A pit to jump, then a ledge under a fireball launcher.
    obj("Terrain", "PitFloor", -62, GROUND + 3 * T, 5, 5)
    obj("SpikePit", "Pit1", -62, GROUND + 2.4 * T, 5, 0.6, props=[prop("damage", 20, "int")])
    coins("CoinGolden", -61, 3, GROUND - 3.5 * T)
    obj("Terrain", "Ledge", -57, GROUND, 19, 8)
    obj("FireballLauncher", "Launcher1", -50, GROUND, point=True, props=[prop("timeInterval", 2.2)])
    obj("OneWayPlatform", "Step1", -47, GROUND - 3.2 * T, 4, 0.3)
    coins("CoinSilver", -46.5, 3, GROUND - 4.6 * T)

    # 3. A guarded gate: two pots hold it shut.
    obj("Terrain", "Yard", -38, GROUND, 26, 8)
    g1 = obj("Chum", "Guard1", -34, GROUND, point=True, props=[prop("maxHP", 30, "int")])
    g2 = obj("Chum", "Guard2", -31, GROUND, point=True, props=[prop("maxHP", 30, "int")])
    obj("Barrier", "Gate", -28, GROUND - 5 * T, 1, 5, props=[prop("guard1", g1, "object"), prop("guard2", g2, "object")])
    obj("PoisonVent", "Vent1", -24, GROUND, point=True,
        props=[prop("timeInterval", 3.0), prop("duration", 1.2), prop("poisonHeight", 3.0)])
    coins("CoinGolden", -21, 3, GROUND - 1.5 * T)

    # 4. The last rest before the boss: potions.
    obj("HealthPotion", "Potion1", -17, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
    obj("EnergyPotion", "Potion2", -15, GROUND - 0.8 * T, point=True, props=[prop("amount", 80, "int")])

    # 5. The Taurus's arena.
    arena(obj, -12)
    return level(objects, next_id, 100)


def taurus_arena():
    objects, next_id, obj = writer()
    obj("Terrain", "WallLeft", -13, GROUND - 24 * T, 1, 32)
    obj("SpawnPoint", "Player", -9.5, GROUND, point=True)
    arena(obj, -12)
    return level(objects, next_id, 24)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "assets/levels"
    for name, data in (("Level6", level6()), ("TaurusArena", taurus_arena())):
        path = f"{out}/{name}.tmj"
        with open(path, "w") as f:
            json.dump(data, f, indent=1)
        print(path, len(data["layers"][0]["objects"]), "objects")


if __name__ == "__main__":
    main()
