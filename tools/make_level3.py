#!/usr/bin/env python3
"""Writes assets/levels/Level3.tmj, the third forest level: the first spear trolls.

The .tmj is the source of truth once written (open it in Tiled); this script keeps the first
layout reproducible."""
import sys

from levelkit import GROUND, T, Level, prop

L = Level()
W0 = 150  # the first layout's width; the troll bridge was put in at tile 80
W = W0 + 50
L.walls(W)
L.obj("SpawnPoint", "Player", 3 * T, GROUND, point=True)

# 1. Familiar ground: coins, a skeleton, a ledge with a reward.
L.ground("Trailhead", 0, 36)
L.coins("CoinSilver", 6, 4, GROUND - 1.5 * T)
L.enemy("Skeleton", "Patrol1", 18, [prop("distanceLeft", 3.0), prop("distanceRight", 3.0)])
L.obj("OneWayPlatform", "Ledge1", 24 * T, GROUND - 3 * T, 5 * T, 0.3 * T)
L.coins("CoinGolden", 24.5, 4, GROUND - 4.5 * T)
L.obj("SpikeTrap", "Spikes1", 32 * T, GROUND, point=True)

# 2. A hill: the first troll waits on its top and throws from there.
L.obj("Terrain", "SlopeUp", 36 * T, GROUND, 0, 0, polygon=[(0, 0), (8 * T, -3 * T), (8 * T, 8 * T), (0, 8 * T)])
L.ground("HillTop", 44, 56, GROUND - 3 * T, 11 * T)
L.enemy("Troll", "HillTroll", 51, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)], y=GROUND - 3 * T)
L.coins("CoinSilver", 45, 4, GROUND - 4.5 * T)
L.obj("Terrain", "SlopeDown", 56 * T, GROUND - 3 * T, 0, 0,
      polygon=[(0, 0), (6 * T, 3 * T), (6 * T, 11 * T), (0, 11 * T)])
L.ground("Hollow", 62, 72)
L.obj("HealthPotion", "Potion1", 66 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 50, "int")])

# 3. A pond crossed on a ferry, a diamond over the water.
L.ground("PondBed", 72, 80, GROUND + 1.5 * T, 6 * T)
L.obj("Water", "Pond", 72 * T, GROUND - 0.2 * T, 8 * T, 1.7 * T, props=[prop("damage", 10, "int")])
path = L.obj("", "FerryPath", 73.5 * T, GROUND - 1 * T, polyline=[(0, 0), (5 * T, 0)])
L.obj("MovingPlatform", "Ferry", 72.5 * T, GROUND - 1.3 * T, 3 * T, 0.5 * T,
      props=[prop("path", path, "object"), prop("speed", 2.5), prop("waitTime", 0.6)])
L.coins("Diamond", 76, 1, GROUND - 3 * T)

# 4. The troll bridge: a skeleton on the bank, spikes before a rock a troll throws from, and a
#    ford where walking in wakes a troll and a skeleton together, a last skeleton in the shallows.
L.ground("Riverbank", 80, 92)
L.enemy("Skeleton", "Bank1", 86, [prop("distanceLeft", 3.0), prop("distanceRight", 2.0)])
L.obj("SpikeTrap", "BankSpikes", 90 * T, GROUND, point=True)
L.ground("Rock", 92, 101, GROUND - 2 * T, 10 * T)
L.enemy("Troll", "RockTroll", 98, [prop("distanceLeft", 2.0), prop("distanceRight", 1.5)], y=GROUND - 2 * T)
L.coins("CoinSilver", 93, 4, GROUND - 3.5 * T)
L.ground("Ford", 101, 120)
f1 = L.enemy("Troll", "FordTroll", 112, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
f2 = L.enemy("Skeleton", "FordSkeleton", 115)
L.obj("MonsterZone", "FordAmbush", 105 * T, GROUND - 6 * T, 2 * T, 6 * T,
      props=[prop("monster1", f1, "object"), prop("monster2", f2, "object")])
L.obj("OneWayPlatform", "FordLedge", 106 * T, GROUND - 3.4 * T, 4 * T, 0.3 * T)
L.coins("CoinGolden", 106.4, 3, GROUND - 4.8 * T)
L.obj("HealthPotion", "FordPotion", 118 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 30, "int")])
L.ground("Shallows", 120, 130)
L.enemy("Skeleton", "Shallow1", 125, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.obj("OneWayPlatform", "ShallowLedge", 121 * T, GROUND - 3.2 * T, 3 * T, 0.3 * T)
L.coins("CoinSilver", 121.3, 3, GROUND - 4.6 * T, 0.9)
L.dx = 50

# 5. The troll camp: two trolls stand watch; when both fall, two skeletons come out, and those
#    two hold the gate shut.
L.ground("Camp", 80, W0)
L.obj("HealthPotion", "CampPotion", 83 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 50, "int")])
t1 = L.enemy("Troll", "Watch1", 90, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
t2 = L.enemy("Troll", "Watch2", 96, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
s1 = L.enemy("Skeleton", "Sally1", 101, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
s2 = L.enemy("Skeleton", "Sally2", 104, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.obj("Wave", "Sally", 99 * T, GROUND - 6 * T, 8 * T, 6 * T,
      props=[prop("guard1", t1, "object"), prop("guard2", t2, "object"),
             prop("monster1", s1, "object"), prop("monster2", s2, "object")])
L.obj("Barrier", "Gate", 108 * T, GROUND - 12 * T, 1 * T, 12 * T,
      props=[prop("guard1", s1, "object"), prop("guard2", s2, "object")])
hidden = L.coins("CoinGolden", 111, 4, GROUND - 1.5 * T, name="Treasure")
hidden.append(L.obj("RedDiamond", "TreasureRed", 116 * T, GROUND - 2 * T, point=True))
L.obj("Reveal", "Treasure", 110 * T, GROUND - 3 * T, 8 * T, 3 * T,
      props=[prop(f"object{i + 1}", h, "object") for i, h in enumerate(hidden)]
      + [prop("guard1", s1, "object"), prop("guard2", s2, "object")])

# 6. Stepping stones over spikes to the finish.
L.obj("EnergyPotion", "Potion2", 120 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.obj("SpikeTrap", "Spikes2", 126 * T, GROUND, point=True)
L.obj("SpikeTrap", "Spikes3", 130 * T, GROUND, point=True)
L.obj("OneWayPlatform", "Step1", 125 * T, GROUND - 3.3 * T, 3 * T, 0.3 * T)
L.obj("OneWayPlatform", "Step2", 129 * T, GROUND - 4.6 * T, 3 * T, 0.3 * T)
L.coins("CoinSilver", 129.5, 3, GROUND - 6 * T, 0.9)
L.coins("CoinSilver", 135, 4, GROUND - 1.5 * T, name="Home")
L.obj("LevelEnd", "Finish", 144 * T, GROUND - 6 * T, 3 * T, 6 * T)

L.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level3.tmj", W)
