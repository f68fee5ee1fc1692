#!/usr/bin/env python3
"""Writes assets/levels/Level13.tmj, the poisoned halls of the desert ruins: vents puff poison gas
across the old halls, skeletons keep to the stretches between them, and the hall's defenders come
in waves before the gate.

The .tmj is the source of truth once written (open it in Tiled); this script keeps the first
layout reproducible."""
import sys

from levelkit import GROUND, T, Level, prop

L = Level()
S = 16  # units of the ossuary, which the crypt lies beyond
W = 176 + S
L.walls(W)
L.obj("SpawnPoint", "Player", 3 * T, GROUND, point=True)


def block(name, x0, x1, height):
    """A sandstone block standing on the ground, `height` units tall."""
    return L.obj("Terrain", name, x0 * T, GROUND - height * T, (x1 - x0) * T, height * T)


def vent(name, x, interval=2.4, duration=1.2, height=2.2):
    return L.obj("PoisonVent", name, x * T, GROUND, point=True,
                 props=[prop("timeInterval", interval), prop("duration", duration), prop("poisonHeight", height)])


# 1. The first vent alone, with coins arching over it: jump it between puffs.
L.ground("Halls", 0, 60)
L.coins("CoinSilver", 6, 3, GROUND - 1.5 * T)
vent("Vent1", 13)
L.coins("CoinSilver", 11.4, 3, GROUND - 3.6 * T, 1.6)
L.enemy("Chum", "Pot1", 19, [prop("maxHP", 20, "int")])
L.enemy("Skeleton", "Keeper1", 26, [prop("distanceLeft", 3.0), prop("distanceRight", 3.0)])

# 2. A row of vents out of step with each other, a skeleton between them.
vent("Vent2", 34, 2.0, 1.0)
vent("Vent3", 41, 2.6, 1.2)
L.enemy("Skeleton", "Keeper2", 46, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
vent("Vent4", 52, 2.2, 1.4)
L.coins("CoinGolden", 55, 3, GROUND - 1.5 * T)

# 3. A detour up the gallery: planks to a ledge with a potion and a diamond, a demon tree below.
L.obj("OneWayPlatform", "Gallery1", 58 * T, GROUND - 3.2 * T, 4 * T, 0.3 * T)
L.obj("OneWayPlatform", "Gallery2", 63 * T, GROUND - 5.8 * T, 4 * T, 0.3 * T)
L.obj("HealthPotion", "Potion1", 65 * T, GROUND - 6.6 * T, point=True, props=[prop("amount", 50, "int")])
L.obj("Diamond", "GalleryDiamond", 60 * T, GROUND - 4.2 * T, point=True)
L.ground("Nave", 60, 122)
L.enemy("DemonTree", "Tree1", 72)
block("Tomb1", 78, 82, 1.5)
vent("Vent5", 86, 2.4, 1.2)
L.coins("CoinSilver", 78.5, 3, GROUND - 2.8 * T)

# 4. The nave: two skeletons defend it; when they fall a troll and a skeleton come, and those hold
#    the gate; a last vent puffs in front of it. A potion at the nave's door for the fight ahead.
L.obj("HealthPotion", "Potion4", 90 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 50, "int")])
d1 = L.enemy("Skeleton", "Defender1", 94, [prop("distanceLeft", 2.5), prop("distanceRight", 2.5)])
d2 = L.enemy("Skeleton", "Defender2", 99, [prop("distanceLeft", 2.5), prop("distanceRight", 2.5)])
w1 = L.enemy("Troll", "Second1", 104, [prop("distanceLeft", 2.5), prop("distanceRight", 2.5)])
w2 = L.enemy("Skeleton", "Second2", 108, [prop("distanceLeft", 2.5), prop("distanceRight", 2.5)])
L.obj("Wave", "SecondWave", 102 * T, GROUND - 4 * T, 4 * T, 4 * T,
      props=[prop("guard1", d1, "object"), prop("guard2", d2, "object"),
             prop("monster1", w1, "object"), prop("monster2", w2, "object")])
L.obj("EnergyPotion", "Potion2", 111 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.obj("Barrier", "HallGate", 116 * T, GROUND - 12 * T, 1 * T, 12 * T,
      props=[prop("guard1", w1, "object"), prop("guard2", w2, "object")])

# 5. The ossuary behind the gate: a potion to breathe, then a vent, a troll among the bones and a
#    demon tree at the far end; silver along the shelf of skulls.
L.ground("Ossuary", 122, 122 + S)
L.obj("HealthPotion", "Potion3", 124 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
vent("Vent7", 127, 2.2, 1.2)
L.obj("OneWayPlatform", "SkullShelf", 129 * T, GROUND - 3.2 * T, 4 * T, 0.3 * T)
L.coins("CoinSilver", 129.6, 3, GROUND - 4.2 * T, 1.2)
L.enemy("Troll", "Bonekeeper", 132, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.enemy("DemonTree", "Tree2", 136)
beyond = len(L.objects)

# 6. Past the ossuary a spiked hollow, then the crypt door: walking in wakes the dead behind the hero.
L.ground("HollowFloor", 122, 127, GROUND + 3 * T, 5 * T)
L.obj("SpikePit", "Pit1", 122 * T, GROUND + 2.4 * T, 5 * T, 0.6 * T, props=[prop("damage", 25, "int")])
L.coins("CoinGolden", 122.8, 3, GROUND - 3.5 * T)
L.ground("Crypt", 127, W)
r1 = L.enemy("Skeleton", "Risen1", 131)
r2 = L.enemy("Skeleton", "Risen2", 145)
r3 = L.enemy("Troll", "Risen3", 149)
L.obj("MonsterZone", "CryptDoor", 138 * T, GROUND - 6 * T, 2 * T, 6 * T,
      props=[prop("monster1", r1, "object"), prop("monster2", r2, "object"), prop("monster3", r3, "object")])
hidden = L.coins("CoinGolden", 152, 4, GROUND - 1.5 * T, name="Tithe")
hidden.append(L.obj("RedDiamond", "TitheDiamond", 157 * T, GROUND - 2 * T, point=True))
L.obj("Reveal", "Tithe", 151 * T, GROUND - 3 * T, 8 * T, 3 * T,
      props=[prop(f"object{i + 1}", h, "object") for i, h in enumerate(hidden)]
      + [prop("guard1", r1, "object"), prop("guard2", r2, "object"), prop("guard3", r3, "object")])
vent("Vent6", 162, 2.0, 1.2)
L.coins("CoinSilver", 164, 4, GROUND - 1.5 * T)
L.obj("LevelEnd", "Finish", 170 * T, GROUND - 6 * T, 3 * T, 6 * T)

# The hollow and the crypt are laid out as they were before the ossuary, then moved past it.
for o in L.objects[beyond:]:
    o["x"] += S * T

L.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level13.tmj", W, theme="desert")
