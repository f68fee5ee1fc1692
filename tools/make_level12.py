#!/usr/bin/env python3
"""Writes assets/levels/Level12.tmj, the sunken temple of the desert ruins: demon trees rooted among
the terraces rain poison, and the temple's yard answers its first defenders with a second wave.

The .tmj is the source of truth once written (open it in Tiled); this script keeps the first
layout reproducible."""
import sys

from levelkit import GROUND, T, Level, prop

L = Level()
S = 14  # units of the broken aqueduct, which the yard and the sanctum lie beyond
W = 168 + S
L.walls(W)
L.obj("SpawnPoint", "Player", 3 * T, GROUND, point=True)


def block(name, x0, x1, height):
    """A sandstone block standing on the ground, `height` units tall."""
    return L.obj("Terrain", name, x0 * T, GROUND - height * T, (x1 - x0) * T, height * T)


# 1. The temple's outskirts: coins, a pot, and the first demon tree rooted in the open.
L.ground("Outskirts", 0, 36)
L.coins("CoinSilver", 6, 4, GROUND - 1.5 * T)
L.enemy("Chum", "Pot1", 14, [prop("maxHP", 20, "int")])
L.enemy("DemonTree", "Tree1", 24)
L.coins("CoinGolden", 27, 3, GROUND - 1.5 * T)
block("Step1", 31, 34, 1.5)

# 2. A spiked hollow, then terraces up to the temple's porch with a skeleton on it.
L.ground("HollowFloor", 36, 41, GROUND + 3 * T, 5 * T)
L.obj("SpikePit", "Pit1", 36 * T, GROUND + 2.4 * T, 5 * T, 0.6 * T, props=[prop("damage", 25, "int")])
L.coins("CoinGolden", 36.8, 3, GROUND - 3.5 * T)
L.ground("Terraces", 41, 76)
block("Terrace1", 45, 49, 1.5)
block("Terrace2", 49, 53, 2.8)
L.coins("CoinSilver", 49.5, 3, GROUND - 4.2 * T)
L.obj("HealthPotion", "Potion1", 52 * T, GROUND - 3.6 * T, point=True, props=[prop("amount", 40, "int")])
L.enemy("Skeleton", "Porch1", 60, [prop("distanceLeft", 3.0), prop("distanceRight", 3.0)])
L.obj("SpikeTrap", "Spikes1", 66 * T, GROUND, point=True)
L.enemy("DemonTree", "Tree2", 72)

# 3. A detour: a lift rides up to a ledge with a red diamond; a troll keeps the yard below it.
L.ground("LiftYard", 76, 96)
path = L.obj("", "LiftPath", 82.5 * T, GROUND - 1.2 * T, polyline=[(0, 0), (0, -5 * T)])
L.obj("MovingPlatform", "Lift", 81 * T, GROUND - 1.35 * T, 3 * T, 0.5 * T,
      props=[prop("path", path, "object"), prop("speed", 1.6), prop("waitTime", 1.0), prop("oneWay", True, "bool")])
L.obj("Terrain", "HighLedge", 85 * T, GROUND - 6.2 * T, 5 * T, 0.8 * T)
L.obj("RedDiamond", "LedgeDiamond", 87.5 * T, GROUND - 7 * T, point=True)
L.coins("CoinGolden", 85.6, 3, GROUND - 7.4 * T, 0.9)
L.obj("EnergyPotion", "Potion2", 92 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])
L.enemy("Troll", "LiftKeeper", 90, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])

# 4. The broken aqueduct: a demon tree roots under its arches with a skeleton at its feet; silver
#    on the fallen span rewards the jump up, spikes wait below it.
L.ground("Aqueduct", 96, 96 + S)
L.obj("SpikeTrap", "Spikes3", 99 * T, GROUND, point=True)
L.obj("OneWayPlatform", "Span", 101 * T, GROUND - 3.2 * T, 4 * T, 0.3 * T)
L.coins("CoinSilver", 101.6, 3, GROUND - 4.2 * T, 1.2)
L.enemy("Skeleton", "Arches1", 104, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.enemy("DemonTree", "Tree4", 108)
beyond = len(L.objects)

# 5. The temple yard: two skeletons defend it; when they fall two more rise, and those two hold
#    the inner gate with a troll that comes up behind them.
L.ground("Yard", 96, 140)
L.obj("HealthPotion", "Potion3", 99 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 40, "int")])
d1 = L.enemy("Skeleton", "Defender1", 104, [prop("distanceLeft", 2.5), prop("distanceRight", 2.5)])
d2 = L.enemy("Skeleton", "Defender2", 109, [prop("distanceLeft", 2.5), prop("distanceRight", 2.5)])
w1 = L.enemy("Skeleton", "Riser1", 114, [prop("distanceLeft", 2.5), prop("distanceRight", 2.5)])
w2 = L.enemy("Skeleton", "Riser2", 118, [prop("distanceLeft", 2.5), prop("distanceRight", 2.5)])
w3 = L.enemy("Troll", "Riser3", 121, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.obj("Wave", "SecondWave", 110 * T, GROUND - 4 * T, 4 * T, 4 * T,
      props=[prop("guard1", d1, "object"), prop("guard2", d2, "object"),
             prop("monster1", w1, "object"), prop("monster2", w2, "object"), prop("monster3", w3, "object")])
L.enemy("DemonTree", "Tree3", 126)
L.obj("Barrier", "InnerGate", 132 * T, GROUND - 12 * T, 1 * T, 12 * T,
      props=[prop("guard1", w1, "object"), prop("guard2", w2, "object"), prop("guard3", w3, "object")])

# 6. The sanctum: its treasure shows once the gate's keepers are dead; the way out.
L.ground("Sanctum", 140, W)
hidden = L.coins("CoinGolden", 135, 4, GROUND - 1.5 * T, name="Offering")
hidden.append(L.obj("Diamond", "OfferingDiamond", 140 * T, GROUND - 2 * T, point=True))
L.obj("Reveal", "Offering", 134 * T, GROUND - 3 * T, 8 * T, 3 * T,
      props=[prop(f"object{i + 1}", h, "object") for i, h in enumerate(hidden)]
      + [prop("guard1", w1, "object"), prop("guard2", w2, "object")])
L.obj("SpikeTrap", "Spikes2", 148 * T, GROUND, point=True)
L.coins("CoinSilver", 152, 5, GROUND - 1.5 * T)
L.obj("LevelEnd", "Finish", 162 * T, GROUND - 6 * T, 3 * T, 6 * T)

# The yard and the sanctum are laid out as they were before the aqueduct, then moved past it.
for o in L.objects[beyond:]:
    o["x"] += S * T

L.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level12.tmj", W, theme="desert")
