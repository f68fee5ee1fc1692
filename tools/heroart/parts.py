"""Zorvan's body parts as SVG, one set per skin.

Every part is authored around its joint at (0, 0) in SVG units (100 units = 1 world unit), y down.
`Part` turns that into a file with a positive viewBox and the pivot fractions the rig needs.
"""

OUTLINE = "#1e1428"
OW = 4.2  # outline width, SVG units (0.042 world units)


class Part:
    def __init__(self, name, body, box, defs=""):
        self.name = name
        self.body = body
        self.defs = defs
        self.x0, self.y0, self.x1, self.y1 = box

    @property
    def w(self):
        return self.x1 - self.x0

    @property
    def h(self):
        return self.y1 - self.y0

    def svg(self):
        w, h = self.w, self.h
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w:g} {h:g}" width="{w:g}" height="{h:g}">\n'
            f"  <defs>\n{self.defs}  </defs>\n"
            f'  <g transform="translate({-self.x0:g} {-self.y0:g})">\n{self.body}  </g>\n</svg>\n'
        )

    def attachment(self, path):
        # pivot from the image's bottom-left, 0..1
        return {
            "image": path,
            "width": round(self.w / 100, 4),
            "height": round(self.h / 100, 4),
            "pivotX": round(-self.x0 / self.w, 4),
            "pivotY": round(self.y1 / self.h, 4),
        }


def lin(id_, stops, x1="0%", y1="0%", x2="0%", y2="100%"):
    s = "".join(f'      <stop offset="{o}%" stop-color="{c}"{f" stop-opacity={chr(34)}{a}{chr(34)}" if a is not None else ""}/>\n'
                for o, c, a in [(st + (None,))[:3] for st in stops])
    return f'    <linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">\n{s}    </linearGradient>\n'


def rad(id_, stops, cx="50%", cy="50%", r="50%"):
    s = "".join(f'      <stop offset="{o}%" stop-color="{c}"{f" stop-opacity={chr(34)}{a}{chr(34)}" if a is not None else ""}/>\n'
                for o, c, a in [(st + (None,))[:3] for st in stops])
    return f'    <radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}">\n{s}    </radialGradient>\n'


def path(d, fill, stroke=OUTLINE, sw=OW, extra=""):
    st = f' stroke="{stroke}" stroke-width="{sw:g}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    return f'    <path d="{d}" fill="{fill}"{st}{extra}/>\n'


def line(d, stroke, sw, opacity=1.0):
    op = f' opacity="{opacity:g}"' if opacity < 1 else ""
    return f'    <path d="{d}" fill="none" stroke="{stroke}" stroke-width="{sw:g}" stroke-linecap="round" stroke-linejoin="round"{op}/>\n'


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=OW, opacity=1.0):
    st = f' stroke="{stroke}" stroke-width="{sw:g}"' if stroke else ""
    op = f' opacity="{opacity:g}"' if opacity < 1 else ""
    return f'    <ellipse cx="{cx:g}" cy="{cy:g}" rx="{rx:g}" ry="{ry:g}" fill="{fill}"{st}{op}/>\n'


def capsule(x, y0, y1, w0, w1):
    """A limb from (x, y0) down to (x, y1), width w0 at the top and w1 at the bottom, round ends."""
    a, b = w0 / 2, w1 / 2
    return (f"M {x - a:g},{y0:g} C {x - a:g},{y0 - a * 1.3:g} {x + a:g},{y0 - a * 1.3:g} {x + a:g},{y0:g} "
            f"L {x + b:g},{y1:g} C {x + b:g},{y1 + b * 1.3:g} {x - b:g},{y1 + b * 1.3:g} {x - b:g},{y1:g} Z")


# ---------------------------------------------------------------- palettes

SKINS = [
    {   # 0: the apprentice: blue tunic, red scarf, plain steel
        "name": "Apprentice",
        "skin": ("#ffe0c4", "#f2b98f", "#d9936a"),
        "hair": ("#7a4a2a", "#4e2c18", "#a86a3e"),
        "eye": ("#3a8fd8", "#164a86"),
        "cloth": ("#4f9be0", "#2f6fb8", "#1f4f8c"),
        "cloth2": ("#e9edf5", "#b9c3d6"),
        "pants": ("#3a4a6a", "#26324c"),
        "boot": ("#8a5a34", "#5e3a1e"),
        "belt": ("#7a4a26", "#4e2c14"),
        "metal": ("#d8e0ea", "#8e9bb0"),
        "trim": "#f2c14e",
        "scarf": ("#f25a4a", "#c23434", "#8e1f2a"),
        "band": ("#e84a3c", "#a8262a"),
        "blade": ("#f4f8ff", "#b8c6da", "#7d8ca4"),
        "hilt": ("#6a3e22", "#f2c14e"),
        "glow": None,
        "slash": "dff0ffff",
        "armour": 0,
    },
    {   # 1: the ronin: dark teal gi, leather guard on the front shoulder, bronze fittings
        "name": "Ronin",
        "skin": ("#ffdcc0", "#eeb48a", "#d08c64"),
        "hair": ("#2a2a3a", "#14141e", "#4a4a66"),
        "eye": ("#e8a23a", "#8a4a12"),
        "cloth": ("#3bb59a", "#21806c", "#14584a"),
        "cloth2": ("#f4e6c8", "#cdb68a"),
        "pants": ("#2a3440", "#181e28"),
        "boot": ("#3a2a22", "#201612"),
        "belt": ("#c8892e", "#8a5a1a"),
        "metal": ("#e8b36a", "#a0662a"),
        "trim": "#ffd27a",
        "scarf": ("#ffb13b", "#e07a1a", "#9c4a0e"),
        "band": ("#2a3440", "#141a22"),
        "blade": ("#fffaf0", "#d6cdb8", "#9a8e74"),
        "hilt": ("#2a1a14", "#e8b36a"),
        "glow": None,
        "slash": "fff0c8ff",
        "armour": 1,
    },
    {   # 2: the knight: silver plate, royal blue, a blade with a cold glow
        "name": "Knight",
        "skin": ("#ffe4cc", "#f0bc96", "#d49670"),
        "hair": ("#f6d56a", "#c99a2e", "#fff2b0"),
        "eye": ("#4ad8ff", "#1a6ea0"),
        "cloth": ("#4a5ee8", "#2f3fb0", "#1c2678"),
        "cloth2": ("#ffffff", "#d6def0"),
        "pants": ("#2a3070", "#181c48"),
        "boot": ("#c8d2e2", "#7a869e"),
        "belt": ("#3a4070", "#1e2244"),
        "metal": ("#f2f6fc", "#9aa8c0"),
        "trim": "#ffd04a",
        "scarf": ("#ffffff", "#cfe0ff", "#8ea6d8"),
        "band": ("#e8eef8", "#98a6c0"),
        "blade": ("#ffffff", "#bff2ff", "#5ec8ec"),
        "hilt": ("#24306e", "#ffd04a"),
        "glow": "#6ee8ff",
        "slash": "a8f2ffff",
        "armour": 2,
    },
    {   # 3: the flame lord: black and crimson plate with gold, a burning blade
        "name": "Flame Lord",
        "skin": ("#ffe0c8", "#eeb690", "#cf8e68"),
        "hair": ("#f4f2ff", "#b4b0d0", "#ffffff"),
        "eye": ("#ff5a2a", "#a01a0a"),
        "cloth": ("#e0303a", "#a01826", "#600c18"),
        "cloth2": ("#5a4e6e", "#2e263a"),
        "pants": ("#3e3448", "#221c2a"),
        "boot": ("#5a4e6e", "#2e263a"),
        "belt": ("#2a2232", "#120e18"),
        "metal": ("#85789c", "#41365a"),
        "trim": "#ffc23a",
        "scarf": ("#ffd04a", "#ff6a1a", "#c0141a"),
        "band": ("#2a2232", "#120e18"),
        "blade": ("#fff6c0", "#ffb03a", "#ff4a1a"),
        "hilt": ("#1a1420", "#ffc23a"),
        "glow": "#ff7a2a",
        "slash": "ffb060ff",
        "armour": 3,
    },
]


# ---------------------------------------------------------------- parts

def head(p, face="open"):
    s0, s1, s2 = p["skin"]
    e0, e1 = p["eye"]
    defs = (rad("skin", [(0, s0), (70, s1), (100, s2)], cx="62%", cy="38%", r="70%")
            + lin("iris", [(0, e1), (100, e0)]))
    b = ""
    b += path("M -7,-10 L 8,-10 L 7,4 L -6,4 Z", s2)  # neck
    b += path("M -27,-32 C -29,-54 -13,-68 4,-68 C 23,-68 34,-54 33,-36 C 33,-22 27,-11 17,-4 "
              "C 12,-1 5,0 0,-3 C -12,-8 -25,-17 -27,-32 Z", "url(#skin)")
    b += ellipse(-16, -30, 5, 7, s1, OUTLINE, 3)  # ear, mostly under the hair
    b += line("M -16,-33 C -14,-31 -14,-28 -16,-27", s2, 2)
    # eyes: tall irises under a heavy upper lash, the near eye larger
    for cx, rx, ry in ((22, 6.0, 8.6), (9, 4.6, 7.8)):
        if face == "open":
            b += ellipse(cx, -28.5, rx, ry, "#ffffff")
            b += ellipse(cx + 1.0, -27.5, rx * 0.78, ry * 0.84, "url(#iris)")
            b += ellipse(cx + 1.4, -26.8, rx * 0.36, ry * 0.4, "#140c1c")
            b += ellipse(cx + 2.6, -31, 1.8, 2.3, "#ffffff")
            b += path(f"M {cx - rx - 1.5:g},-31 C {cx - rx:g},{-28.5 - ry - 2:g} {cx + rx:g},{-28.5 - ry - 2.5:g} {cx + rx + 2:g},-33 "
                      f"C {cx + rx:g},{-28.5 - ry:g} {cx - rx:g},{-28.5 - ry + 0.5:g} {cx - rx - 1.5:g},-31 Z", OUTLINE, OUTLINE, 1.6)
        elif face == "closed":
            b += line(f"M {cx - rx - 1:g},-27 C {cx - rx * 0.4:g},-23.5 {cx + rx * 0.4:g},-23.5 {cx + rx + 1.5:g},-27.5", OUTLINE, 3.4)
        else:  # squeezed shut in pain
            b += line(f"M {cx - rx:g},-33 L {cx + rx * 0.6:g},-28 L {cx - rx:g},-23", OUTLINE, 3.2)
    # brows: inner ends low, a determined look (raised in pain)
    if face == "hurt":
        b += line("M 16,-43 L 29,-41", OUTLINE, 4.2)
        b += line("M 3,-41 L 12,-44", OUTLINE, 3.6)
    else:
        b += line("M 16,-41 L 29,-45", OUTLINE, 4.2)
        b += line("M 3,-43.5 L 12,-41", OUTLINE, 3.6)
    b += line("M 30.5,-24 C 32,-22 31,-20 29,-20", s2, 2.4)  # nose
    if face == "hurt":
        b += path("M 15,-14 C 18,-17 24,-17 26,-14 C 25,-9 17,-9 15,-14 Z", "#6a1e2a", OUTLINE, 2.2)
    else:
        b += line("M 16,-12 C 19,-10 23,-11 25,-13.5", "#8a3a3a", 2.6)  # mouth
    b += ellipse(25, -18, 4.5, 2.6, "#ff7a8a", opacity=0.45)
    name = {"open": "head", "closed": "head_blink", "hurt": "head_hurt"}[face]
    return Part(name, b, (-34, -74, 40, 8), defs)


def head_blink(p):
    return head(p, "closed")


def head_hurt(p):
    return head(p, "hurt")


def hair(p):
    h0, h1, h2 = p["hair"]
    b0, b1 = p["band"]
    defs = (lin("hair", [(0, h2), (45, h0), (100, h1)], x1="70%", y1="0%", x2="20%", y2="100%")
            + lin("band", [(0, b0), (100, b1)]))
    b = ""
    level = p["armour"]
    # spiky crown swept back and up
    b += path("M 33,-44 Q 38,-56 44,-66 Q 34,-64 26,-70 Q 28,-82 24,-94 Q 14,-84 6,-80 Q 0,-92 -8,-100 "
              "Q -10,-88 -14,-80 Q -26,-88 -42,-90 Q -34,-78 -28,-70 Q -44,-72 -60,-70 Q -46,-62 -36,-56 "
              "Q -50,-50 -60,-42 Q -46,-40 -34,-42 Q -42,-32 -46,-20 Q -34,-26 -24,-30 "
              "C -22,-36 -18,-40 -14,-42 C -4,-48 12,-48 33,-44 Z", "url(#hair)")
    # bangs over the forehead
    b += path("M 36,-50 Q 38,-40 34,-30 Q 31,-36 28,-40 Q 26,-34 22,-29 Q 20,-36 18,-42 Q 14,-37 10,-34 "
              "Q 10,-40 10,-45 C 4,-45 0,-47 -4,-50 C 6,-62 28,-62 36,-50 Z", "url(#hair)")
    b += line("M -6,-74 C 4,-79 14,-77 20,-71", h2, 3.4, 0.8)  # shine
    if level == 0:
        # a red cloth band with two tails blowing back
        b += path("M -26,-44 L -40,-40 L -50,-30 L -38,-34 L -44,-22 L -30,-36 Z", "url(#band)")
        b += path("M -27,-50 C -6,-58 18,-58 33,-52 L 33,-45 C 18,-51 -6,-51 -25,-43 Z", "url(#band)")
    elif level == 1:
        # dark band with a bronze plate
        b += path("M -27,-50 C -6,-58 18,-58 33,-52 L 33,-44 C 18,-50 -6,-50 -25,-42 Z", "url(#band)")
        b += path("M 8,-56 L 28,-54 L 27,-46 L 8,-48 Z", p["metal"][0], OUTLINE, 3)
        b += ellipse(18, -51, 2.4, 2.4, p["trim"])
        b += path("M -26,-44 L -42,-42 L -52,-34 L -38,-36 L -46,-26 L -30,-37 Z", "url(#band)")
    elif level == 2:
        # silver circlet with wings and a blue gem
        b += path("M -27,-51 C -6,-60 18,-60 33,-53 L 33,-46 C 18,-52 -6,-52 -25,-44 Z", "url(#band)")
        b += path("M -22,-50 L -42,-66 L -34,-48 L -46,-58 L -30,-44 Z", p["metal"][0], OUTLINE, 3)
        b += path("M 14,-60 L 20,-52 L 14,-45 L 8,-52 Z", "#5ee0ff", OUTLINE, 3)
        b += ellipse(13, -55, 1.6, 2, "#ffffff")
    else:
        # black crown with gold trim, two swept horns and a red gem
        b += path("M -27,-52 C -6,-62 18,-62 33,-54 L 33,-45 C 18,-51 -6,-51 -25,-43 Z", "url(#band)")
        b += line("M -26,-47 C -6,-55 18,-55 33,-49", p["trim"], 2.4)
        b += path("M -10,-58 C -18,-72 -34,-80 -52,-78 C -38,-74 -28,-66 -22,-52 Z", "#2a2232", OUTLINE, 3.4)
        b += path("M 14,-61 C 12,-74 4,-84 -8,-90 C 0,-80 4,-70 4,-58 Z", "#2a2232", OUTLINE, 3.4)
        b += line("M -14,-62 C -22,-70 -32,-75 -44,-76", p["trim"], 2.2, 0.9)
        b += path("M 17,-62 L 23,-54 L 17,-46 L 11,-54 Z", "#ff3a2a", OUTLINE, 3)
        b += ellipse(16, -57, 1.6, 2, "#ffd0a0")
    return Part("hair", b, (-66, -106, 48, -12), defs)


def torso(p):
    c0, c1, c2 = p["cloth"]
    w0, w1 = p["cloth2"]
    bl0, bl1 = p["belt"]
    m0, m1 = p["metal"]
    sc0, sc1, sc2 = p["scarf"]
    level = p["armour"]
    defs = (lin("cloth", [(0, c2), (55, c0), (100, c1)], x2="100%", y2="0%")
            + lin("belt", [(0, bl0), (100, bl1)])
            + lin("metal", [(0, m1), (50, m0), (100, m1)], x2="100%", y2="0%")
            + lin("scarf", [(0, sc0), (60, sc1), (100, sc2)])
            + lin("under", [(0, w0), (100, w1)]))
    b = ""
    # tunic body with a short flared hem (hides the tops of the legs)
    b += path("M -24,-55 C -18,-66 18,-66 26,-55 L 22,-16 L 30,12 C 14,20 -14,20 -28,12 L -19,-16 Z", "url(#cloth)")
    if level == 0:
        b += path("M -4,-58 L 10,-30 L 20,-56 Z", "url(#under)", OUTLINE, 3)  # white under-shirt
        b += line("M -18,-54 L 8,-22", c2, 3.2, 0.7)
        b += line("M 14,12 L 12,-12", c2, 3, 0.6)
    elif level == 1:
        b += path("M -4,-58 L 10,-30 L 20,-56 Z", "url(#under)", OUTLINE, 3)
        # leather chest strap with a holster of stars
        b += path("M -20,-50 L -12,-56 L 22,-18 L 14,-12 Z", "url(#belt)", OUTLINE, 3)
        b += path("M 2,-36 L 10,-30 L 4,-24 L -4,-30 Z", m0, OUTLINE, 2.6)
    elif level == 2:
        # breastplate with gold trim and a blue emblem
        b += path("M -19,-55 C -10,-62 14,-62 22,-55 L 21,-32 C 14,-20 -8,-20 -17,-30 Z", "url(#metal)")
        b += line("M -16,-52 C -6,-58 12,-58 19,-52", p["trim"], 2.6)
        b += path("M 2,-48 L 10,-40 L 2,-30 L -6,-40 Z", "#4ad8ff", OUTLINE, 2.8)
        b += line("M -12,-44 C -12,-38 -10,-32 -6,-28", "#ffffff", 2.4, 0.7)
    else:
        # black plate, gold edges, a glowing red core
        b += path("M -20,-56 C -10,-64 14,-64 23,-56 L 22,-30 C 14,-16 -8,-16 -18,-28 Z", "url(#metal)")
        b += line("M -17,-53 C -6,-60 12,-60 20,-53", p["trim"], 2.8)
        b += line("M -16,-30 C -8,-22 12,-22 20,-31", p["trim"], 2.6)
        b += ellipse(2, -40, 9, 9, "#ff5a2a", opacity=0.35)
        b += path("M 2,-48 L 9,-40 L 2,-32 L -5,-40 Z", "#ffb03a", OUTLINE, 2.8)
        b += ellipse(2, -40, 2.4, 3.4, "#fff2c0")
    # belt with a buckle
    b += path("M -18,-18 C -4,-14 8,-14 21,-18 L 22,-7 C 8,-3 -6,-3 -20,-7 Z", "url(#belt)", OUTLINE, 3.4)
    b += path("M 4,-17 L 14,-17 L 14,-6 L 4,-6 Z", p["trim"], OUTLINE, 2.8)
    # hem trim
    b += line("M -23,9 C -10,15 12,15 25,9", w1 if level != 3 else p["trim"], 2.6)
    if level == 1:
        # lacquered leather plates hanging from the belt
        for x0 in (-22, -7, 8):
            b += path(f"M {x0},-6 L {x0 + 14},-6 L {x0 + 15 + (x0 > 0) * 2},14 L {x0 - 1 - (x0 < -10) * 2},14 Z", "url(#belt)", OUTLINE, 3)
            b += line(f"M {x0 + 1},2 L {x0 + 14},2 M {x0},8 L {x0 + 15},8", p["trim"], 1.8, 0.9)
    # scarf wound around the neck
    b += path("M -16,-62 C -14,-74 18,-74 22,-62 C 20,-52 -12,-52 -16,-62 Z", "url(#scarf)")
    b += line("M -10,-64 C 0,-60 10,-60 16,-64", sc0, 2.4, 0.8)
    return Part("torso", b, (-34, -78, 36, 24), defs)


def upper_arm(p):
    c0, c1, c2 = p["cloth"]
    defs = lin("sleeve", [(0, c2), (55, c0), (100, c1)], x2="100%", y2="0%")
    b = path(capsule(0, 0, 30, 17, 14), "url(#sleeve)")
    if p["armour"] >= 2:
        m0, m1 = p["metal"]
        defs += lin("plate", [(0, m1), (50, m0), (100, m1)], x2="100%", y2="0%")
        b += path("M -9,12 L 9,12 L 8,26 L -8,26 Z", "url(#plate)", OUTLINE, 3)
    return Part("upper_arm", b, (-12, -14, 12, 42), defs)


def forearm(p):
    s0, s1, s2 = p["skin"]
    bl0, bl1 = p["belt"]
    m0, m1 = p["metal"]
    level = p["armour"]
    defs = (lin("skinA", [(0, s2), (55, s0), (100, s1)], x2="100%", y2="0%")
            + lin("bracer", [(0, bl1), (50, bl0), (100, bl1)], x2="100%", y2="0%")
            + lin("gaunt", [(0, m1), (50, m0), (100, m1)], x2="100%", y2="0%"))
    b = path(capsule(0, 0, 26, 14, 12), "url(#skinA)")
    if level == 0:
        b += path("M -7.5,10 L 7.5,10 L 7,26 L -7,26 Z", "url(#bracer)", OUTLINE, 3)
        b += line("M -7,16 L 7,18", bl1, 2)
    elif level == 1:
        b += path("M -8,8 L 8,8 L 7.5,27 L -7.5,27 Z", "url(#bracer)", OUTLINE, 3)
        b += line("M -7,14 L 7,14 M -7,20 L 7,20", p["trim"], 2)
    else:
        b += path("M -9.5,4 L 9.5,4 L 8,28 L -8,28 Z", "url(#gaunt)", OUTLINE, 3.2)
        b += line("M -8,10 L 8,10", p["trim"], 2.4)
        if level == 3:
            b += path("M -9,8 L -17,2 L -9,16 Z", "url(#gaunt)", OUTLINE, 2.6)  # spike
    return Part("forearm", b, (-20, -10, 12, 38), defs)


def hand(p):
    s0, s1, s2 = p["skin"]
    level = p["armour"]
    if level >= 2:
        g0, g1 = p["metal"]
    elif level == 1:
        g0, g1 = "#3a2a22", "#201612"
    else:
        g0, g1 = s0, s2
    defs = rad("fist", [(0, g0), (100, g1)], cx="40%", cy="35%", r="70%")
    b = path("M -8,0 C -11,4 -11,13 -6,16 C -2,18 6,18 9,14 C 12,10 11,3 7,0 Z", "url(#fist)")
    b += line("M 8,6 C 5,7 3,9 3,12", g1, 2.2)  # thumb
    return Part("hand", b, (-14, -4, 14, 21), defs)


def thigh(p):
    a0, a1 = p["pants"]
    defs = lin("pants", [(0, a1), (55, a0), (100, a1)], x2="100%", y2="0%")
    b = path(capsule(0, 0, 46, 22, 18), "url(#pants)")
    if p["armour"] >= 2:
        m0, m1 = p["metal"]
        defs += lin("tasset", [(0, m1), (50, m0), (100, m1)], x2="100%", y2="0%")
        b += path("M -12,2 L 13,2 L 11,22 C 4,26 -4,26 -10,22 Z", "url(#tasset)", OUTLINE, 3)
        b += line("M -10,6 L 12,6", p["trim"], 2.2)
    return Part("thigh", b, (-16, -18, 16, 60), defs)


def shin(p):
    a0, a1 = p["pants"]
    bo0, bo1 = p["boot"]
    level = p["armour"]
    defs = (lin("pants", [(0, a1), (55, a0), (100, a1)], x2="100%", y2="0%")
            + lin("boot", [(0, bo1), (50, bo0), (100, bo1)], x2="100%", y2="0%"))
    b = path(capsule(0, 0, 40, 18, 15), "url(#pants)")
    b += path("M -9.5,14 L 10,14 L 9,44 L -9,44 Z", "url(#boot)", OUTLINE, 3.2)
    b += path("M -11,12 L 12,12 L 11,19 L -10,19 Z", bo1 if level != 2 else p["trim"], OUTLINE, 2.8)
    if level >= 2:
        b += path("M 3,-9 C 12,-8 14,4 8,10 C 2,12 -2,6 -2,0 Z", "url(#boot)", OUTLINE, 3)  # knee guard
    if level == 3:
        b += line("M 9,22 L 9,40", p["trim"], 2.2)
    return Part("shin", b, (-16, -16, 18, 50), defs)


def foot(p):
    bo0, bo1 = p["boot"]
    defs = lin("boot", [(0, bo0), (100, bo1)])
    b = path("M -10,-4 L 7,-4 C 14,0 24,4 26,10 L 26,17 L -11,17 Z", "url(#boot)")
    b += path("M -11,12 L 26,12 L 26,18 L -11,18 Z", "#2a1c1c", OUTLINE, 3)
    if p["armour"] == 3:
        b += path("M 14,2 L 24,-4 L 22,8 Z", p["trim"], OUTLINE, 2.4)
    return Part("foot", b, (-16, -10, 31, 20.5), defs)


def sword(p):
    bl0, bl1, bl2 = p["blade"]
    h0, h1 = p["hilt"]
    level = p["armour"]
    length = (104, 112, 118, 124)[level]
    defs = (lin("blade", [(0, bl0), (45, bl1), (100, bl2)])
            + lin("guard", [(0, h1), (100, "#8a6a1a")]))
    b = ""
    if p["glow"]:
        g = p["glow"]
        defs += rad("glow", [(0, g, 0.55), (60, g, 0.22), (100, g, 0.0)])
        b += ellipse(16 + length / 2, 0, length / 2 + 16, 19, "url(#glow)")
    # blade
    if level == 3:
        d = (f"M 14,-7 L {length - 30},-8 L {length - 22},-12 L {length - 14},-6 L {length},0 "
             f"L {length - 16},7 L 14,7 Z")
    else:
        d = f"M 14,-6 L {length - 14},-6 L {length},0 L {length - 14},6 L 14,6 Z"
    b += path(d, "url(#blade)")
    b += line(f"M 18,0 L {length - 18},0", bl2, 2.2, 0.8)  # fuller
    b += line(f"M 20,-3.5 L {length - 20},-3.5", "#ffffff", 1.6, 0.8)  # edge light
    # guard, grip and pommel
    if level == 1:
        b += ellipse(12, 0, 5, 11, "url(#guard)", OUTLINE, 3.4)
    else:
        b += path("M 8,-15 L 15,-15 L 15,15 L 8,15 Z" if level != 3 else
                  "M 8,-13 L 14,-19 L 15,-4 L 15,4 L 14,19 L 8,13 Z", "url(#guard)")
    b += path("M -17,-4.5 L 8,-4.5 L 8,4.5 L -17,4.5 Z", h0, OUTLINE, 3.2)
    b += line("M -12,-4 L -8,4 M -4,-4 L 0,4", h1, 1.8, 0.8)
    b += ellipse(-20, 0, 5.5, 5.5, h1, OUTLINE, 3.2)
    return Part("sword", b, (-30, -26, length + 20, 26), defs)


def pauldron(p):
    m0, m1 = p["metal"]
    level = p["armour"]
    if level == 1:
        m0, m1 = p["belt"]
    defs = rad("pad", [(0, m0), (100, m1)], cx="40%", cy="30%", r="75%")
    b = path("M -12,6 C -14,-4 -8,-11 1,-11 C 10,-11 15,-4 13,6 L 8,10 L -7,10 Z", "url(#pad)")
    b += line("M -10,4 C -3,7 5,7 11,4", p["trim"], 2.4)
    if level == 3:
        b += path("M -4,-9 L 0,-22 L 5,-10 Z", m0, OUTLINE, 3)
    elif level == 2:
        b += line("M -6,-4 C -2,-7 4,-7 8,-4", "#ffffff", 2.2, 0.7)
    return Part("pauldron", b, (-18, -26, 18, 14), defs)


def scarf_a(p):
    sc0, sc1, sc2 = p["scarf"]
    defs = lin("scarf", [(0, sc0), (55, sc1), (100, sc2)])
    b = path("M 4,-8 C -10,-10 -26,-9 -40,-7 L -40,7 C -26,8 -10,9 4,8 Z", "url(#scarf)")
    b += line("M 0,-2 C -12,-3 -24,-2 -34,-1", sc0, 2.2, 0.8)
    return Part("scarf_a", b, (-46, -14, 10, 14), defs)


def scarf_b(p):
    sc0, sc1, sc2 = p["scarf"]
    defs = lin("scarf", [(0, sc0), (55, sc1), (100, sc2)])
    b = path("M 4,-7 C -14,-8 -32,-8 -52,-11 L -42,-1 L -56,8 C -36,7 -14,7 4,7 Z", "url(#scarf)")
    return Part("scarf_b", b, (-62, -17, 10, 14), defs)


def star(p, size=15):
    m0, m1 = p["metal"] if p["armour"] != 1 else ("#d8e0ea", "#8e9bb0")
    if p["armour"] == 3:
        m0, m1 = "#ffb03a", "#a0261a"
    defs = lin("star", [(0, m0), (100, m1)], x1="0%", y1="0%", x2="100%", y2="100%")
    r, k = size, size * 0.3
    d = (f"M 0,{-r} L {k},{-k} L {r},0 L {k},{k} L 0,{r} L {-k},{k} L {-r},0 L {-k},{-k} Z")
    b = path(d, "url(#star)")
    b += ellipse(0, 0, size * 0.2, size * 0.2, "#1e1428")
    return Part("star", b, (-r - 4, -r - 4, r + 4, r + 4), defs)


BODY_PARTS = [head, head_blink, head_hurt, hair, torso, upper_arm, forearm, hand, thigh, shin, foot, sword, pauldron, scarf_a, scarf_b, star]
