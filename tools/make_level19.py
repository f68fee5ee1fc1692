#!/usr/bin/env python3
"""Writes assets/levels/Level19.tmj, the third volcano level: the furnace. Spike pits to leap, quick
ferries in pairs, an ambush by an orc, and a gate whose guards call a second wave.

The .tmj is the source of truth once written (open it in Tiled); this script keeps the first
layout reproducible."""
import sys

from levelkit import GROUND, T, Level, prop
from volcanokit import ferry, lava_pit

L = Level()
W = 185
L.walls(W)
L.obj("SpawnPoint", "Player", 3 * T, GROUND, point=True)


def spike_pit(name, x0, x1):
    L.ground(name + "Floor", x0, x1, GROUND + 3 * T, 5 * T)
    L.obj("SpikePit", name, x0 * T, GROUND + 2.4 * T, (x1 - x0) * T, 0.6 * T, props=[prop("damage", 15, "int")])


# 1. The furnace mouth: a troll and a skeleton under the fire.
L.ground("Mouth", 0, 24)
L.coins("CoinSilver", 5, 3, GROUND - 1.5 * T)
L.enemy("Troll", "Patrol1", 12, [prop("distanceLeft", 1.5), prop("distanceRight", 1.5), prop("maxHP", 45.0)])
L.enemy("Skeleton", "Patrol2", 17, [prop("distanceLeft", 1.5), prop("distanceRight", 1.5)])
L.obj("FireballLauncher", "Fire1", 21 * T, GROUND, point=True, props=[prop("timeInterval", 2.0)])

# 2. A pit of spikes to leap, golden coins over it.
spike_pit("Pit1", 24, 28)
L.coins("CoinGolden", 24.8, 3, GROUND - 3.5 * T)

# 3. The tree terrace: a demon tree and spikes; a potion for the brave who fight.
L.ground("Terrace", 28, 48)
L.enemy("DemonTree", "Tree1", 37)
L.obj("SpikeTrap", "Spikes0", 42 * T, GROUND, point=True)
L.obj("HealthPotion", "Potion1", 45 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])

# 4. The twin lakes: quick ferries with short stops.
lava_pit(L, "Lake1", 48, 60)
ferry(L, "Ferry1", 48, 60, speed=3.8, wait=0.8)
L.ground("Pillar", 60, 63, GROUND, 6 * T)
L.obj("Diamond", "PillarDiamond", 61.5 * T, GROUND - 1.5 * T, point=True)
lava_pit(L, "Lake2", 63, 75)
ferry(L, "Ferry2", 63, 75, speed=4.0, wait=0.8)

# 5. The forge: walking in wakes an orc and a skeleton; vents and spikes after.
L.ground("Forge", 75, 115)
L.obj("HealthPotion", "Potion1b", 78 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
a1 = L.enemy("Orc", "Ambush1", 88, [prop("maxHP", 100.0), prop("isStupid", True, "bool"), prop("distanceLeft", 3.0),
                                     prop("distanceRight", 3.0)])
a2 = L.enemy("Skeleton", "Ambush2", 91)
L.obj("MonsterZone", "Ambush", 81 * T, GROUND - 6 * T, 3 * T, 6 * T,
      props=[prop("monster1", a1, "object"), prop("monster2", a2, "object")])
L.obj("EnergyPotion", "Potion2", 97 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.obj("PoisonVent", "Vent1", 102 * T, GROUND, point=True, props=[prop("timeInterval", 2.0), prop("duration", 1.5)])
L.obj("SpikeTrap", "Spikes1", 108 * T, GROUND, point=True)
L.obj("HealthPotion", "Potion3", 112 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 50, "int")])

# 6. The last lake.
lava_pit(L, "Lake3", 115, 127)
ferry(L, "Ferry3", 115, 127, speed=4.0, wait=0.7)

# 7. The gate: a troll and a demon tree hold it; a skeleton and a bird come after them.
L.ground("GateYard", 127, 164)
g1 = L.enemy("Troll", "Guard1", 137, [prop("distanceLeft", 1.5), prop("distanceRight", 1.5)])
g2 = L.enemy("DemonTree", "Guard2", 143)
w1 = L.enemy("Skeleton", "Wave1", 144, [prop("distanceLeft", 2.0), prop("distanceRight", 1.0)])
w2 = L.enemy("DemonBird", "Wave2", 140, [prop("maxHP", 30.0), prop("distanceLeft", 2.0), prop("distanceRight", 2.0)],
             y=GROUND - 2 * T)
L.obj("Wave", "Reinforcements", 134 * T, GROUND - 4 * T, 11 * T, 4 * T,
      props=[prop("guard1", g1, "object"), prop("guard2", g2, "object"),
             prop("monster1", w1, "object"), prop("monster2", w2, "object")])
L.obj("Barrier", "Gate", 147 * T, GROUND - 12 * T, 1 * T, 12 * T,
      props=[prop("guard1", g1, "object"), prop("guard2", g2, "object"), prop("guard3", w1, "object"),
             prop("guard4", w2, "object")])
hidden = L.coins("CoinGolden", 150, 4, GROUND - 1.5 * T, name="Treasure")
hidden.append(L.obj("RedDiamond", "TreasureRuby", 155 * T, GROUND - 2 * T, point=True))
L.obj("Reveal", "Treasure", 149 * T, GROUND - 3 * T, 8 * T, 3 * T,
      props=[prop(f"object{i + 1}", h, "object") for i, h in enumerate(hidden)]
      + [prop("guard1", w1, "object"), prop("guard2", w2, "object")])

# 8. Out of the furnace: one more pit of spikes and a vent, then the finish.
spike_pit("Pit2", 164, 168)
L.ground("Exit", 168, W)
L.coins("CoinSilver", 170, 4, GROUND - 1.5 * T)
L.obj("PoisonVent", "Vent2", 175.5 * T, GROUND, point=True, props=[prop("timeInterval", 2.0), prop("duration", 1.5)])
L.obj("LevelEnd", "Finish", 178 * T, GROUND - 6 * T, 3 * T, 6 * T)

L.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level19.tmj", W, theme="volcano")
