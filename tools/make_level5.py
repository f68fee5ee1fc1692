#!/usr/bin/env python3
"""Writes assets/levels/Level5.tmj, the fifth forest level: the first demon birds.

The .tmj is the source of truth once written (open it in Tiled); this script keeps the first
layout reproducible."""
import sys

from levelkit import GROUND, T, Level, prop

L = Level()
W0 = 170  # the first layout's width; the cliffs were put in at tile 89
W = W0 + 40
L.walls(W)
L.obj("SpawnPoint", "Player", 3 * T, GROUND, point=True)
BIRD = [prop("distanceTop", 0.5), prop("distanceBot", 0.5), prop("distanceLeft", 2.0), prop("distanceRight", 2.0)]

# 1. The ridge path: coins, a skeleton, a first bird hovering low over the path.
L.ground("Path", 0, 36)
L.coins("CoinSilver", 6, 4, GROUND - 1.5 * T)
L.enemy("Skeleton", "Patrol1", 15, [prop("distanceLeft", 3.0), prop("distanceRight", 3.0)])
L.enemy("DemonBird", "Bird1", 26, BIRD, y=GROUND - 2.2 * T)
L.obj("SpikeTrap", "Spikes1", 32 * T, GROUND, point=True)
L.obj("HealthPotion", "Potion0", 28 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 50, "int")])

# 2. A hill with a demon tree on top, coins down its far side.
L.obj("Terrain", "SlopeUp", 36 * T, GROUND, 0, 0, polygon=[(0, 0), (8 * T, -3 * T), (8 * T, 8 * T), (0, 8 * T)])
L.ground("HillTop", 44, 56, GROUND - 3 * T, 11 * T)
L.enemy("DemonTree", "HillTree", 51, y=GROUND - 3 * T)
L.obj("Terrain", "SlopeDown", 56 * T, GROUND - 3 * T, 0, 0,
      polygon=[(0, 0), (6 * T, 3 * T), (6 * T, 11 * T), (0, 11 * T)])
L.coins("CoinGolden", 57, 4, GROUND - 3 * T, 1.3)
L.ground("Vale", 62, 84)
L.obj("HealthPotion", "Potion1", 66 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.obj("PoisonVent", "Vent1", 72 * T, GROUND, point=True,
      props=[prop("timeInterval", 3.0), prop("duration", 1.2), prop("poisonHeight", 3.0)])
L.enemy("Troll", "ValeTroll", 79, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])

# 3. A gap over a bouncing pit with golden coins above.
L.ground("PitFloor", 84, 89, GROUND + 3 * T, 5 * T)
L.obj("SpikePit", "Pit1", 84 * T, GROUND + 2.4 * T, 5 * T, 0.6 * T, props=[prop("damage", 15, "int")])
L.coins("CoinGolden", 85, 3, GROUND - 3.5 * T)

# 4. The cliffs: a bird over the path, a second bouncing pit with a plank, a bird over the far
#    ledges, then a knight that comes out on the ledges when the hero has passed its edge.
L.ground("Cliffs", 89, 100)
L.enemy("DemonBird", "Cliff1", 95, BIRD, y=GROUND - 2.2 * T)
L.coins("CoinSilver", 91, 4, GROUND - 1.5 * T)
L.ground("PitFloor2", 100, 106, GROUND + 3 * T, 5 * T)
L.obj("SpikePit", "Pit2", 100 * T, GROUND + 2.4 * T, 6 * T, 0.6 * T, props=[prop("damage", 15, "int")])
L.obj("OneWayPlatform", "Plank", 101.8 * T, GROUND - 2 * T, 2.4 * T, 0.3 * T)
L.coins("CoinGolden", 102.3, 2, GROUND - 3.2 * T)
L.ground("Ledges", 106, 129)
L.enemy("DemonBird", "Cliff2", 111, BIRD, y=GROUND - 2.2 * T)
L.coins("CoinSilver", 109, 4, GROUND - 1.5 * T)
c1 = L.enemy("SkeletonKnight", "CliffKnight", 121, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.obj("MonsterZone", "CliffAmbush", 116 * T, GROUND - 6 * T, 2 * T, 6 * T,
      props=[prop("monster1", c1, "object")])
L.obj("HealthPotion", "CliffPotion", 127 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.dx = 40

# 5. The roost: two birds hold the first gate; behind it a skeleton knight waits for the troll and the
#    skeleton that guard it, and that knight holds the second gate.
L.ground("Roost", 89, W0)
L.obj("HealthPotion", "RoostPotion", 93 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 50, "int")])
b1 = L.enemy("DemonBird", "Roost1", 98, BIRD, y=GROUND - 2.2 * T)
b2 = L.enemy("DemonBird", "Roost2", 103, BIRD, y=GROUND - 2.2 * T)
L.obj("Barrier", "Gate1", 107 * T, GROUND - 12 * T, 1 * T, 12 * T,
      props=[prop("guard1", b1, "object"), prop("guard2", b2, "object")])
L.obj("HealthPotion", "Potion3", 110 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
t1 = L.enemy("Troll", "Keeper1", 114, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
b3 = L.enemy("Skeleton", "Keeper2", 119, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
s1 = L.enemy("SkeletonKnight", "Sally1", 124, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.obj("Wave", "Sally", 122 * T, GROUND - 6 * T, 8 * T, 6 * T,
      props=[prop("guard1", t1, "object"), prop("guard2", b3, "object"),
             prop("monster1", s1, "object")])
L.obj("Barrier", "Gate2", 131 * T, GROUND - 12 * T, 1 * T, 12 * T,
      props=[prop("guard1", s1, "object")])
hidden = L.coins("CoinGolden", 134, 4, GROUND - 1.5 * T, name="Treasure")
hidden.append(L.obj("RedDiamond", "TreasureRed", 139 * T, GROUND - 2 * T, point=True))
L.obj("Reveal", "Treasure", 133 * T, GROUND - 3 * T, 8 * T, 3 * T,
      props=[prop(f"object{i + 1}", h, "object") for i, h in enumerate(hidden)]
      + [prop("guard1", s1, "object")])

# 6. Spikes under stepping stones, then the finish.
L.obj("EnergyPotion", "Potion2", 121 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.obj("SpikeTrap", "Spikes2", 148 * T, GROUND, point=True)
L.obj("SpikeTrap", "Spikes3", 152 * T, GROUND, point=True)
L.obj("OneWayPlatform", "Step1", 147 * T, GROUND - 3.3 * T, 3 * T, 0.3 * T)
L.obj("OneWayPlatform", "Step2", 151 * T, GROUND - 4.6 * T, 3 * T, 0.3 * T)
L.coins("CoinSilver", 151.5, 3, GROUND - 6 * T, 0.9)
L.coins("CoinSilver", 157, 4, GROUND - 1.5 * T, name="Home")
L.obj("LevelEnd", "Finish", 164 * T, GROUND - 6 * T, 3 * T, 6 * T)

L.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level5.tmj", W)
