#!/usr/bin/env python3
"""Writes assets/levels/Level2.tmj, the second forest level: the first skeletons.

The .tmj is the source of truth once written (open it in Tiled); this script keeps the first
layout reproducible."""
import sys

from levelkit import GROUND, T, Level, prop

L = Level()
W0 = 128  # the first layout's width; the deadfall stretch was put in at tile 78
W = W0 + 44
L.walls(W)
L.obj("SpawnPoint", "Player", 3 * T, GROUND, point=True)

# 1. The edge of the wood: coins lead up a ledge, a pot to break, a lone skeleton on patrol.
L.ground("Glade", 0, 32)
L.coins("CoinSilver", 6, 4, GROUND - 1.5 * T)
L.enemy("Chum", "Pot1", 12, [prop("maxHP", 20, "int")])
L.obj("OneWayPlatform", "Ledge1", 16 * T, GROUND - 3 * T, 5 * T, 0.3 * T)
L.coins("CoinSilver", 16.5, 4, GROUND - 4.5 * T)
L.enemy("Skeleton", "Patrol1", 26, [prop("distanceLeft", 3.0), prop("distanceRight", 3.0)])

# 2. A gap with a bouncing pit below it, golden coins over it.
L.ground("PitFloor", 32, 37, GROUND + 3 * T, 5 * T)
L.obj("SpikePit", "Pit1", 32 * T, GROUND + 2.4 * T, 5 * T, 0.6 * T, props=[prop("damage", 15, "int")])
L.coins("CoinGolden", 33, 3, GROUND - 3.5 * T)

# 3. The clearing: walking in wakes two skeletons; a potion after the fight, spikes to jump.
L.ground("Clearing", 37, 78)
a1 = L.enemy("Skeleton", "Ambush1", 52)
a2 = L.enemy("Skeleton", "Ambush2", 56)
L.obj("MonsterZone", "Ambush", 44 * T, GROUND - 6 * T, 3 * T, 6 * T,
      props=[prop("monster1", a1, "object"), prop("monster2", a2, "object")])
L.obj("HealthPotion", "Potion1", 61 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 40, "int")])
L.obj("SpikeTrap", "Spikes1", 67 * T, GROUND, point=True)
L.obj("OneWayPlatform", "Step1", 65.5 * T, GROUND - 3.2 * T, 3 * T, 0.3 * T)
L.coins("CoinSilver", 65.8, 3, GROUND - 4.6 * T, 0.9)

# 4. The deadfall: a stray on the path, a fallen log to run along, a wider pit with a stone in
#    the middle, and the hunters' camp, where three skeletons wake at once.
L.ground("Deadfall", 78, 100)
L.enemy("Skeleton", "Stray1", 84, [prop("distanceLeft", 3.0), prop("distanceRight", 3.0)])
L.obj("OneWayPlatform", "Log1", 88 * T, GROUND - 3 * T, 6 * T, 0.3 * T)
L.coins("CoinSilver", 88.5, 5, GROUND - 4.5 * T)
L.enemy("Skeleton", "Stray2", 95, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.ground("PitFloor2", 100, 107, GROUND + 3 * T, 5 * T)
L.obj("SpikePit", "Pit2", 100 * T, GROUND + 2.4 * T, 7 * T, 0.6 * T, props=[prop("damage", 15, "int")])
L.ground("Stone", 102.5, 104.5, GROUND - 0.5 * T, 8.5 * T)
L.coins("CoinGolden", 102.8, 2, GROUND - 2 * T)
L.ground("HuntersCamp", 107, 122)
h1 = L.enemy("Skeleton", "Hunter1", 113)
h2 = L.enemy("Skeleton", "Hunter2", 116)
h3 = L.enemy("Skeleton", "Hunter3", 119)
L.obj("MonsterZone", "Camp", 108 * T, GROUND - 6 * T, 2 * T, 6 * T,
      props=[prop("monster1", h1, "object"), prop("monster2", h2, "object"), prop("monster3", h3, "object")])
L.obj("OneWayPlatform", "Lookout", 109 * T, GROUND - 3.5 * T, 3 * T, 0.3 * T)
L.obj("HealthPotion", "CampPotion", 110.5 * T, GROUND - 4.3 * T, point=True, props=[prop("amount", 30, "int")])
L.dx = 44

# 5. The gate: two skeletons hold it shut; their treasure is revealed behind it.
L.ground("GateYard", 78, W0)
g1 = L.enemy("Skeleton", "Guard1", 86, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
g2 = L.enemy("Skeleton", "Guard2", 91, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.obj("Barrier", "Gate", 95 * T, GROUND - 12 * T, 1 * T, 12 * T,
      props=[prop("guard1", g1, "object"), prop("guard2", g2, "object")])
hidden = L.coins("CoinGolden", 98, 4, GROUND - 1.5 * T, name="Treasure")
hidden.append(L.obj("Diamond", "TreasureDiamond", 103 * T, GROUND - 2 * T, point=True))
L.obj("Reveal", "Treasure", 97 * T, GROUND - 3 * T, 8 * T, 3 * T,
      props=[prop(f"object{i + 1}", h, "object") for i, h in enumerate(hidden)]
      + [prop("guard1", g1, "object"), prop("guard2", g2, "object")])

# 6. The way out: a last potion, coins to the finish.
L.obj("EnergyPotion", "Potion2", 108 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.coins("CoinSilver", 111, 5, GROUND - 1.5 * T)
L.obj("LevelEnd", "Finish", 122 * T, GROUND - 6 * T, 3 * T, 6 * T)

L.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level2.tmj", W)
