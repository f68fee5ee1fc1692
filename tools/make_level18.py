#!/usr/bin/env python3
"""Writes assets/levels/Level18.tmj, the second volcano level: ferries in pairs over wide lava, with
a basalt pillar to wait on between them, and poison vents in the ash.

The .tmj is the source of truth once written (open it in Tiled); this script keeps the first
layout reproducible."""
import sys

from levelkit import GROUND, T, Level, prop
from volcanokit import ferry, lava_pit

L = Level()
W = 170
L.walls(W)
L.obj("SpawnPoint", "Player", 3 * T, GROUND, point=True)

# 1. The vent field: poison puffs to time, a skeleton between them.
L.ground("VentField", 0, 30)
L.coins("CoinSilver", 5, 4, GROUND - 1.5 * T)
L.obj("PoisonVent", "Vent1", 11 * T, GROUND, point=True, props=[prop("timeInterval", 2.5), prop("duration", 1.5)])
L.enemy("Skeleton", "Patrol1", 18, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.obj("PoisonVent", "Vent2", 24 * T, GROUND, point=True, props=[prop("timeInterval", 2.5), prop("duration", 1.5)])
L.obj("SpikeTrap", "Spikes1", 27 * T, GROUND, point=True)

# 2. The twin ferries: lava 20 units wide, a pillar in the middle;
#    golden coins wait on the pillar.
lava_pit(L, "Lake1", 30, 41)
ferry(L, "Ferry1", 30, 41, speed=3.0, wait=1.0)
L.ground("Pillar", 41, 44, GROUND, 6 * T)
L.coins("CoinGolden", 41.5, 2, GROUND - 1.5 * T)
lava_pit(L, "Lake2", 44, 55)
ferry(L, "Ferry2", 44, 55, speed=3.2, wait=0.9)
L.coins("CoinGolden", 47, 4, GROUND - 2 * T)

# 3. The tree's hollow: a demon tree rains poison while two skeletons guard its roots; a potion behind.
L.ground("Hollow", 55, 90)
L.obj("HealthPotion", "Potion0", 58 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 40, "int")])
L.enemy("DemonTree", "Tree1", 66)
L.enemy("Skeleton", "Roots1", 70, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.enemy("Skeleton", "Roots2", 62, [prop("distanceLeft", 1.5), prop("distanceRight", 1.5)])
L.obj("FireballLauncher", "Fire1", 80 * T, GROUND, point=True, props=[prop("timeInterval", 2.2)])
L.enemy("Skeleton", "LoftSentry", 83, [prop("distanceLeft", 1.5), prop("distanceRight", 1.5)])  # guards the potion past the launcher
L.obj("HealthPotion", "Potion1", 85 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.obj("OneWayPlatform", "Step", 76 * T, GROUND - 3 * T, 3 * T, 0.3 * T)
L.obj("OneWayPlatform", "Loft", 80 * T, GROUND - 5.5 * T, 3 * T, 0.3 * T)
L.obj("Diamond", "LoftDiamond", 81.5 * T, GROUND - 6.5 * T, point=True)

# 4. The third lake, one ferry, faster.
lava_pit(L, "Lake3", 90, 102)
ferry(L, "Ferry3", 90, 102, speed=3.6, wait=0.8)

# 5. The orc's gate: an orc (slow of wit) and a troll hold it; a wave of a skeleton and a pot.
L.ground("GateYard", 102, W)
L.obj("EnergyPotion", "Potion2", 105 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
g1 = L.enemy("Orc", "Guard1", 116, [prop("maxHP", 180.0), prop("isStupid", True, "bool"), prop("distanceLeft", 3.0),
                                    prop("distanceRight", 3.0)])
g2 = L.enemy("Troll", "Guard2", 121, [prop("distanceLeft", 1.0), prop("distanceRight", 1.0)])
w1 = L.enemy("Skeleton", "Wave1", 122, [prop("distanceLeft", 2.0), prop("distanceRight", 1.0)])
w2 = L.enemy("Chum", "Wave2", 118, [prop("maxHP", 20, "int")])
L.obj("Wave", "Reinforcements", 112 * T, GROUND - 4 * T, 10 * T, 4 * T,
      props=[prop("guard1", g1, "object"), prop("guard2", g2, "object"),
             prop("monster1", w1, "object"), prop("monster2", w2, "object")])
L.obj("Barrier", "Gate", 125 * T, GROUND - 12 * T, 1 * T, 12 * T,
      props=[prop("guard1", g1, "object"), prop("guard2", g2, "object"), prop("guard3", w1, "object"),
             prop("guard4", w2, "object")])
hidden = L.coins("CoinGolden", 128, 4, GROUND - 1.5 * T, name="Treasure")
hidden.append(L.obj("RedDiamond", "TreasureRuby", 133 * T, GROUND - 2 * T, point=True))
L.obj("Reveal", "Treasure", 127 * T, GROUND - 3 * T, 8 * T, 3 * T,
      props=[prop(f"object{i + 1}", h, "object") for i, h in enumerate(hidden)]
      + [prop("guard1", w1, "object"), prop("guard2", w2, "object")])

# 6. The last stretch: a troll waits past the treasure, then spikes and a vent.
L.obj("SpikeTrap", "Spikes2", 142 * T, GROUND, point=True)
L.enemy("Troll", "Rear2", 146, [prop("distanceLeft", 1.0), prop("distanceRight", 1.0)])
L.obj("PoisonVent", "Vent3", 150 * T, GROUND, point=True, props=[prop("timeInterval", 2.0), prop("duration", 1.5)])
L.coins("CoinSilver", 153, 5, GROUND - 1.5 * T)
L.obj("LevelEnd", "Finish", 163 * T, GROUND - 6 * T, 3 * T, 6 * T)

L.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level18.tmj", W, theme="volcano")
