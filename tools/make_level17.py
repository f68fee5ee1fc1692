#!/usr/bin/env python3
"""Writes assets/levels/Level17.tmj, the first level of the volcano: lava pits crossed on ferries.

The .tmj is the source of truth once written (open it in Tiled); this script keeps the first
layout reproducible."""
import sys

from levelkit import GROUND, T, Level, prop
from volcanokit import ferry, lava_pit

L = Level()
S = 28  # units of the cinder steps and the third pit, which the gate lies beyond
W = 150 + S
L.walls(W)
L.obj("SpawnPoint", "Player", 3 * T, GROUND, point=True)

# 1. The ash field: a pot to break and a troll on patrol, coins along the way.
L.ground("AshField", 0, 26)
L.coins("CoinSilver", 6, 4, GROUND - 1.5 * T)
L.enemy("Chum", "Pot1", 12, [prop("maxHP", 20, "int")])
L.enemy("Troll", "Patrol1", 20, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0), prop("maxHP", 40.0)])

# 2. The first lava pit: a ferry carries the hero over; golden coins above its path.
lava_pit(L, "Pit1", 26, 36)
ferry(L, "Ferry1", 26, 36)
L.coins("CoinGolden", 29, 4, GROUND - 2 * T)

# 3. The fire terraces: launchers spit fireballs across the path; a bird circles above.
L.ground("Terraces", 36, 64)
L.obj("FireballLauncher", "Fire1", 44 * T, GROUND, point=True, props=[prop("timeInterval", 2.5)])
L.obj("SpikeTrap", "Spikes1", 50 * T, GROUND, point=True)
L.enemy("DemonBird", "Bird1", 55, [prop("distanceLeft", 3.0), prop("distanceRight", 3.0)], y=GROUND - 3 * T)
L.obj("HealthPotion", "Potion1", 60 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 40, "int")])

# 4. The second pit, wider, with a detour: a high plank with a diamond.
lava_pit(L, "Pit2", 64, 76)
ferry(L, "Ferry2", 64, 76, speed=2.8, wait=1.0)
L.obj("OneWayPlatform", "HighPlank", 68 * T, GROUND - 4 * T, 4 * T, 0.3 * T)
L.obj("Diamond", "Detour1", 70 * T, GROUND - 5 * T, point=True)

# 5. The scorched hollow: walking in wakes a demon tree and a skeleton.
L.ground("Hollow", 76, 118)
a1 = L.enemy("DemonTree", "Ambush1", 90)
a2 = L.enemy("Skeleton", "Ambush2", 92)
L.obj("MonsterZone", "Ambush", 82 * T, GROUND - 6 * T, 3 * T, 6 * T,
      props=[prop("monster1", a1, "object"), prop("monster2", a2, "object")])
L.obj("HealthPotion", "Potion2", 98 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.obj("EnergyPotion", "Potion3", 100 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])

# 6. The cinder steps: a launcher spits over the ash and two skeletons keep the way, silver on a
#    plank above; then a third pit, its ferry slower than the first two.
L.obj("FireballLauncher", "Fire2", 104 * T, GROUND, point=True, props=[prop("timeInterval", 2.2)])
L.obj("OneWayPlatform", "CinderPlank", 106 * T, GROUND - 3.2 * T, 4 * T, 0.3 * T)
L.coins("CoinSilver", 106.6, 3, GROUND - 4.2 * T, 1.2)
L.enemy("Skeleton", "Steps1", 109, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.enemy("Skeleton", "Steps2", 113, [prop("distanceLeft", 1.5), prop("distanceRight", 1.5)])
lava_pit(L, "Pit3", 118, 128)
ferry(L, "Ferry3", 118, 128, speed=2.2, wait=1.0)
L.coins("CoinGolden", 121, 4, GROUND - 2 * T)
L.ground("GateYard", 128, W)
beyond = len(L.objects)

# 7. The gate: a skeleton and a troll hold it; two more come once they fall.
g1 = L.enemy("Skeleton", "Guard1", 106, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
g2 = L.enemy("Troll", "Guard2", 110, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0), prop("maxHP", 40.0)])
w1 = L.enemy("Skeleton", "Wave1", 112, [prop("distanceLeft", 2.0), prop("distanceRight", 1.0)])
w2 = L.enemy("Chum", "Wave2", 108, [prop("maxHP", 20, "int")])
L.obj("Wave", "Reinforcements", 103 * T, GROUND - 4 * T, 8 * T, 4 * T,
      props=[prop("guard1", g1, "object"), prop("guard2", g2, "object"),
             prop("monster1", w1, "object"), prop("monster2", w2, "object")])
L.obj("Barrier", "Gate", 114 * T, GROUND - 12 * T, 1 * T, 12 * T,
      props=[prop("guard1", g1, "object"), prop("guard2", g2, "object"), prop("guard3", w1, "object"),
             prop("guard4", w2, "object")])
hidden = L.coins("CoinGolden", 117, 4, GROUND - 1.5 * T, name="Treasure")
hidden.append(L.obj("Diamond", "TreasureDiamond", 122 * T, GROUND - 2 * T, point=True))
L.obj("Reveal", "Treasure", 116 * T, GROUND - 3 * T, 8 * T, 3 * T,
      props=[prop(f"object{i + 1}", h, "object") for i, h in enumerate(hidden)]
      + [prop("guard1", w1, "object"), prop("guard2", w2, "object")])

# 8. The way out: coins to the gate of basalt.
L.obj("PoisonVent", "Vent1", 128 * T, GROUND, point=True, props=[prop("timeInterval", 3.0)])
L.coins("CoinSilver", 132, 5, GROUND - 1.5 * T)
L.obj("LevelEnd", "Finish", 143 * T, GROUND - 6 * T, 3 * T, 6 * T)

# The gate and the way out are laid out as they were before the cinder steps, then moved past them.
for o in L.objects[beyond:]:
    o["x"] += S * T

L.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level17.tmj", W, theme="volcano")
