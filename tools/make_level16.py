#!/usr/bin/env python3
"""Writes assets/levels/Level16.tmj, the keep of the orc fortress: the orcs' own guards. An orc
holds the keep's gate; past it, a brute holds the last barrier before the way out.

The .tmj is the source of truth once written (open it in Tiled); this script keeps the first
layout reproducible."""
import sys

from levelkit import GROUND, T, Level, prop

L = Level()
W = 176
L.walls(W)
L.obj("SpawnPoint", "Player", 3 * T, GROUND, point=True)


def block(name, x0, x1, height):
    """A stone block standing on the ground, `height` units tall."""
    return L.obj("Terrain", name, x0 * T, GROUND - height * T, (x1 - x0) * T, height * T)


def orc(name, x, hp, left, right, stupid=False):
    return L.enemy("Orc", name, x, [prop("maxHP", hp), prop("distanceLeft", left), prop("distanceRight", right),
                                    prop("isStupid", stupid, "bool")])


# 1. The approach to the keep: a skeleton picket, launchers in the palisade's shadow.
L.ground("Approach", 0, 40)
L.coins("CoinSilver", 6, 4, GROUND - 1.5 * T)
L.enemy("Skeleton", "Picket1", 16, [prop("distanceLeft", 3.0), prop("distanceRight", 3.0)])
L.obj("FireballLauncher", "Launcher1", 24 * T, GROUND, point=True, props=[prop("timeInterval", 1.8)])
L.coins("CoinSilver", 22.8, 3, GROUND - 3.4 * T, 1.2)
L.enemy("Troll", "Picket2", 32, [prop("distanceLeft", 3.0), prop("distanceRight", 3.0)])

# 2. A spiked ditch before the keep, then the keep's gate and its orc.
L.ground("DitchFloor", 40, 45, GROUND + 3 * T, 5 * T)
L.obj("SpikePit", "Ditch", 40 * T, GROUND + 2.4 * T, 5 * T, 0.6 * T, props=[prop("damage", 30, "int")])
L.coins("CoinGolden", 40.8, 3, GROUND - 3.5 * T)
L.ground("Barbican", 45, 96)
L.obj("HealthPotion", "Potion1", 49 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 50, "int")])
L.obj("EnergyPotion", "Potion2", 51 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 80, "int")])
warden = orc("Warden", 64, 250, 6.0, 6.0)
L.obj("OneWayPlatform", "Rampart", 56 * T, GROUND - 3.4 * T, 5 * T, 0.3 * T)
L.coins("CoinGolden", 56.6, 4, GROUND - 4.6 * T, 1.2)
L.obj("Barrier", "KeepGate", 74 * T, GROUND - 12 * T, 1 * T, 12 * T, props=[prop("guard1", warden, "object")])

# 3. The keep's hall: a vent puffs poison smoke, two skeletons rise when the hall is entered; a
#    potion for whoever survives them.
L.obj("PoisonVent", "Vent1", 80 * T, GROUND, point=True,
      props=[prop("timeInterval", 2.2), prop("duration", 1.2), prop("poisonHeight", 2.2)])
h1 = L.enemy("Skeleton", "Hall1", 88)
h2 = L.enemy("Skeleton", "Hall2", 92)
L.obj("MonsterZone", "HallDoor", 83 * T, GROUND - 6 * T, 2 * T, 6 * T,
      props=[prop("monster1", h1, "object"), prop("monster2", h2, "object")])
L.ground("Hall", 96, W)
L.obj("HealthPotion", "Potion3", 100 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
block("Dais1", 104, 108, 1.5)
L.coins("CoinSilver", 104.4, 3, GROUND - 2.8 * T)

# 4. The throne yard: a brute holds the last barrier; the orcs' hoard shows once it falls.
L.obj("EnergyPotion", "Potion4", 112 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 80, "int")])
o1 = orc("Brute1", 124, 180, 5.0, 5.0)
L.obj("HealthPotion", "Potion5", 118 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.obj("HealthPotion", "Potion6", 129 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.obj("Barrier", "ThroneGate", 144 * T, GROUND - 12 * T, 1 * T, 12 * T,
      props=[prop("guard1", o1, "object")])
hidden = L.coins("CoinGolden", 148, 5, GROUND - 1.5 * T, name="Hoard")
hidden += [L.obj("RedDiamond", "HoardRed", 155 * T, GROUND - 2 * T, point=True),
           L.obj("Diamond", "HoardBlue", 157 * T, GROUND - 2 * T, point=True)]
L.obj("Reveal", "Hoard", 147 * T, GROUND - 3 * T, 12 * T, 3 * T,
      props=[prop(f"object{i + 1}", h, "object") for i, h in enumerate(hidden)]
      + [prop("guard1", o1, "object")])
L.coins("CoinSilver", 160, 5, GROUND - 1.5 * T)
L.obj("LevelEnd", "Finish", 169 * T, GROUND - 6 * T, 3 * T, 6 * T)

L.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level16.tmj", W, theme="fortress")
