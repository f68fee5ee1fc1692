#!/usr/bin/env python3
"""Writes assets/levels/Level8.tmj, the second level of the snow peaks: up the ice cliffs.

New here: rope ladders (hold jump to climb). Demon birds circle the ridge; a troll and a skeleton
hold the gate down to the finish. The .tmj is the source of truth once written (open it in
Tiled); this script keeps the first layout reproducible."""
import sys

from levelkit import GROUND, T, Level, prop

L = Level()
W0 = 150  # the first layout's width; the icefall was put in at tile 117
W = W0 + 30
L.walls(W)
L.obj("SpawnPoint", "Player", 3 * T, GROUND, point=True)
RIDGE = GROUND - 7 * T   # the first cliff's top, 7 units up: too high to jump
SUMMIT = RIDGE - 5 * T   # the second shelf


def floe(name, x0, x1, width=3, speed=2.2, wait=0.6, y=GROUND):
    """An ice floe riding back and forth across a chasm from x0 to x1 (left edges, tiles)."""
    path = L.obj("", name + "Path", (x0 + width / 2) * T, y)
    L.objects[-1]["polyline"] = [{"x": 0, "y": 0}, {"x": (x1 - x0) * T, "y": 0}]
    L.obj("MovingPlatform", name, x0 * T, y, width * T, 0.5 * T,
          props=[prop("path", path, "object"), prop("speed", speed), prop("waitTime", wait)])


def ladder(name, x, top, bottom):
    """A rope ladder 1.5 units wide from `bottom` up to half a unit above `top` (pixels)."""
    L.obj("Ladder", name, x * T, top - 0.5 * T, 1.5 * T, bottom - top + 0.5 * T,
          props=[prop("topHeight", 0.5), prop("bottomHeight", 0.5)])


# 1. The foot of the cliffs: spikes in the snow, a skeleton, coins leading to the first ladder.
L.ground("Foot", 0, 34)
L.coins("CoinSilver", 6, 4, GROUND - 1.5 * T)
L.obj("SpikeTrap", "Spikes1", 12 * T, GROUND, point=True)
L.enemy("Skeleton", "Foot1", 22, [prop("distanceLeft", 3.0), prop("distanceRight", 3.0)])
L.coins("CoinSilver", 27, 3, GROUND - 1.5 * T)

# 2. The first ladder up the ice wall; coins up the rope.
L.obj("Terrain", "Cliff", 34 * T, RIDGE, 36 * T, GROUND - RIDGE + 8 * T)
ladder("Ladder1", 32.4, RIDGE, GROUND)
L.coins("CoinSilver", 33.1, 3, GROUND - 2.5 * T, 0.01)
L.obj("CoinSilver", "LadderCoinTop", 33.1 * T, RIDGE - 1.5 * T, point=True)

# 3. The ridge: demon birds circle over it; a second ladder leads to a shelf with a diamond.
L.coins("CoinSilver", 37, 4, RIDGE - 1.5 * T)
L.enemy("DemonBird", "Bird1", 44, [prop("distanceLeft", 3.0), prop("distanceRight", 3.0)], y=RIDGE - 3 * T)
L.obj("Terrain", "Shelf", 54 * T, SUMMIT, 6 * T, 1 * T)
ladder("Ladder2", 52.4, SUMMIT, RIDGE)
L.obj("Diamond", "ShelfDiamond", 57 * T, SUMMIT - 1.2 * T, point=True)
L.coins("CoinGolden", 55, 3, SUMMIT - 2.5 * T, 1.5)
b2 = L.enemy("DemonBird", "Bird2", 63, [prop("distanceLeft", 3.0), prop("distanceRight", 2.0)], y=RIDGE - 3 * T)
t1 = L.enemy("Troll", "RidgeTroll", 66, y=RIDGE)
L.obj("MonsterZone", "RidgeAmbush", 58 * T, RIDGE - 6 * T, 2 * T, 6 * T,
      props=[prop("monster1", b2, "object"), prop("monster2", t1, "object")])
L.obj("HealthPotion", "Potion1", 68 * T, RIDGE - 0.8 * T, point=True, props=[prop("amount", 40, "int")])

# 4. The drop: down off the ridge over an icicle pit on one-way ice shelves.
L.ground("Hollow", 70, 76)
L.ground("PitFloor", 76, 84, GROUND + 3 * T, 5 * T)
L.obj("SpikePit", "Icicles", 76 * T, GROUND + 2.4 * T, 8 * T, 0.6 * T, props=[prop("damage", 20, "int")])
L.obj("OneWayPlatform", "Shelf1", 78.5 * T, GROUND - 2 * T, 3 * T, 0.3 * T)
L.coins("CoinGolden", 77, 4, GROUND - 3.5 * T, 1.6)

# 5. The gate: a troll and a skeleton hold it; behind it their hoard, a bird, and the finish.
L.ground("GateYard", 84, 117)
g1 = L.enemy("Troll", "Guard1", 94, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
g2 = L.enemy("Skeleton", "Guard2", 99, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
g3 = L.enemy("DemonBird", "Guard3", 97, [prop("distanceLeft", 3.0), prop("distanceRight", 3.0)], y=GROUND - 3 * T)
L.obj("Barrier", "Gate", 104 * T, GROUND - 12 * T, 1 * T, 12 * T,
      props=[prop("guard1", g1, "object"), prop("guard2", g2, "object"), prop("guard3", g3, "object")])
hoard = L.coins("CoinGolden", 108, 4, GROUND - 1.5 * T, name="Hoard")
hoard.append(L.obj("RedDiamond", "HoardDiamond", 113 * T, GROUND - 2 * T, point=True))
L.obj("Reveal", "Hoard", 107 * T, GROUND - 3 * T, 8 * T, 3 * T,
      props=[prop(f"object{i + 1}", h, "object") for i, h in enumerate(hoard)]
      + [prop("guard1", g1, "object"), prop("guard2", g2, "object"), prop("guard3", g3, "object")])

# 6. The icefall: a troll and a skeleton on the ice, a floe over a crevasse, and on its far brink a
#    troll and a skeleton that wake as the hero lands.
L.ground("Icefall", 117, 130)
L.obj("HealthPotion", "IcefallPotion", 118 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 50, "int")])
L.enemy("Troll", "IceTroll", 123, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.enemy("Skeleton", "IceSkeleton", 127, [prop("distanceLeft", 1.5), prop("distanceRight", 1.5)])
floe("Floe1", 130, 134, speed=2.2, wait=0.6)
L.coins("CoinGolden", 131.5, 3, GROUND - 2.5 * T, 1.5)
L.ground("Brink", 137, 147)
k1 = L.enemy("Troll", "BrinkTroll", 143, [prop("distanceLeft", 1.5), prop("distanceRight", 1.5)])
k2 = L.enemy("Skeleton", "BrinkSkeleton", 145, [prop("distanceLeft", 1.5), prop("distanceRight", 1.0)])
L.obj("MonsterZone", "BrinkAmbush", 138 * T, GROUND - 6 * T, 2 * T, 6 * T,
      props=[prop("monster1", k1, "object"), prop("monster2", k2, "object")])
L.obj("HealthPotion", "BrinkPotion", 139 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.dx = 30

# 7. The way down to the finish.
L.ground("WayDown", 117, W0)
L.obj("SpikeTrap", "Spikes2", 120 * T, GROUND, point=True)
L.obj("EnergyPotion", "Potion2", 125 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.coins("CoinSilver", 129, 5, GROUND - 1.5 * T)
L.obj("LevelEnd", "Finish", 144 * T, GROUND - 6 * T, 3 * T, 6 * T)

L.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level8.tmj", W, theme="peaks")
