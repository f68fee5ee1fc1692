"""Pieces the volcano levels share (tools/make_level17.py .. make_level20.py), on top of levelkit."""
from levelkit import GROUND, T, prop


def lava_pit(L, name, x0, x1, depth=3.0, damage=25):
    """A pit from x0 to x1 (units) of lava one unit under the ground line, on a floor of basalt."""
    L.obj("Lava", name, x0 * T, GROUND + 1 * T, (x1 - x0) * T, depth * T, props=[prop("damage", damage, "int")])
    L.ground(name + "Floor", x0, x1, GROUND + (1 + depth) * T, 4 * T)


def ferry(L, name, x0, x1, top=0.0, width=3.0, speed=2.5, wait=1.2, dock_gap=0.15):
    """A platform shuttling over a pit between the ledges at x0 and x1 (units); its top `top` units
    above the ground line. It starts docked at the near ledge."""
    cx0 = x0 + dock_gap + width / 2
    cx1 = x1 - dock_gap - width / 2
    y = GROUND - top * T
    path = L.obj("", name + "Path", cx0 * T, y, polyline=[(0, 0), ((cx1 - cx0) * T, 0)])
    L.obj("MovingPlatform", name, (cx0 - width / 2) * T, y, width * T, 0.45 * T,
          props=[prop("path", path, "object"), prop("speed", speed), prop("waitTime", wait)])

