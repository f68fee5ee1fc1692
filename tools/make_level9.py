#!/usr/bin/env python3
"""Writes assets/levels/Level9.tmj, the crypt under the peaks: the ossuary's waves.

New here: a fight in waves. Walking into the ossuary wakes its first dead; each wave that falls
calls the next, and only when the last is dead does the bridge over the crypt's well appear.
Poison breathes from the old tombs. The .tmj is the source of truth once written (open it in
Tiled); this script keeps the first layout reproducible."""
import sys

from levelkit import GROUND, T, Level, prop

L = Level()
W = 160
L.walls(W)
L.obj("SpawnPoint", "Player", 3 * T, GROUND, point=True)

# 1. The crypt door: a skeleton at the steps, poison from a cracked tomb, coins along the hall, a
#    demon tree rooted at the broken floor.
L.ground("Steps", 0, 34)
L.coins("CoinSilver", 6, 4, GROUND - 1.5 * T)
L.enemy("Skeleton", "Doorman", 14, [prop("distanceLeft", 2.0), prop("distanceRight", 3.0)])
L.obj("PoisonVent", "Vent1", 22 * T, GROUND, point=True,
      props=[prop("timeInterval", 2.5), prop("duration", 1.2), prop("poisonHeight", 3.0)])
L.obj("OneWayPlatform", "Ledge1", 26 * T, GROUND - 3 * T, 4 * T, 0.3 * T)
L.coins("CoinSilver", 26.4, 3, GROUND - 4.5 * T)
L.enemy("DemonTree", "TombTree", 31)

# 2. The broken floor: a spike pit under two stone slabs; golden coins over it.
L.ground("PitFloor", 34, 42, GROUND + 3 * T, 5 * T)
L.obj("SpikePit", "Spikes", 34 * T, GROUND + 2.4 * T, 8 * T, 0.6 * T, props=[prop("damage", 20, "int")])
L.obj("Terrain", "Slab", 37 * T, GROUND - 0.5 * T, 2 * T, 0.5 * T)
L.coins("CoinGolden", 35, 4, GROUND - 3 * T, 1.8)

# 3. The ossuary: three waves, a troll in the second, a knight and a demon tree in the last; their
#    death raises the bridge over the well.
L.ground("Ossuary", 42, 100)
L.obj("HealthPotion", "Potion1", 46 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 50, "int")])
w1 = [L.enemy("Skeleton", "Wave1a", 62), L.enemy("Skeleton", "Wave1b", 70)]
L.obj("MonsterZone", "OssuaryDoor", 52 * T, GROUND - 6 * T, 2 * T, 6 * T,
      props=[prop(f"monster{i + 1}", m, "object") for i, m in enumerate(w1)])
w2 = [L.enemy("Skeleton", "Wave2a", 78), L.enemy("Skeleton", "Wave2b", 86),
      L.enemy("Troll", "Wave2c", 82, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])]
L.obj("Wave", "SecondWave", 56 * T, GROUND - 2 * T, 1 * T, 1 * T,
      props=[prop(f"guard{i + 1}", m, "object") for i, m in enumerate(w1)]
      + [prop(f"monster{i + 1}", m, "object") for i, m in enumerate(w2)])
w3 = [L.enemy("SkeletonKnight", "Wave3a", 84), L.enemy("DemonTree", "Wave3b", 80)]
L.obj("Wave", "ThirdWave", 58 * T, GROUND - 2 * T, 1 * T, 1 * T,
      props=[prop(f"guard{i + 1}", m, "object") for i, m in enumerate(w2)]
      + [prop(f"monster{i + 1}", m, "object") for i, m in enumerate(w3)])
L.obj("EnergyPotion", "Potion2", 96 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.obj("HealthPotion", "Potion3", 74 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.obj("HealthPotion", "Potion4", 66 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 40, "int")])
L.obj("HealthPotion", "Potion5", 88 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 40, "int")])

# 4. The well: too wide to jump; a grate bars its edge and its bridge of stone slabs appears once
#    the ossuary is quiet.
L.obj("Barrier", "Grate", 99 * T, GROUND - 12 * T, 1 * T, 12 * T,
      props=[prop(f"guard{i + 1}", m, "object") for i, m in enumerate(w3)])
bridge = [L.obj("Terrain", f"Bridge{i}", (101 + i * 4) * T, GROUND, 3 * T, 0.6 * T) for i in range(3)]
bridge += L.coins("CoinGolden", 102, 3, GROUND - 1.5 * T, 4.0, name="BridgeCoin")
L.obj("Reveal", "Bridge", 100 * T, GROUND - 3 * T, 12 * T, 3 * T,
      props=[prop(f"object{i + 1}", b, "object") for i, b in enumerate(bridge)]
      + [prop(f"guard{i + 1}", m, "object") for i, m in enumerate(w3)])

# 5. The last hall: fire from the floor, a troll by the brazier, a bird at the stair, then the way out.
L.ground("LastHall", 113, W)
L.obj("HealthPotion", "HallPotion", 115 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 50, "int")])
L.obj("FireballLauncher", "Brazier1", 120 * T, GROUND, point=True, props=[prop("timeInterval", 2.4)])
L.enemy("Troll", "HallTroll", 126, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.enemy("DemonBird", "Keeper", 132, [prop("distanceLeft", 3.0), prop("distanceRight", 3.0), prop("distanceTop", 0.5),
                                      prop("distanceBot", 0.5)], y=GROUND - 2.4 * T)
L.obj("SpikeTrap", "Spikes2", 140 * T, GROUND, point=True)
L.coins("CoinSilver", 143, 5, GROUND - 1.5 * T)
L.obj("LevelEnd", "Finish", 154 * T, GROUND - 6 * T, 3 * T, 6 * T)

L.obj("HealthPotion", "StairPotion", 122 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 40, "int")])

L.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level9.tmj", W, theme="crypt")
