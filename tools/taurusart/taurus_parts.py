"""The Taurus's body parts, its projectiles, its portrait and the boss bar fill, as SVG.

Parts are authored around their joint at (0, 0) in SVG units (100 units = 1 world unit), y down,
facing left (-x): the game flips the skeleton to face right. `Part` writes a file with a positive
viewBox and the pivot fractions the rig needs.
"""
import sys
import os

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "heroart"))
from parts import Part, lin, rad, path, line, ellipse, capsule, OUTLINE, OW  # noqa: E402

SKIN = ("#b4473a", "#8a2d22", "#4f1816")      # lit, mid, shade: a deep bull red
FUR = ("#5a3a28", "#3a2418", "#1f130d")
HORN = ("#fff3da", "#d9c39a", "#8e7350")
IRON = ("#9aa0ae", "#5c616e", "#2b2d35")
GOLD = ("#ffd77a", "#c9963a", "#7a5418")
EMBER = ("#fff0a0", "#ff9a2a", "#d8340e")
CLOTH = ("#4a3a6a", "#2e2446", "#1a1428")
EYE = "#ffd23a"
W = OW * 1.6  # the boss's outline is thicker than the hero's


def skin_grad(id_):
    return lin(id_, [(0, SKIN[0]), (55, SKIN[1]), (100, SKIN[2])], x1="0%", y1="0%", x2="100%", y2="100%")


def torso():
    d = lin("tg", [(0, SKIN[0]), (60, SKIN[1]), (100, SKIN[2])], x1="0%", y1="0%", x2="80%", y2="100%")
    d += lin("fur", [(0, FUR[0]), (100, FUR[2])])
    d += lin("belt", [(0, GOLD[0]), (50, GOLD[1]), (100, GOLD[2])])
    d += rad("glow", [(0, EMBER[0], 0.9), (100, EMBER[2], 0)])
    b = ""
    # the great chest: broad shoulders over a narrower waist (joint: the hips, y down)
    b += path("M -70,0 C -95,-40 -120,-110 -112,-150 C -104,-190 -60,-205 0,-205 C 60,-205 104,-190 112,-150 "
              "C 120,-110 95,-40 70,0 Z", "url(#tg)", sw=W)
    # pectorals and abdomen
    b += line("M -82,-150 C -60,-128 -20,-126 -4,-144", SKIN[2], 5)
    b += line("M 78,-150 C 56,-128 16,-126 4,-144", SKIN[2], 5)
    b += line("M -30,-104 C -20,-96 20,-96 30,-104 M -26,-72 C -16,-66 16,-66 26,-72", SKIN[2], 4, 0.8)
    b += line("M -88,-168 C -60,-186 -20,-188 0,-182", SKIN[0], 5, 0.6)
    # a mane of dark fur over the shoulders
    b += path("M -118,-150 C -130,-190 -92,-222 -50,-220 C -20,-236 20,-236 50,-220 C 92,-222 130,-190 118,-150 "
              "C 100,-172 80,-160 64,-178 C 44,-158 22,-176 0,-160 C -22,-176 -44,-158 -64,-178 "
              "C -80,-160 -100,-172 -118,-150 Z", "url(#fur)", sw=W)
    # a war belt with a skull-like boss of gold
    b += path("M -76,-10 C -40,-2 40,-2 76,-10 L 80,-36 C 40,-28 -40,-28 -80,-36 Z", "url(#belt)", sw=W)
    b += ellipse(0, -22, 18, 16, GOLD[1], OUTLINE, W * 0.8)
    b += ellipse(0, -22, 8, 7, EMBER[1])
    # a burning rune on the chest
    b += ellipse(0, -120, 26, 26, "url(#glow)")
    b += line("M -8,-134 L 0,-108 L 8,-134 M -12,-122 L 12,-122", EMBER[0], 4)
    return Part("torso", b, (-132, -240, 132, 6), d)


def head():
    d = lin("hg", [(0, SKIN[0]), (60, SKIN[1]), (100, SKIN[2])], x1="0%", y1="0%", x2="60%", y2="100%")
    d += lin("horn", [(0, HORN[0]), (60, HORN[1]), (100, HORN[2])], x1="0%", y1="0%", x2="100%", y2="0%")
    d += lin("hfur", [(0, FUR[0]), (100, FUR[2])])
    b = ""
    # back horn (behind the skull), curving up and back
    b += path("M 20,-70 C 60,-80 100,-110 96,-170 C 86,-130 60,-108 22,-96 Z", "url(#horn)", sw=W)
    # the skull: a heavy brow over a long snout pointing left (joint: the neck, y down)
    b += path("M 40,-10 C 50,-50 44,-96 10,-112 C -20,-126 -60,-110 -78,-86 C -100,-70 -116,-52 -118,-30 "
              "C -120,-10 -104,4 -84,4 C -60,6 -40,-4 -20,4 C 0,10 30,10 40,-10 Z", "url(#hg)", sw=W)
    # forelock of fur
    b += path("M -10,-112 C -30,-140 -60,-130 -56,-104 C -44,-118 -30,-110 -24,-100 Z", "url(#hfur)", sw=W * 0.8)
    # front horn sweeping forward and up
    b += path("M -30,-96 C -70,-110 -110,-140 -104,-196 C -92,-150 -60,-132 -24,-118 Z", "url(#horn)", sw=W)
    b += line("M -60,-118 L -56,-108 M -80,-140 L -74,-132", HORN[2], 3)
    # muzzle, nostril and the iron ring
    b += path("M -118,-30 C -120,-10 -104,4 -84,4 C -74,4 -66,-6 -70,-22 C -76,-36 -100,-44 -118,-30 Z",
              SKIN[0], sw=W * 0.8)
    b += ellipse(-100, -20, 7, 5, SKIN[2])
    b += path("M -96,-6 C -108,10 -96,26 -82,18 C -74,12 -78,0 -84,-4", "none", IRON[1], 5)
    # burning eye under the brow
    b += path("M -58,-78 C -48,-86 -34,-86 -28,-76 C -38,-70 -50,-70 -58,-78 Z", EYE, OUTLINE, 3)
    b += line("M -66,-88 C -50,-98 -30,-96 -20,-86", OUTLINE, 6)
    # ear
    b += path("M 20,-84 C 44,-96 62,-90 66,-80 C 50,-72 34,-70 20,-72 Z", SKIN[1], sw=W * 0.8)
    return Part("head", b, (-130, -206, 112, 20), d)


def limb(name, length, w0, w1, grad, fur_top=False, bracer=False):
    d = lin("g", [(0, grad[0]), (55, grad[1]), (100, grad[2])], x1="0%", y1="0%", x2="100%", y2="0%")
    d += lin("br", [(0, IRON[0]), (100, IRON[2])], x1="0%", y1="0%", x2="100%", y2="0%")
    b = path(capsule(0, 0, length, w0, w1), "url(#g)", sw=W)
    b += line(f"M {-w0 * 0.2:g},{length * 0.2:g} C {-w0 * 0.1:g},{length * 0.5:g} {-w1 * 0.1:g},{length * 0.7:g} "
              f"{-w1 * 0.15:g},{length * 0.85:g}", grad[0], 4, 0.6)
    if fur_top:
        b += path(f"M {-w0 / 2 - 6:g},{length * 0.1:g} C {-w0 / 2:g},{length * 0.45:g} {w0 / 2:g},{length * 0.45:g} "
                  f"{w0 / 2 + 6:g},{length * 0.1:g} C {w0 / 4:g},{length * 0.3:g} {-w0 / 4:g},{length * 0.3:g} "
                  f"{-w0 / 2 - 6:g},{length * 0.1:g} Z", FUR[1], sw=W * 0.7)
    if bracer:
        y0, y1 = length * 0.45, length * 0.9
        b += path(f"M {-w1 / 2 - 6:g},{y0:g} L {w1 / 2 + 6:g},{y0:g} L {w1 / 2 + 4:g},{y1:g} L {-w1 / 2 - 4:g},{y1:g} Z",
                  "url(#br)", sw=W * 0.8)
        b += line(f"M {-w1 / 2:g},{(y0 + y1) / 2:g} L {w1 / 2:g},{(y0 + y1) / 2:g}", GOLD[1], 4)
    pad = max(w0, w1) / 2 + 10
    return Part(name, b, (-pad, -pad * 0.9, pad, length + pad), d)


def fist():
    d = lin("g", [(0, SKIN[0]), (100, SKIN[2])])
    b = path("M -26,-6 C -34,14 -30,40 -10,46 C 10,50 30,40 30,20 C 30,2 20,-8 0,-10 C -12,-10 -20,-10 -26,-6 Z",
             "url(#g)", sw=W)
    b += line("M -22,18 C -10,22 10,22 22,18 M -20,32 C -8,36 8,36 20,32", SKIN[2], 3.5)
    return Part("fist", b, (-42, -22, 42, 58), d)


def hoof():
    d = lin("g", [(0, "#4a4040"), (100, "#151012")])
    b = path("M -34,-6 C -40,10 -44,26 -40,34 L 34,34 C 38,24 34,8 28,-6 Z", "url(#g)", sw=W)
    b += line("M -4,6 L -6,34", "#000000", 4, 0.7)
    b += path("M -40,-14 C -30,-2 24,-2 34,-14 C 26,-26 -30,-26 -40,-14 Z", FUR[1], sw=W * 0.7)
    return Part("hoof", b, (-52, -34, 48, 46), d)


def loincloth():
    d = lin("g", [(0, CLOTH[0]), (100, CLOTH[2])])
    b = path("M -56,-6 L 56,-6 L 48,60 L 22,84 L 6,64 L -14,90 L -30,66 L -50,74 Z", "url(#g)", sw=W)
    b += line("M -40,8 L -36,60 M 0,8 L 2,62 M 36,8 L 32,56", CLOTH[0], 3, 0.6)
    return Part("loincloth", b, (-68, -18, 68, 102), d)


def axe():
    """The great axe: the grip at (0, 0), the haft along -y (up in the world when the bone points
    up), the double blade about 2 units up."""
    d = lin("haft", [(0, "#7a4a2a"), (100, "#3a2012")], x1="0%", y1="0%", x2="100%", y2="0%")
    d += lin("bl", [(0, IRON[0]), (55, IRON[1]), (100, IRON[2])], x1="0%", y1="0%", x2="100%", y2="0%")
    d += lin("edge", [(0, EMBER[0]), (100, EMBER[2])])
    b = ""
    b += path("M -9,60 L 9,60 L 10,-250 L -10,-250 Z", "url(#haft)", sw=W)
    for y in (-10, 10, 30):
        b += line(f"M -10,{y} L 10,{y - 8}", "#2a160c", 4)
    b += ellipse(0, 64, 16, 12, IRON[1], OUTLINE, W * 0.8)
    # the double blade around y = -205
    b += path("M -12,-250 C -50,-270 -110,-290 -128,-250 C -140,-210 -134,-170 -124,-140 C -100,-168 -50,-178 -12,-160 Z",
              "url(#bl)", sw=W)
    b += path("M 12,-250 C 50,-270 100,-282 114,-246 C 124,-212 120,-182 112,-156 C 90,-176 48,-180 12,-160 Z",
              "url(#bl)", sw=W)
    # glowing cutting edges
    b += line("M -124,-254 C -136,-214 -132,-176 -122,-146", EMBER[1], 6)
    b += line("M 110,-248 C 120,-216 118,-186 110,-160", EMBER[1], 6)
    b += path("M -16,-266 L 16,-266 L 12,-150 L -12,-150 Z", GOLD[1], sw=W * 0.8)
    b += path("M 0,-300 L 12,-266 L -12,-266 Z", IRON[0], sw=W * 0.8)
    return Part("axe", b, (-146, -312, 132, 82), d)


def shadow_unused():
    return None


def fireball():
    d = rad("core", [(0, "#ffffff"), (30, EMBER[0]), (70, EMBER[1]), (100, EMBER[2])], cy="70%")
    d += lin("tail", [(0, EMBER[2], 0), (60, EMBER[1], 0.8), (100, EMBER[0])])
    b = path("M -30,-110 C -20,-60 -48,-30 -48,10 C -48,44 -26,62 0,62 C 26,62 48,44 48,10 C 48,-30 20,-60 30,-110 "
             "C 10,-70 -10,-70 -30,-110 Z", "url(#tail)", stroke=None)
    b += ellipse(0, 14, 40, 42, "url(#core)", "#7a1a08", W * 0.8)
    b += path("M -20,0 C -26,20 -12,36 6,34", "none", "#ffffff", 6)
    return Part("fireball", b, (-60, -120, 60, 74), d)


def spike():
    """A rock spike pointing left."""
    d = lin("g", [(0, "#b9a99a"), (50, "#7a6a5e"), (100, "#3e3430")])
    d += lin("tip", [(0, EMBER[0]), (100, EMBER[2])], x1="0%", y1="0%", x2="100%", y2="0%")
    b = path("M -110,0 C -80,-14 -30,-36 70,-40 C 100,-30 110,-10 104,4 C 110,22 96,38 70,40 C -30,36 -80,14 -110,0 Z",
             "url(#g)", sw=W)
    b += line("M -40,-10 L 20,-24 M -20,12 L 40,22 M 50,-30 L 60,30", "#3e3430", 4)
    b += path("M -110,0 C -94,-8 -76,-14 -62,-16 C -70,-4 -70,4 -62,16 C -76,14 -94,8 -110,0 Z", "url(#tip)", sw=W * 0.6)
    return Part("spike", b, (-124, -54, 122, 54), d)


def split_crack():
    d = lin("g", [(0, "#ff9a2a"), (100, "#3a0a06")])
    b = path("M -200,0 L -150,-8 L -110,4 L -60,-10 L -20,6 L 20,-8 L 70,6 L 120,-10 L 160,4 L 200,0 "
             "L 160,14 L 110,8 L 60,20 L 10,10 L -40,22 L -90,10 L -140,18 Z", "url(#g)", sw=W)
    return Part("crack", b, (-214, -24, 214, 36), d)


def split_rock(i):
    d = lin("g", [(0, "#a8907a"), (55, "#6a5646"), (100, "#2e2420")], x1="0%", y1="0%", x2="100%", y2="100%")
    d += lin("hot", [(0, EMBER[0]), (100, EMBER[2])])
    h = [150, 110, 170, 120][i % 4]
    w = [46, 40, 52, 38][i % 4]
    b = path(f"M {-w:g},0 L {-w * 0.6:g},{-h * 0.55:g} L {-w * 0.1:g},{-h:g} L {w * 0.5:g},{-h * 0.62:g} L {w:g},0 Z",
             "url(#g)", sw=W)
    b += line(f"M {-w * 0.5:g},{-h * 0.2:g} L {w * 0.1:g},{-h * 0.6:g}", "#2e2420", 4)
    b += path(f"M {-w * 0.8:g},0 L {w * 0.8:g},0 L {w * 0.5:g},{-h * 0.12:g} L {-w * 0.5:g},{-h * 0.12:g} Z",
              "url(#hot)", stroke=None)
    return Part(f"rock{i}", b, (-w - 12, -h - 12, w + 12, 12), d)


def portrait():
    """The boss portrait of the level map and the HP bar: the bull's head in a fiery medallion."""
    h = head()
    d = rad("bg", [(0, "#ff9a2a"), (55, "#a8260e"), (100, "#3a0a10")])
    d += lin("ring", [(0, GOLD[0]), (60, GOLD[1]), (100, GOLD[2])])
    d += h.defs
    body = ellipse(0, 0, 118, 118, "url(#ring)", OUTLINE, W)
    body += ellipse(0, 0, 100, 100, "url(#bg)", OUTLINE, W * 0.7)
    body += f'    <g transform="translate(18 70) scale(0.82)">\n{h.body}    </g>\n'
    return Part("portrait", body, (-128, -128, 128, 128), d)


def bar_fill():
    d = lin("g", [(0, "#ffb060"), (45, "#e8401e"), (100, "#8a140e")])
    b = ('    <rect x="0" y="0" width="400" height="40" rx="18" ry="18" fill="url(#g)"/>\n'
         '    <rect x="10" y="6" width="380" height="8" rx="4" ry="4" fill="#ffffff" opacity="0.35"/>\n')
    return Part("bar", b, (0, 0, 400, 40), d)
