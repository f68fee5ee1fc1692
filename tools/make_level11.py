#!/usr/bin/env python3
"""Writes assets/levels/Level11.tmj, the first level of the desert ruins: skeletons and trolls among
sunken sandstone blocks, spikes in the sand, a gate held by its guards.

The .tmj is the source of truth once written (open it in Tiled); this script keeps the first
layout reproducible."""
import sys

from levelkit import GROUND, T, Level, prop

L = Level()
W = 166
S = 16  # units the courtyard and all after it lie beyond the sunken stair
L.walls(W)
L.obj("SpawnPoint", "Player", 3 * T, GROUND, point=True)


def block(name, x0, x1, height):
    """A sandstone block standing on the ground, `height` units tall."""
    return L.obj("Terrain", name, x0 * T, GROUND - height * T, (x1 - x0) * T, height * T)


# 1. The way in: coins lead over a sunken block; a pot, then two skeletons on patrol.
L.ground("Dunes", 0, 34)
L.coins("CoinSilver", 6, 4, GROUND - 1.5 * T)
block("Block1", 13, 17, 1.5)
L.coins("CoinSilver", 13.5, 3, GROUND - 3 * T)
L.enemy("Chum", "Pot1", 20, [prop("maxHP", 20, "int")])
L.enemy("Skeleton", "Patrol1", 28, [prop("distanceLeft", 3.0), prop("distanceRight", 3.0)])
L.enemy("Skeleton", "Patrol2", 31, [prop("distanceLeft", 2.0), prop("distanceRight", 1.0)])

# 2. A spiked hollow between two blocks, golden coins over it.
L.ground("HollowFloor", 34, 40, GROUND + 3 * T, 5 * T)
L.obj("SpikePit", "Pit1", 34 * T, GROUND + 2.4 * T, 6 * T, 0.6 * T, props=[prop("damage", 20, "int")])
L.coins("CoinGolden", 35, 4, GROUND - 3 * T)

# 3. The colonnade: a troll keeps it; spikes shoot up between the fallen columns; a potion rewards
#    the climb onto the lintel.
L.ground("Colonnade", 40, 82)
L.obj("SpikeTrap", "Spikes1", 46 * T, GROUND, point=True)
block("Column1", 49, 51, 1.6)
L.obj("OneWayPlatform", "Lintel", 53 * T, GROUND - 3.4 * T, 5 * T, 0.3 * T)
L.obj("HealthPotion", "Potion1", 57 * T, GROUND - 4.2 * T, point=True, props=[prop("amount", 40, "int")])
L.coins("CoinSilver", 53.6, 3, GROUND - 4.4 * T, 1.1)
block("Column2", 60, 62, 1.6)
L.enemy("Troll", "Keeper", 66, [prop("distanceLeft", 3.0), prop("distanceRight", 3.0)])
L.obj("SpikeTrap", "Spikes2", 74 * T, GROUND, point=True)
L.coins("CoinSilver", 72.8, 3, GROUND - 3 * T, 1.0)

# 4. The sunken stair: a second spiked hollow, then blocks up to a landing a skeleton walks, and
#    spikes at its foot before the courtyard; golden coins over the hollow, a potion on the top block.
L.ground("StairFloor", 82, 87, GROUND + 3 * T, 5 * T)
L.obj("SpikePit", "Pit2", 82 * T, GROUND + 2.4 * T, 5 * T, 0.6 * T, props=[prop("damage", 20, "int")])
L.coins("CoinGolden", 82.8, 3, GROUND - 3.5 * T)
L.ground("Stair", 87, 82 + S)
block("Stair1", 89, 92, 1.5)
block("Stair2", 92, 94, 2.8)
L.obj("HealthPotion", "Potion3", 93 * T, GROUND - 3.6 * T, point=True, props=[prop("amount", 30, "int")])
L.enemy("Skeleton", "Landing1", 96, [prop("distanceLeft", 1.5), prop("distanceRight", 1.5)])
L.obj("SpikeTrap", "Spikes4", 100 * T, GROUND, point=True)

# 5. The courtyard: walking in wakes two skeletons and a troll from the sand.
L.ground("Courtyard", 82 + S, W)
a1 = L.enemy("Skeleton", "Ambush1", 94 + S)
a2 = L.enemy("Skeleton", "Ambush2", 98 + S)
a3 = L.enemy("Troll", "Ambush3", 102 + S)
L.obj("MonsterZone", "Ambush", (86 + S) * T, GROUND - 6 * T, 3 * T, 6 * T,
      props=[prop("monster1", a1, "object"), prop("monster2", a2, "object"), prop("monster3", a3, "object")])
L.obj("HealthPotion", "Potion2", (106 + S) * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 40, "int")])

# 6. The ruin's gate: a skeleton and a troll hold it shut; a hoard lies hidden behind it.
g1 = L.enemy("Skeleton", "Guard1", 112 + S, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
g2 = L.enemy("Troll", "Guard2", 116 + S, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.obj("Barrier", "Gate", (119 + S) * T, GROUND - 12 * T, 1 * T, 12 * T,
      props=[prop("guard1", g1, "object"), prop("guard2", g2, "object")])
hidden = L.coins("CoinGolden", 123 + S, 4, GROUND - 1.5 * T, name="Hoard")
hidden.append(L.obj("Diamond", "HoardDiamond", (128 + S) * T, GROUND - 2 * T, point=True))
L.obj("Reveal", "Hoard", (122 + S) * T, GROUND - 3 * T, 8 * T, 3 * T,
      props=[prop(f"object{i + 1}", h, "object") for i, h in enumerate(hidden)]
      + [prop("guard1", g1, "object"), prop("guard2", g2, "object")])

# 7. The way out: a last spike trap, coins to the finish.
L.obj("SpikeTrap", "Spikes3", (134 + S) * T, GROUND, point=True)
L.coins("CoinSilver", 137 + S, 5, GROUND - 1.5 * T)
L.obj("LevelEnd", "Finish", (144 + S) * T, GROUND - 6 * T, 3 * T, 6 * T)

L.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level11.tmj", W, theme="desert")
