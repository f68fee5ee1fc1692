#!/usr/bin/env python3
"""Writes assets/levels/Level20.tmj, the last level before the Buddha's arena: the demon gate.
Everything of the volcano at once: vents and spikes in the ash, three lakes on quick ferries, an
ambush, and two gates, the second held by an orc with its wits about it.

The .tmj is the source of truth once written (open it in Tiled); this script keeps the first
layout reproducible."""
import sys

from levelkit import GROUND, T, Level, prop
from volcanokit import ferry, lava_pit

L = Level()
W = 205
L.walls(W)
L.obj("SpawnPoint", "Player", 3 * T, GROUND, point=True)


def spike_pit(name, x0, x1):
    L.ground(name + "Floor", x0, x1, GROUND + 3 * T, 5 * T)
    L.obj("SpikePit", name, x0 * T, GROUND + 2.4 * T, (x1 - x0) * T, 0.6 * T, props=[prop("damage", 15, "int")])


def gate(name, x, guards, wave, treasure_x):
    """A barrier at x held by `guards`; `wave` comes once they fall and holds it too."""
    L.obj("Wave", name + "Wave", (x - 12) * T, GROUND - 4 * T, 11 * T, 4 * T,
          props=[prop(f"guard{i + 1}", g, "object") for i, g in enumerate(guards)]
          + [prop(f"monster{i + 1}", m, "object") for i, m in enumerate(wave)])
    L.obj("Barrier", name, x * T, GROUND - 12 * T, 1 * T, 12 * T,
          props=[prop(f"guard{i + 1}", g, "object") for i, g in enumerate(guards + wave)])
    hidden = L.coins("CoinGolden", treasure_x, 4, GROUND - 1.5 * T, name=name + "Treasure")
    L.obj("Reveal", name + "Treasure", (treasure_x - 1) * T, GROUND - 3 * T, 6 * T, 3 * T,
          props=[prop(f"object{i + 1}", h, "object") for i, h in enumerate(hidden)]
          + [prop(f"guard{i + 1}", m, "object") for i, m in enumerate(wave)])


# 1. The ash road: vents and spikes between a skeleton and a troll.
L.ground("AshRoad", 0, 34)
L.coins("CoinSilver", 5, 3, GROUND - 1.5 * T)
L.obj("PoisonVent", "Vent1", 9 * T, GROUND, point=True, props=[prop("timeInterval", 2.0), prop("duration", 1.5)])
L.enemy("Skeleton", "Patrol1", 15, [prop("distanceLeft", 1.5), prop("distanceRight", 1.5)])
L.obj("SpikeTrap", "Spikes1", 20 * T, GROUND, point=True)
L.enemy("Troll", "Patrol2", 25, [prop("distanceLeft", 1.5), prop("distanceRight", 1.5), prop("maxHP", 35.0)])
L.obj("FireballLauncher", "Fire1", 30 * T, GROUND, point=True, props=[prop("timeInterval", 1.8)])

# 2. The first lake.
lava_pit(L, "Lake1", 34, 46)
ferry(L, "Ferry1", 34, 46, speed=4.0, wait=0.8)

# 3. The first gate: a troll and a skeleton; another skeleton and a pot follow.
L.ground("FirstYard", 46, 80)
L.obj("HealthPotion", "Potion1", 48 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 50, "int")])
g1 = L.enemy("Troll", "GateGuard1", 56, [prop("distanceLeft", 1.5), prop("distanceRight", 1.5), prop("maxHP", 35.0)])
g2 = L.enemy("Skeleton", "GateGuard2", 62, [prop("distanceLeft", 1.5), prop("distanceRight", 1.5)])
w1 = L.enemy("Skeleton", "GateWave1", 63, [prop("distanceLeft", 2.0), prop("distanceRight", 1.0)])
L.obj("HealthPotion", "Potion1b", 53 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 50, "int")])
w2 = L.enemy("Chum", "GateWave2", 59, [prop("maxHP", 20, "int")])
gate("FirstGate", 66, [g1, g2], [w1, w2], 69)
L.obj("EnergyPotion", "Potion2", 76 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])

# 4. A spike pit, then twin lakes with a pillar.
spike_pit("Pit1", 80, 84)
L.coins("CoinGolden", 80.8, 3, GROUND - 3.5 * T)
L.ground("Ledge", 84, 92)
L.obj("FireballLauncher", "Fire2", 88 * T, GROUND, point=True, props=[prop("timeInterval", 1.6)])
lava_pit(L, "Lake2", 92, 104)
ferry(L, "Ferry2", 92, 104, speed=4.2, wait=0.7)
L.ground("Pillar", 104, 107, GROUND, 6 * T)
L.obj("Diamond", "PillarDiamond", 105.5 * T, GROUND - 1.5 * T, point=True)
lava_pit(L, "Lake3", 107, 119)
ferry(L, "Ferry3", 107, 119, speed=4.2, wait=0.7)

# 5. The ambush: walking in wakes two skeletons and a troll; a potion for whoever gets past them.
L.ground("Cinders", 119, 150)
L.obj("HealthPotion", "Potion3", 121 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 50, "int")])
a1 = L.enemy("Skeleton", "Ambush1", 132)
a2 = L.enemy("Skeleton", "Ambush2", 135)
a3 = L.enemy("Troll", "Ambush3", 138, [prop("maxHP", 35.0)])
L.obj("MonsterZone", "Ambush", 126 * T, GROUND - 6 * T, 3 * T, 6 * T,
      props=[prop("monster1", a1, "object"), prop("monster2", a2, "object"), prop("monster3", a3, "object")])
L.obj("HealthPotion", "Potion5", 142 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 40, "int")])
L.obj("PoisonVent", "Vent2", 145 * T, GROUND, point=True, props=[prop("timeInterval", 2.0), prop("duration", 1.5)])

# 6. The demon gate: an orc and, past a potion, a tree; a skeleton after them.
L.ground("GateYard", 150, W)
L.obj("HealthPotion", "Potion4", 152 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
o1 = L.enemy("Orc", "OrcGuard", 162, [prop("maxHP", 70.0), prop("distanceLeft", 3.0), prop("distanceRight", 3.0)])
L.obj("HealthPotion", "Potion6", 171 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
o2 = L.enemy("DemonTree", "TreeGuard", 175)
o3 = L.enemy("Skeleton", "LastWave1", 169, [prop("distanceLeft", 2.0), prop("distanceRight", 1.0)])
gate("DemonGate", 180, [o1, o2], [o3], 183)

# 7. Beyond the gate: the way to the Buddha's arena.
L.obj("SpikeTrap", "Spikes2", 190 * T, GROUND, point=True)
L.coins("CoinSilver", 192, 4, GROUND - 1.5 * T)
L.obj("LevelEnd", "Finish", 198 * T, GROUND - 6 * T, 3 * T, 6 * T)

L.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level20.tmj", W, theme="volcano")
