#!/usr/bin/env python3
"""Writes assets/levels/Level10.tmj, the last level of the peaks: down the crypt to the Necro.

The Necro's arena is the one of assets/levels/NecroArena.tmj, centred on world x = 0 with its
floor at world y = -5.7, so the crypt before it lies at negative x. Walking into the arena closes
its gate behind the hero and wakes the Necro; his death wins the level. The .tmj is the source of
truth once written (open it in Tiled); this script keeps the first layout reproducible."""
import json
import sys

T = 32
GROUND = 5.7 * T  # world y -5.7


class Writer:
    def __init__(self):
        self.objects = []

    def obj(self, type_, name, x, y, w=0, h=0, props=None, point=False):
        """x, w, h in units; y in pixels (Tiled's y runs down)."""
        o = {"id": len(self.objects) + 1, "name": name, "type": type_, "x": x * T, "y": y, "width": w * T,
             "height": h * T, "rotation": 0, "visible": True}
        if point:
            o["point"] = True
        if props:
            o["properties"] = props
        self.objects.append(o)
        return o["id"]

    def coins(self, kind, x0, n, y, step=1.2, name=None):
        return [self.obj(kind, f"{name or kind}{i}", x0 + i * step, y, point=True) for i in range(n)]


def prop(name, value, type_="float"):
    return {"name": name, "type": type_, "value": value}


def level10():
    L = Writer()
    obj = L.obj
    obj("Terrain", "WallLeft", -93, GROUND - 24 * T, 1, 32)
    obj("SpawnPoint", "Player", -89, GROUND, point=True)

    # 1. The crypt stair: coins, a skeleton that wakes as the hero passes the door, spikes.
    obj("Terrain", "Stair", -92, GROUND, 30, 8)
    L.coins("CoinSilver", -85, 4, GROUND - 1.5 * T)
    s1 = obj("Skeleton", "Sleeper1", -70, GROUND, point=True)
    s2 = obj("Skeleton", "Sleeper2", -66, GROUND, point=True)
    obj("MonsterZone", "TombDoor", -78, GROUND - 6 * T, 2, 6,
        props=[prop("monster1", s1, "object"), prop("monster2", s2, "object")])
    obj("SpikeTrap", "Spikes1", -74, GROUND, point=True)

    # 2. The well of bones: a spike pit under a slab, a vent of grave gas after it.
    obj("Terrain", "PitFloor", -62, GROUND + 3 * T, 7, 5)
    obj("SpikePit", "Bones", -62, GROUND + 2.4 * T, 7, 0.6, props=[prop("damage", 20, "int")])
    obj("OneWayPlatform", "Slab", -60, GROUND - 2 * T, 3, 0.3)
    L.coins("CoinGolden", -61, 3, GROUND - 3.5 * T, 1.6)
    obj("Terrain", "Hall", -55, GROUND, 43, 8)
    obj("PoisonVent", "Vent1", -50, GROUND, point=True,
        props=[prop("timeInterval", 2.8), prop("duration", 1.2), prop("poisonHeight", 3.0)])
    obj("FireballLauncher", "Brazier1", -46, GROUND, point=True, props=[prop("timeInterval", 2.6)])

    # 3. The Necro's door: his servants hold it; their tribute appears behind it.
    g1 = obj("DemonTree", "Servant1", -36, GROUND, point=True)
    g2 = obj("Skeleton", "Servant2", -31, GROUND, point=True,
             props=[prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
    obj("Barrier", "Door", -27, GROUND - 12 * T, 1, 12, props=[prop("guard1", g1, "object"), prop("guard2", g2, "object")])
    tribute = L.coins("CoinGolden", -25, 3, GROUND - 1.5 * T, name="Tribute")
    obj("Reveal", "Tribute", -26, GROUND - 3 * T, 5, 3,
        props=[prop(f"object{i + 1}", t, "object") for i, t in enumerate(tribute)]
        + [prop("guard1", g1, "object"), prop("guard2", g2, "object")])

    # 4. The last rest: potions.
    obj("HealthPotion", "Potion1", -18, GROUND - 0.8 * T, point=True, props=[prop("amount", 80, "int")])
    obj("EnergyPotion", "Potion2", -15.5, GROUND - 0.8 * T, point=True, props=[prop("amount", 100, "int")])

    # 5. The Necro's arena (as assets/levels/NecroArena.tmj).
    obj("Terrain", "ArenaFloor", -12, GROUND, 24.3, 8)
    gate = obj("Terrain", "ArenaGate", -11.2, GROUND - 7 * T, 0.7, 7)
    obj("Terrain", "ArenaWallRight", 10.8, GROUND - 20 * T, 1.5, 28)
    boss = obj("Necro", "Necro", 3, GROUND - 2 * T, point=True)
    zone = obj("BossZone", "BossZone", -10.2, GROUND - 6 * T, 1.5, 6,
               props=[prop("boss", boss, "object"), prop("block", gate, "object"), prop("bossType", "Necro", "string")])
    obj("ArenaCamera", "ArenaCamera", -10.5, GROUND - 10 * T, 21.3, 10, props=[prop("zone", zone, "object")])
    return L.objects


def main():
    objects = level10()
    data = {
        "compressionlevel": -1, "height": 30, "width": 110, "infinite": False, "orientation": "orthogonal",
        "renderorder": "right-down", "tiledversion": "1.8.2", "version": "1.8", "type": "map",
        "tileheight": T, "tilewidth": T, "nextlayerid": 2, "nextobjectid": len(objects) + 1,
        "properties": [{"name": "pixelsPerUnit", "type": "float", "value": float(T)},
                       {"name": "theme", "type": "string", "value": "crypt"}],
        "tilesets": [],
        "layers": [{"id": 1, "name": "Level", "type": "objectgroup", "draworder": "index", "opacity": 1,
                    "visible": True, "x": 0, "y": 0, "objects": objects}],
    }
    path = sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level10.tmj"
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
    print(path, len(objects), "objects")


if __name__ == "__main__":
    main()
