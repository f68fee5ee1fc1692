"""Effects, pickups and touch-control icons (flat SVG, no filters)."""
import math

from parts import OUTLINE, Part, ellipse, lin, line, path, rad


def slash_arc():
    """The sword's smear around its centre, pointing along +x: thin and faint at the trailing
    (upper) end, thick and bright at the leading (lower) end. Mirror it vertically for upward blows."""
    outer, thick, span = 118, 58, 80
    angles = [span - i * (2 * span) / 40 for i in range(41)]

    def width(a):
        u = (span - a) / (2 * span)  # 0 trailing .. 1 leading
        return thick * max(0.02, math.sin(math.pi * min(1.0, u ** 1.5 * 0.92 + 0.04)) ** 0.6)

    outer_pts = [(outer * math.cos(math.radians(a)), -outer * math.sin(math.radians(a))) for a in angles]
    inner_pts = [((outer - width(a)) * math.cos(math.radians(a)), -(outer - width(a)) * math.sin(math.radians(a)))
                 for a in reversed(angles)]
    d = "M " + " L ".join(f"{x:.1f},{y:.1f}" for x, y in outer_pts + inner_pts) + " Z"
    defs = (lin("body", [(0, "#ffffff", 0.05), (40, "#ffffff", 0.55), (100, "#ffffff", 1.0)])
            + lin("edge", [(0, "#ffffff", 0.0), (100, "#ffffff", 1.0)]))
    b = f'    <path d="{d}" fill="url(#body)"/>\n'
    # a bright cutting edge along the outside, growing towards the leading end
    edge_out = outer_pts[10:]
    edge_in = [((outer - 12) * math.cos(math.radians(a)), -(outer - 12) * math.sin(math.radians(a))) for a in reversed(angles[10:])]
    d2 = "M " + " L ".join(f"{x:.1f},{y:.1f}" for x, y in edge_out + edge_in) + " Z"
    b += f'    <path d="{d2}" fill="url(#edge)"/>\n'
    return Part("slash_arc", b, (-4, -124, 124, 124), defs)


def charge_glow():
    """Soft light along a blade (grip at the origin, blade along +x): the special attack's charge."""
    defs = rad("glow", [(0, "#ffffff", 1.0), (50, "#ffffff", 0.7), (100, "#ffffff", 0.0)])
    b = ellipse(66, 0, 92, 40, "url(#glow)")
    return Part("charge_glow", b, (-26, -40, 158, 40), defs)


def impact_burst():
    defs = (rad("ring", [(0, "#ffffff", 0.0), (55, "#ffffff", 0.0), (80, "#ffffff", 0.55), (100, "#ffffff", 0.0)])
            + rad("core", [(0, "#ffffff", 0.9), (100, "#ffffff", 0.0)]))
    b = ellipse(0, 0, 120, 30, "url(#ring)")
    b += ellipse(0, -8, 60, 26, "url(#core)")
    for i, (a, l) in enumerate([(20, 70), (45, 90), (70, 64), (110, 64), (135, 90), (160, 70)]):
        x, y = math.cos(math.radians(a)), -math.sin(math.radians(a))
        b += line(f"M {x * 30:.1f},{y * 18:.1f} L {x * (30 + l):.1f},{y * (18 + l * 0.7):.1f}", "#ffffff", 7 - i % 2 * 2, 0.85)
    return Part("impact_burst", b, (-124, -100, 124, 34), defs)


def shadow():
    defs = rad("shadow", [(0, "#140c1c", 0.55), (55, "#140c1c", 0.32), (100, "#140c1c", 0.0)])
    return Part("shadow", ellipse(0, 0, 120, 32, "url(#shadow)"), (-120, -32, 120, 32), defs)


def puff(cx, cy, r, light, dark):
    return (ellipse(cx, cy, r, r * 0.9, dark, OUTLINE, 3.6)
            + ellipse(cx - r * 0.18, cy - r * 0.2, r * 0.72, r * 0.6, light))


def dust_jump():
    # a burst of puffs kicked out sideways and down from the take-off point (the pivot)
    light, dark = "#fbf3e6", "#d9c8b4"
    b = ""
    for cx, cy, r in [(-170, 0, 30), (-118, -30, 48), (-56, -14, 40), (0, -52, 50), (58, -18, 44), (116, -36, 46),
                      (168, -2, 30), (-10, 6, 34)]:
        b += puff(cx, cy, r, light, dark)
    b += line("M -60,-110 L -86,-150 M 4,-124 L 8,-170 M 70,-104 L 100,-144", "#fbf3e6", 9, 0.8)
    return Part("dust_jump", b, (-206, -178, 220, 46), "")


def dust_land():
    light, dark = "#fbf3e6", "#d9c8b4"
    b = ""
    for cx, cy, r in [(-236, 0, 24), (-180, -18, 38), (-110, -34, 48), (-40, -12, 36), (30, -36, 48), (104, -26, 44),
                      (170, -10, 34), (226, 2, 22)]:
        b += puff(cx, cy, r, light, dark)
    return Part("dust_land", b, (-264, -90, 252, 46), "")


def dust_puff():
    # soft particle texture (white, tinted by the particle colour)
    defs = rad("puff", [(0, "#ffffff", 1.0), (60, "#ffffff", 0.85), (100, "#ffffff", 0.0)])
    return Part("dust_puff", ellipse(0, 0, 50, 50, "url(#puff)"), (-50, -50, 50, 50), defs)


def throw_star():
    # the flying throwing star with a faint spin trail; rotate the object to spin it
    defs = (lin("steel", [(0, "#f4f8ff"), (55, "#b8c6da"), (100, "#6a7a94")], x2="100%", y2="100%")
            + rad("trail", [(0, "#ffffff", 0.0), (70, "#dff0ff", 0.0), (86, "#dff0ff", 0.5), (100, "#dff0ff", 0.0)]))
    b = ellipse(0, 0, 44, 44, "url(#trail)")
    r, k = 36, 10
    pts = []
    for i in range(4):
        a = math.radians(90 * i)
        tip = (r * math.cos(a), -r * math.sin(a))
        side = (k * math.cos(a + math.radians(45)) * 1.4, -k * math.sin(a + math.radians(45)) * 1.4)
        # curved blades: the tip, then a hooked edge back to the hub
        pts.append(f"L {tip[0]:.1f},{tip[1]:.1f}")
        ctrl = (r * 0.35 * math.cos(a + math.radians(20)), -r * 0.35 * math.sin(a + math.radians(20)))
        pts.append(f"Q {ctrl[0]:.1f},{ctrl[1]:.1f} {side[0]:.1f},{side[1]:.1f}")
    d = "M " + pts[-1].split()[-1] + " " + " ".join(pts) + " Z"
    b += path(d, "url(#steel)", OUTLINE, 4)
    b += ellipse(0, 0, 9, 9, "#8e9bb0", OUTLINE, 3.4)
    b += ellipse(0, 0, 3.5, 3.5, OUTLINE)
    b += line("M -4,-22 L 2,-30", "#ffffff", 2.6, 0.9)
    return Part("throw_star", b, (-46, -46, 46, 46), defs)


def pick_ring():
    defs = rad("ring", [(0, "#ffffff", 0.0), (62, "#ffffff", 0.0), (82, "#fff6c8", 0.9), (100, "#ffffff", 0.0)])
    return Part("pick_ring", ellipse(0, 0, 80, 80, "url(#ring)"), (-80, -80, 80, 80), defs)


def sparkle():
    defs = rad("glow", [(0, "#ffffff", 0.8), (100, "#ffffff", 0.0)])
    b = ellipse(0, 0, 26, 26, "url(#glow)")
    b += path("M 0,-40 C 4,-8 8,-4 40,0 C 8,4 4,8 0,40 C -4,8 -8,4 -40,0 C -8,-4 -4,-8 0,-40 Z", "#ffffff", None)
    return Part("pick_sparkle", b, (-40, -40, 40, 40), defs)


def potion(kind):
    if kind == "health":
        c0, c1, c2, glow = "#ff7a7a", "#e0303a", "#8e1424", "#ff5a5a"
    else:
        c0, c1, c2, glow = "#8af2ff", "#2aa8f0", "#1650a8", "#5ad8ff"
    defs = (rad("liquid", [(0, c0), (60, c1), (100, c2)], cx="38%", cy="35%", r="70%")
            + rad("aura", [(0, glow, 0.45), (100, glow, 0.0)])
            + lin("glass", [(0, "#ffffff", 0.55), (100, "#ffffff", 0.1)])
            + lin("cork", [(0, "#c88a50"), (100, "#7a4a26")]))
    b = ellipse(0, -4, 64, 64, "url(#aura)")
    # round flask with a neck
    b += path("M -10,-42 L 10,-42 L 10,-26 C 30,-20 40,-4 38,14 C 36,34 20,46 0,46 C -20,46 -36,34 -38,14 "
              "C -40,-4 -30,-20 -10,-26 Z", "url(#liquid)")
    b += path("M -32,8 C -24,14 24,14 32,8 C 30,30 18,40 0,40 C -18,40 -30,30 -32,8 Z", c2, None, extra=' opacity="0.35"')
    b += path("M -22,-8 C -28,0 -30,10 -28,18 C -24,6 -18,-2 -12,-8 Z", "#ffffff", None, extra=' opacity="0.75"')
    b += ellipse(14, -4, 4, 6, "#ffffff", opacity=0.7)
    b += path("M -13,-54 L 13,-54 L 12,-40 L -12,-40 Z", "url(#cork)", OUTLINE, 3.6)
    b += path("M -14,-42 L 14,-42 L 14,-36 L -14,-36 Z", "#e8eef8", OUTLINE, 3)
    if kind == "health":
        b += path("M -6,-2 L 6,-2 L 6,8 L 16,8 L 16,20 L 6,20 L 6,30 L -6,30 L -6,20 L -16,20 L -16,8 L -6,8 Z",
                  "#ffffff", OUTLINE, 3)
    else:
        b += path("M 4,-6 L -12,16 L -1,16 L -6,34 L 12,10 L 1,10 Z", "#fff6a0", OUTLINE, 3)
    return Part(f"potion_{kind}", b, (-64, -68, 64, 60), defs)


# ---------------------------------------------------------------- touch controls

ICON_SIZE = 160  # reference pixels


def glyph(kind, col):
    """White glyph paths centred on (0, 0), about 80 units across."""
    if kind == "left":
        return path("M 22,-34 L -26,0 L 22,34 Z", col, OUTLINE, 6)
    if kind == "right":
        return path("M -22,-34 L 26,0 L -22,34 Z", col, OUTLINE, 6)
    if kind == "jump":
        return (path("M 0,-40 L 32,-4 L 13,-4 L 13,18 L -13,18 L -13,-4 L -32,-4 Z", col, OUTLINE, 6)
                + path("M -26,28 C -12,36 12,36 26,28", "none", col, 7))
    if kind == "attack":
        return (path("M 30,-36 L 38,-38 L 36,-30 L -6,12 L -12,6 Z", col, OUTLINE, 5)
                + path("M -20,2 L -2,20 L -6,24 L -12,18 L -24,30 L -30,24 L -18,12 L -24,6 Z", col, OUTLINE, 5))
    if kind == "fire":
        r, k = 38, 11
        d = f"M 0,{-r} L {k},{-k} L {r},0 L {k},{k} L 0,{r} L {-k},{k} L {-r},0 L {-k},{-k} Z"
        return path(d, col, OUTLINE, 5) + ellipse(0, 0, 7, 7, OUTLINE)
    if kind == "skill":
        # a blade striking down over a burst
        b = ""
        for i in range(8):
            a = math.radians(i * 45 + 22.5)
            b += line(f"M {math.cos(a) * 24:.1f},{math.sin(a) * 24:.1f} L {math.cos(a) * 40:.1f},{math.sin(a) * 40:.1f}",
                      col, 6)
        b += path("M -6,-40 L 6,-40 L 6,14 L 0,26 L -6,14 Z", col, OUTLINE, 5)
        b += path("M -18,16 L 18,16 L 18,24 L -18,24 Z", col, OUTLINE, 4)
        return b
    raise ValueError(kind)


ICON_COLOURS = {
    "left": ("#5a6a8a", "#2c3450"), "right": ("#5a6a8a", "#2c3450"), "jump": ("#4ac06a", "#1e6a34"),
    "attack": ("#ff7a3a", "#b02a14"), "fire": ("#3ab0ff", "#1450b0"), "skill": ("#c060ff", "#5a1ab0"),
}


def icon(kind, ready):
    c0, c1 = ICON_COLOURS[kind]
    if not ready:
        c0, c1 = "#6a6a74", "#34343c"
    defs = (rad("face", [(0, c0), (100, c1)], cx="40%", cy="30%", r="80%")
            + lin("rim", [(0, "#ffffff", 0.7), (100, "#ffffff", 0.0)]))
    h = ICON_SIZE / 2
    b = ellipse(0, 4, h - 6, h - 6, "#140c1c", opacity=0.45)  # drop shadow
    b += ellipse(0, 0, h - 8, h - 8, "url(#face)", OUTLINE, 6)
    b += path(f"M {-h + 22},-10 C {-h + 26},{-h + 26} {h - 26},{-h + 26} {h - 22},-10 "
              f"C {h - 34},{-h + 40} {-h + 34},{-h + 40} {-h + 22},-10 Z", "url(#rim)", None)
    b += ellipse(0, 0, h - 16, h - 16, "none", "#ffffff", 3, 0.35 if ready else 0.15)
    b += glyph(kind, "#ffffff" if ready else "#a8a8b0")
    return Part(f"{kind}_{'on' if ready else 'off'}", b, (-h, -h, h, h), defs)
