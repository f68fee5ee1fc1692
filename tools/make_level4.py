#!/usr/bin/env python3
"""Writes assets/levels/Level4.tmj, the fourth forest level: the first demon trees.

The .tmj is the source of truth once written (open it in Tiled); this script keeps the first
layout reproducible."""
import sys

from levelkit import GROUND, T, Level, prop

L = Level()
W0 = 160  # the first layout's width; the thicket was put in at tile 88
W = W0 + 40
L.walls(W)
L.obj("SpawnPoint", "Player", 3 * T, GROUND, point=True)

# 1. The dark wood: coins, a troll up close, a ledge above spikes.
L.ground("Edge", 0, 34)
L.coins("CoinSilver", 6, 4, GROUND - 1.5 * T)
L.enemy("Troll", "Ranger1", 17, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.obj("OneWayPlatform", "Ledge1", 23 * T, GROUND - 3.2 * T, 4 * T, 0.3 * T)
L.coins("CoinGolden", 23.4, 3, GROUND - 4.6 * T)
L.obj("SpikeTrap", "Spikes1", 25 * T, GROUND, point=True)

# 2. A gap over a bouncing pit, then the first demon tree rooted alone in a glade.
L.ground("PitFloor", 34, 39, GROUND + 3 * T, 5 * T)
L.obj("SpikePit", "Pit1", 34 * T, GROUND + 2.4 * T, 5 * T, 0.6 * T, props=[prop("damage", 15, "int")])
L.coins("CoinGolden", 35, 3, GROUND - 3.5 * T)
L.ground("Glade", 39, 80)
L.enemy("DemonTree", "OldTree", 50)
L.coins("CoinSilver", 54, 4, GROUND - 1.5 * T)
L.obj("PoisonVent", "Vent1", 62 * T, GROUND, point=True,
      props=[prop("timeInterval", 3.0), prop("duration", 1.2), prop("poisonHeight", 3.0)])
L.obj("HealthPotion", "Potion1", 68 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])

# 3. A ferry over the black pond.
L.ground("PondBed", 80, 88, GROUND + 1.5 * T, 6 * T)
L.obj("Water", "Pond", 80 * T, GROUND - 0.2 * T, 8 * T, 1.7 * T, props=[prop("damage", 10, "int")])
path = L.obj("", "FerryPath", 81.5 * T, GROUND - 1 * T, polyline=[(0, 0), (5 * T, 0)])
L.obj("MovingPlatform", "Ferry", 80.5 * T, GROUND - 1.3 * T, 3 * T, 0.5 * T,
      props=[prop("path", path, "object"), prop("speed", 2.5), prop("waitTime", 0.6)])
L.coins("Diamond", 84, 1, GROUND - 3 * T)

# 4. The thicket: two demon trees rooted either side of a vent, a troll between them, a ledge
#    with a detour's coins, then a skeleton that comes out when the first tree falls.
L.ground("Thicket", 88, 128)
L.enemy("DemonTree", "Thorn1", 96)
L.obj("PoisonVent", "Vent2", 101 * T, GROUND, point=True,
      props=[prop("timeInterval", 2.6), prop("duration", 1.2), prop("poisonHeight", 3.0)])
L.enemy("Troll", "ThicketTroll", 105, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.obj("OneWayPlatform", "ThicketLedge", 107 * T, GROUND - 3.3 * T, 5 * T, 0.3 * T)
L.coins("CoinGolden", 107.4, 4, GROUND - 4.7 * T)
t2 = L.enemy("DemonTree", "Thorn2", 114)
w1 = L.enemy("Skeleton", "Sapling", 118)
L.obj("Wave", "ThicketWave", 116 * T, GROUND - 6 * T, 4 * T, 6 * T,
      props=[prop("guard1", t2, "object"), prop("monster1", w1, "object")])
L.obj("HealthPotion", "ThicketPotion", 124 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 30, "int")])
L.dx = 40

# 5. The grove: walking in wakes a skeleton pair; two demon trees hold the gate.
L.ground("Grove", 88, W0)
a1 = L.enemy("Skeleton", "Ambush1", 100)
a2 = L.enemy("Skeleton", "Ambush2", 103)
L.obj("MonsterZone", "Ambush", 92 * T, GROUND - 6 * T, 3 * T, 6 * T,
      props=[prop("monster1", a1, "object"), prop("monster2", a2, "object")])
L.obj("HealthPotion", "GrovePotion", 106 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 50, "int")])
g1 = L.enemy("DemonTree", "Guard1", 110)
g2 = L.enemy("DemonTree", "Guard2", 116)
L.obj("Barrier", "Gate", 120 * T, GROUND - 12 * T, 1 * T, 12 * T,
      props=[prop("guard1", g1, "object"), prop("guard2", g2, "object")])
hidden = L.coins("CoinGolden", 123, 4, GROUND - 1.5 * T, name="Treasure")
hidden.append(L.obj("RedDiamond", "TreasureRed", 128 * T, GROUND - 2 * T, point=True))
L.obj("Reveal", "Treasure", 122 * T, GROUND - 3 * T, 8 * T, 3 * T,
      props=[prop(f"object{i + 1}", h, "object") for i, h in enumerate(hidden)]
      + [prop("guard1", g1, "object"), prop("guard2", g2, "object")])

# 6. Stepping stones over spikes, a last troll, the finish.
L.obj("EnergyPotion", "Potion2", 132 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.obj("SpikeTrap", "Spikes2", 137 * T, GROUND, point=True)
L.obj("OneWayPlatform", "Step1", 136 * T, GROUND - 3.3 * T, 3 * T, 0.3 * T)
L.coins("CoinSilver", 136.3, 3, GROUND - 4.7 * T, 0.9)
L.enemy("Troll", "LastWatch", 146, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.coins("CoinSilver", 149, 3, GROUND - 1.5 * T, name="Home")
L.obj("LevelEnd", "Finish", 154 * T, GROUND - 6 * T, 3 * T, 6 * T)

L.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level4.tmj", W)
