#!/usr/bin/env python3
"""Writes assets/levels/Level7.tmj, the first level of the snow peaks: ice floes over chasms.

New here: moving platforms over open chasms (a fall is death). Trolls guard the pass.
The .tmj is the source of truth once written (open it in Tiled); this script keeps the first
layout reproducible."""
import sys

from levelkit import GROUND, T, Level, prop

L = Level()
W0 = 150  # the first layout's width; the ice shelf was put in at tile 80
W = W0 + 40
L.walls(W)
L.obj("SpawnPoint", "Player", 3 * T, GROUND, point=True)


def floe(name, x0, x1, width=4, speed=2.2, wait=0.7, y=GROUND):
    """An ice floe riding back and forth across a chasm from x0 to x1 (left edges, tiles)."""
    path = L.obj("", name + "Path", (x0 + width / 2) * T, y)
    L.objects[-1]["polyline"] = [{"x": 0, "y": 0}, {"x": (x1 - x0) * T, "y": 0}]
    L.obj("MovingPlatform", name, x0 * T, y, width * T, 0.5 * T,
          props=[prop("path", path, "object"), prop("speed", speed), prop("waitTime", wait)])


# 1. The trailhead: coins up onto an icy ledge, spikes in the snow, a skeleton on watch.
L.ground("Trailhead", 0, 30)
L.coins("CoinSilver", 6, 4, GROUND - 1.5 * T)
L.obj("SpikeTrap", "Spikes1", 12 * T, GROUND, point=True)
L.obj("OneWayPlatform", "Ledge1", 15 * T, GROUND - 3 * T, 5 * T, 0.3 * T)
L.coins("CoinSilver", 15.5, 4, GROUND - 4.5 * T)
L.enemy("Skeleton", "Watch1", 24, [prop("distanceLeft", 3.0), prop("distanceRight", 2.0)])

# 2. The first chasm: one floe carries the hero over; golden coins hang above its way.
floe("Floe1", 30, 40)
L.coins("CoinGolden", 32, 5, GROUND - 2.5 * T, 1.6)

# 3. The troll camp: walking in wakes a troll and a skeleton; a potion after the fight.
L.ground("Camp", 44, 80)
t1 = L.enemy("Troll", "CampTroll", 62)
s1 = L.enemy("Skeleton", "CampSkeleton", 66)
L.obj("MonsterZone", "Ambush", 52 * T, GROUND - 6 * T, 3 * T, 6 * T,
      props=[prop("monster1", t1, "object"), prop("monster2", s1, "object")])
L.coins("CoinSilver", 46, 4, GROUND - 1.5 * T)
L.obj("HealthPotion", "Potion1", 71 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 40, "int")])
L.obj("SpikeTrap", "Spikes2", 75 * T, GROUND, point=True)

# 4. The ice shelf: a troll and a skeleton knight on the open snow, a floe over a chasm, and on the far
#    ledge a troll and a skeleton that wake as the hero lands.
L.ground("Shelf", 80, 100)
L.enemy("Troll", "ShelfTroll", 88, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.enemy("SkeletonKnight", "ShelfKnight", 93, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.obj("OneWayPlatform", "ShelfLedge", 84 * T, GROUND - 3.2 * T, 4 * T, 0.3 * T)
L.coins("CoinGolden", 84.4, 3, GROUND - 4.6 * T)
L.obj("HealthPotion", "ShelfPotion", 97 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 40, "int")])
floe("Floe4", 100, 105, width=3, speed=2.3, wait=0.6)
L.coins("CoinSilver", 102, 4, GROUND - 2.5 * T, 1.5)
L.ground("FarLedge", 108, 120)
l1 = L.enemy("Troll", "LedgeTroll", 115, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
l2 = L.enemy("Skeleton", "LedgeSkeleton", 118, [prop("distanceLeft", 1.5), prop("distanceRight", 1.5)])
L.obj("MonsterZone", "LedgeAmbush", 110 * T, GROUND - 6 * T, 2 * T, 6 * T,
      props=[prop("monster1", l1, "object"), prop("monster2", l2, "object")])
L.obj("HealthPotion", "LedgePotion", 109 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.dx = 40

# 5. The broken bridge: two floes with an ice pillar between them; a diamond over the pillar.
floe("Floe2", 80, 84, width=3, speed=2.0, wait=0.5)
L.obj("Terrain", "Pillar", 87 * T, GROUND, 2 * T, 8 * T)
floe("Floe3", 89, 94, width=3, speed=2.4, wait=0.5)
L.obj("Diamond", "PillarDiamond", 88 * T, GROUND - 3 * T, point=True)

# 6. The pass gate: two trolls hold it shut; their hoard appears on a ledge behind it.
L.ground("Pass", 97, W0)
g1 = L.enemy("Troll", "Guard1", 104, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
g2 = L.enemy("Skeleton", "Guard2", 108, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.obj("Barrier", "Gate", 112 * T, GROUND - 12 * T, 1 * T, 12 * T,
      props=[prop("guard1", g1, "object"), prop("guard2", g2, "object")])
hoard = [L.obj("OneWayPlatform", "HoardLedge", 116 * T, GROUND - 3 * T, 5 * T, 0.3 * T)]
hoard += L.coins("CoinGolden", 116.5, 4, GROUND - 4.5 * T, name="Hoard")
L.obj("Reveal", "Hoard", 115 * T, GROUND - 6 * T, 7 * T, 6 * T,
      props=[prop(f"object{i + 1}", h, "object") for i, h in enumerate(hoard)]
      + [prop("guard1", g1, "object"), prop("guard2", g2, "object")])

# 7. The frozen pond: cold water throws the hero back out; then the way down to the finish.
L.ground("PondBed", 124, 130, GROUND + 1.5 * T, 6 * T)
L.obj("Water", "Pond", 124 * T, GROUND - 0.2 * T, 6 * T, 1.7 * T, props=[prop("damage", 10, "int")])
L.obj("EnergyPotion", "Potion2", 133 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.coins("CoinSilver", 135, 5, GROUND - 1.5 * T)
L.obj("LevelEnd", "Finish", 144 * T, GROUND - 6 * T, 3 * T, 6 * T)

L.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level7.tmj", W, theme="peaks")
