"""Skin preview images: the parts composed in the guard stance into one SVG per skin."""
import math
import re

import parts
import rig


def affine(x, y, deg, sx=1.0, sy=1.0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (c * sx, s * sx, -s * sy, c * sy, x, y)


def mul(m, n):
    a, b, c, d, e, f = m
    A, B, C, D, E, F = n
    return (a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D, a * E + c * F + e, b * E + d * F + f)


def world_bones(pose):
    local = rig.solve(pose)
    world = {}
    for name, parent, x, y in rig.BONES:
        r, (tx, ty) = local.get(name, (0, (0, 0)))
        m = affine(x + tx, y + ty, r)
        world[name] = mul(world[parent], m) if parent else m
    return world


def compose(skin_index, slots, size=320):
    skin = parts.SKINS[skin_index]
    world = world_bones(rig.STANCE)
    # world (y up, the hero's centre at 0) -> picture (y down); the hero fills most of the card
    k = size / 3.1
    view = (k, 0, 0, -k, size / 2 - 0.05 * k, size / 2 + 0.02 * k)
    defs, body = "", ""
    makers = {f.__name__: f for f in parts.BODY_PARTS}
    for slot, bone, part, _colour in slots:
        if part not in makers or slot in ("star", "starTop") or slot.endswith("Top"):
            continue
        if part == "pauldron" and skin["armour"] == 0:
            continue
        p = makers[part](skin)
        prefix = f"{slot}_"
        pdefs = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', p.defs)
        pbody = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", p.body)
        m = mul(view, mul(world[bone], (0.01, 0, 0, -0.01, 0, 0)))
        defs += pdefs
        body += f'  <g transform="matrix({" ".join(f"{v:.5f}" for v in m)})">\n{pbody}  </g>\n'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {size} {size}" width="{size}" height="{size}">\n'
            f"  <defs>\n{defs}  </defs>\n{body}</svg>\n")
