#!/usr/bin/env python3
"""Writes assets/levels/Level14.tmj, the high ramparts of the desert ruins: demon birds circle over
the broken walls and shoot fireballs, launchers spit fire between the merlons, trolls hold the
gatehouse.

The .tmj is the source of truth once written (open it in Tiled); this script keeps the first
layout reproducible."""
import sys

from levelkit import GROUND, T, Level, prop

L = Level()
W = 184
L.walls(W)
L.obj("SpawnPoint", "Player", 3 * T, GROUND, point=True)


def block(name, x0, x1, height):
    """A sandstone block standing on the ground, `height` units tall."""
    return L.obj("Terrain", name, x0 * T, GROUND - height * T, (x1 - x0) * T, height * T)


def bird(name, x, height=4.0, span=4.0):
    return L.obj("DemonBird", name, x * T, GROUND - height * T, point=True,
                 props=[prop("distanceLeft", span), prop("distanceRight", span)])


def launcher(name, x, interval=2.2):
    return L.obj("FireballLauncher", name, x * T, GROUND, point=True, props=[prop("timeInterval", interval)])


# 1. The rampart walk: a first bird over open ground, coins along the wall.
L.ground("Rampart1", 0, 48)
L.coins("CoinSilver", 6, 4, GROUND - 1.5 * T)
L.enemy("Chum", "Pot1", 12, [prop("maxHP", 20, "int")])
bird("Bird1", 22, 3.6)
L.coins("CoinGolden", 20, 3, GROUND - 3.2 * T)
L.enemy("Troll", "Watchman", 28, [prop("distanceLeft", 2.5), prop("distanceRight", 2.5)])
launcher("Launcher1", 33, 2.0)
block("Merlon1", 37, 40, 1.5)
L.coins("CoinSilver", 37.5, 3, GROUND - 2.8 * T)
L.enemy("Skeleton", "Sentry1", 44, [prop("distanceLeft", 2.5), prop("distanceRight", 2.5)])

# 2. A breach in the wall: a spiked drop; a plank above it leads to a potion for the bold.
L.ground("BreachFloor", 48, 54, GROUND + 3 * T, 5 * T)
L.obj("SpikePit", "Breach", 48 * T, GROUND + 2.4 * T, 6 * T, 0.6 * T, props=[prop("damage", 30, "int")])
L.coins("CoinGolden", 48.8, 4, GROUND - 3.4 * T)
L.obj("OneWayPlatform", "BreachPlank", 50 * T, GROUND - 4.6 * T, 3 * T, 0.3 * T)
L.obj("HealthPotion", "Potion1", 51.5 * T, GROUND - 5.4 * T, point=True, props=[prop("amount", 50, "int")])

# 3. The second rampart: a bird and a troll between the launchers.
L.ground("Rampart2", 54, W)  # one stretch on to the gatehouse: no seam in the wall walk
launcher("Launcher2", 60, 2.4)
b2 = bird("Bird2", 68, 4.4, 5.0)
t1 = L.enemy("Troll", "Spear1", 74, [prop("distanceLeft", 3.0), prop("distanceRight", 3.0)])
# When the bird and the troll fall, two skeletons climb up from the wall walk.
c1 = L.enemy("Skeleton", "Climber1", 77, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
c2 = L.enemy("Skeleton", "Climber2", 92, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.obj("Wave", "Climbers", 75 * T, GROUND - 4 * T, 4 * T, 4 * T,
      props=[prop("guard1", b2, "object"), prop("guard2", t1, "object"),
             prop("monster1", c1, "object"), prop("monster2", c2, "object")])
block("Merlon2", 80, 83, 1.6)
block("Merlon3", 86, 89, 2.8)
L.coins("CoinSilver", 86.4, 3, GROUND - 4.1 * T)
launcher("Launcher3", 93, 1.8)
L.obj("EnergyPotion", "Potion2", 108 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 60, "int")])

# 4. The gatehouse: walking in brings down two birds; a troll and a skeleton hold the gate.
b1 = bird("Swoop1", 124, 4.0, 3.0)
b2 = bird("Swoop2", 130, 5.0, 3.0)
L.obj("MonsterZone", "Gatehouse", 114 * T, GROUND - 6 * T, 2 * T, 6 * T,
      props=[prop("monster1", b1, "object"), prop("monster2", b2, "object")])
g1 = L.enemy("Troll", "GateTroll", 134, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
g2 = L.enemy("Skeleton", "GateSkeleton", 138, [prop("distanceLeft", 2.0), prop("distanceRight", 2.0)])
L.obj("HealthPotion", "Potion3", 120 * T, GROUND - 0.8 * T, point=True, props=[prop("amount", 40, "int")])
L.obj("Barrier", "Gate", 142 * T, GROUND - 12 * T, 1 * T, 12 * T,
      props=[prop("guard1", g1, "object"), prop("guard2", g2, "object")])

# 5. Beyond the gate: the watchtower's stair, its treasure shown once the gate's keepers fall.
block("Stair1", 148, 152, 1.5)
block("Stair2", 152, 156, 2.8)
hidden = L.coins("CoinGolden", 152.4, 3, GROUND - 4.2 * T, name="Watch")
hidden.append(L.obj("Diamond", "WatchDiamond", 156 * T, GROUND - 4.4 * T, point=True))
L.obj("Reveal", "Watch", 150 * T, GROUND - 5 * T, 7 * T, 2 * T,
      props=[prop(f"object{i + 1}", h, "object") for i, h in enumerate(hidden)]
      + [prop("guard1", g1, "object"), prop("guard2", g2, "object")])
launcher("Launcher4", 163, 1.6)
L.coins("CoinSilver", 167, 5, GROUND - 1.5 * T)
L.obj("LevelEnd", "Finish", 177 * T, GROUND - 6 * T, 3 * T, 6 * T)

L.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Level14.tmj", W, theme="desert")
