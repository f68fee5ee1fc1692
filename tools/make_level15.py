#!/usr/bin/env python3
"""Writes assets/levels/Level15.tmj, the approach to the orc fortress: the siege camp, a dry moat
full of spikes whose drawbridge comes down only when the bank's guards fall, the barbican yard with
an armoured skeleton captain, a run of spiked ditches under the walls, and the inner gate.

Spike pits throw a hero who lands in them back up (hurt, with his air jump given back), so a fall
costs hit points, never the run.

The .tmj is the source of truth once written (open it in Tiled); this script keeps the first
layout reproducible."""
import sys

from levelkit import GROUND, T, Level, prop

L = Level()
W = 210
L.walls(W)
L.obj("SpawnPoint", "Player", 3 * T, GROUND, point=True)


def block(name, x0, x1, height):
    """A stone block standing on the ground, `height` units tall."""
    return L.obj("Terrain", name, x0 * T, GROUND - height * T, (x1 - x0) * T, height * T)


def launcher(name, x, interval=2.2):
    return L.obj("FireballLauncher", name, x * T, GROUND, point=True, props=[prop("timeInterval", interval)])


def ditch(name, x0, x1, damage=25):
    """A spiked ditch between two stretches of ground: 3 units deep, its spikes 0.6 tall."""
    L.ground(name + "Floor", x0, x1, GROUND + 3 * T, 5 * T)
    return L.obj("SpikePit", name, x0 * T, GROUND + 2.4 * T, (x1 - x0) * T, 0.6 * T, props=[prop("damage", damage, "int")])


def patrol(kind, name, x, left=2.5, right=2.5):
    return L.enemy(kind, name, x, [prop("distanceLeft", left), prop("distanceRight", right)])


def bird(name, x, height=4.0, span=4.0):
    return L.obj("DemonBird", name, x * T, GROUND - height * T, point=True,
                 props=[prop("distanceLeft", span), prop("distanceRight", span)])


# 1. The siege camp: a pot, a skeleton picket, spikes and a launcher by the palisade.
L.ground("Camp", 0, 40)
L.coins("CoinSilver", 6, 4, GROUND - 1.5 * T)
L.enemy("Chum", "Pot1", 11, [prop("maxHP", 20, "int")])
patrol("Skeleton", "Picket1", 19, 3.0, 3.0)
L.obj("SpikeTrap", "Spikes1", 26 * T, GROUND, point=True)
launcher("Launcher1", 30, 2.0)
L.coins("CoinSilver", 28.8, 3, GROUND - 3.4 * T, 1.2)
block("Palisade1", 34, 36, 1.5)
L.coins("CoinSilver", 34.4, 2, GROUND - 2.8 * T)

# 2. A first spiked ditch, narrow, with coins over it to show the jump.
ditch("Ditch1", 40, 44, 20)
L.coins("CoinGolden", 40.6, 3, GROUND - 3.2 * T, 1.4)

# 3. The moat: a troll and a skeleton keep the near bank; when both fall, the gate slides away and
#    the drawbridge comes down over the spikes. They keep well back from the gate: no one gets
#    pinned against it.
L.ground("Bank", 44, 61)
g1 = patrol("Troll", "BankTroll", 49, 2.5, 2.5)
g2 = patrol("Skeleton", "BankSkeleton", 53.5, 2.0, 2.0)
L.obj("Barrier", "BridgeGate", 60 * T, GROUND - 12 * T, 1 * T, 12 * T,
      props=[prop("guard1", g1, "object"), prop("guard2", g2, "object")])
ditch("Moat", 61, 71, 30)
bridge = L.obj("OneWayPlatform", "Drawbridge", 61 * T, GROUND, 10 * T, 0.3 * T)
L.obj("Reveal", "LowerBridge", 61 * T, GROUND - 3 * T, 10 * T, 3 * T,
      props=[prop("object1", bridge, "object"), prop("guard1", g1, "object"), prop("guard2", g2, "object")])
L.coins("CoinGolden", 62.5, 5, GROUND - 1.5 * T, 1.6)

# 4. The barbican yard: the skeleton captain and his man hold it; when they fall, a demon bird and
#    a troll come over the wall. A walkway above leads to coins and an energy potion.
L.ground("Barbican", 71, 116)
L.obj("HealthPotion", "Potion1", 74 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 50, "int")])
d1 = patrol("SkeletonKnight", "Captain", 84, 3.0, 3.0)
d2 = patrol("Skeleton", "Yard1", 88, 2.0, 2.0)
w1 = bird("Raider1", 93, 4.2, 4.0)
w2 = patrol("Troll", "Raider2", 100, 2.5, 2.5)
L.obj("Wave", "Raiders", 86 * T, GROUND - 4 * T, 4 * T, 4 * T,
      props=[prop("guard1", d1, "object"), prop("guard2", d2, "object"),
             prop("monster1", w1, "object"), prop("monster2", w2, "object")])
L.obj("OneWayPlatform", "Walkway", 95 * T, GROUND - 3.4 * T, 6 * T, 0.3 * T)
L.coins("CoinGolden", 95.6, 4, GROUND - 4.6 * T, 1.4)
L.obj("EnergyPotion", "Potion2", 100.2 * T, GROUND - 4.2 * T, point=True, props=[prop("amount", 60, "int")])
L.obj("PoisonVent", "Vent1", 106 * T, GROUND, point=True,
      props=[prop("timeInterval", 2.2), prop("duration", 1.2), prop("poisonHeight", 2.2)])
block("Buttress1", 110, 113, 1.6)
L.coins("CoinSilver", 110.4, 3, GROUND - 2.9 * T)

# 5. Under the walls: three spiked ditches between stone footings, a launcher and a demon tree
#    between them. A plank over the middle ditch holds a diamond for a bold double jump.
ditch("Ditch2", 116, 121)
L.ground("Footing1", 121, 127)
launcher("Launcher2", 124, 1.8)
ditch("Ditch3", 127, 132)
L.obj("OneWayPlatform", "DitchPlank", 128 * T, GROUND - 4.4 * T, 3 * T, 0.3 * T)
L.obj("Diamond", "PlankDiamond", 129.5 * T, GROUND - 5.3 * T, point=True)
L.ground("Footing2", 132, 139)
L.enemy("DemonTree", "Tree1", 137)
ditch("Ditch4", 139, 143)
L.coins("CoinGolden", 139.6, 3, GROUND - 3.2 * T, 1.4)

# 6. The inner gate: entering the gate yard brings a bird and a skeleton down from the towers; a
#    potion after them; the knight of the gate and his man hold it shut, with room to fight before
#    the wall. The toll they kept shows once they fall.
L.ground("GateYard", 143, W)
L.obj("HealthPotion", "Potion3", 147 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 50, "int")])
s1 = bird("Tower1", 156, 4.4, 3.0)
s2 = patrol("Skeleton", "Tower2", 155, 2.0, 2.0)
L.obj("MonsterZone", "GateYardDoor", 149 * T, GROUND - 6 * T, 2 * T, 6 * T,
      props=[prop("monster1", s1, "object"), prop("monster2", s2, "object")])
L.obj("HealthPotion", "Potion4", 162 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 40, "int")])
k1 = patrol("SkeletonKnight", "GateKnight", 168, 2.5, 2.5)
k2 = patrol("Skeleton", "GateSkeleton", 171, 2.0, 1.5)
L.obj("Barrier", "InnerGate", 177 * T, GROUND - 12 * T, 1 * T, 12 * T,
      props=[prop("guard1", k1, "object"), prop("guard2", k2, "object")])
hidden = L.coins("CoinGolden", 180, 4, GROUND - 1.5 * T, name="Toll")
hidden.append(L.obj("RedDiamond", "TollDiamond", 185.5 * T, GROUND - 2 * T, point=True))
L.obj("Reveal", "Toll", 179 * T, GROUND - 3 * T, 8 * T, 3 * T,
      props=[prop(f"object{i + 1}", h, "object") for i, h in enumerate(hidden)]
      + [prop("guard1", k1, "object"), prop("guard2", k2, "object")])
launcher("Launcher3", 191, 2.0)
L.coins("CoinSilver", 194, 5, GROUND - 1.5 * T)
L.obj("LevelEnd", "Finish", 203 * T, GROUND - 6 * T, 3 * T, 6 * T)

L.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level15.tmj", W, theme="fortress")
