"""Effects and projectiles of the ordinary enemies, drawn around their centres."""
from svg import OUTLINE, Part, ellipse, lin, line, path, rad

FOLDER = {"spear_thrown": "art/enemies/troll"}


def parts():
    ps = []
    crack = path("M -120,10 C -90,-6 -40,-14 0,-14 C 40,-14 90,-6 120,10 C 80,16 40,18 0,18 C -40,18 -80,16 -120,10 Z",
                 "url(#cr)", None)
    crack += line("M -70,4 L -40,-2 L -28,8 L 0,-4 L 18,6 L 44,-2 L 70,6", "#1e1428", 5)
    crack += line("M -40,-2 L -46,-10 M 18,6 L 24,14 M 44,-2 L 52,-9", "#1e1428", 3.5)
    crack += line("M -70,4 L -40,-2 L -28,8 L 0,-4 L 18,6 L 44,-2 L 70,6", "#b58cff", 2, 0.9)
    ps.append(Part("ground_crack", crack, (-124, -36, 124, 36),
                   rad("cr", [(0, "#6a3fd0", 0.75), (60, "#3a2a4a", 0.55), (100, "#3a2a4a", 0)])))
    ps.append(Part("pebble", path("M -8,-2 C -8,-8 0,-10 6,-6 C 10,-2 8,6 2,8 C -4,8 -8,4 -8,-2 Z", "#8a6e54",
                                  OUTLINE, 2.4), (-12, -12, 12, 12)))
    ball = ellipse(0, 0, 42, 42, "#b6ff4a", opacity=0.25)
    ball += ellipse(0, 0, 28, 28, "url(#pb)", OUTLINE, 4.5)
    ball += ellipse(-9, -9, 7, 5, "#f8ffd8", opacity=0.85) + ellipse(10, 8, 5, 5, "#3f8f2a", opacity=0.7)
    ball += ellipse(-2, 12, 3, 3, "#3f8f2a", opacity=0.7) + ellipse(14, -6, 3, 3, "#e8ffa0", opacity=0.8)
    ps.append(Part("poison_ball", ball, (-44, -44, 44, 44),
                   rad("pb", [(0, "#eaffa0"), (45, "#8ee83a"), (100, "#2f7a1e")], cx="38%", cy="35%", r="70%")))
    ps.append(Part("poison_drop", path("M 0,-14 C 6,-4 10,2 10,6 C 10,12 5,15 0,15 C -5,15 -10,12 -10,6 "
                                       "C -10,2 -6,-4 0,-14 Z", "#c8ff6a", OUTLINE, 2.4), (-14, -18, 14, 19)))
    sp = ""
    for i in range(8):
        import math
        a = i * math.pi / 4 + 0.3
        x, y = math.cos(a) * 50, math.sin(a) * 50
        sp += ellipse(x, y, 12 - (i % 3) * 2, 12 - (i % 3) * 2, "url(#sp)", OUTLINE, 3)
    sp += ellipse(0, 0, 70, 70, "#b6ff4a", opacity=0.25) + ellipse(0, 0, 34, 30, "url(#sp)", OUTLINE, 4)
    ps.append(Part("poison_splash", sp, (-80, -80, 80, 80),
                   rad("sp", [(0, "#f4ffc0"), (50, "#9cf04a"), (100, "#3f8f2a")], cx="40%", cy="35%", r="70%")))
    fb = ellipse(0, 0, 44, 44, "#ff6ad8", opacity=0.22)
    fb += path("M -30,0 C -30,-20 -12,-32 4,-30 C 20,-40 30,-30 26,-18 C 38,-10 36,8 26,16 C 20,30 0,34 -12,26 "
               "C -26,22 -30,12 -30,0 Z", "url(#fb)", OUTLINE, 4)
    fb += ellipse(2, 0, 13, 12, "#fff4c8") + ellipse(2, 0, 7, 6, "#ffffff")
    ps.append(Part("bird_fireball", fb, (-46, -46, 46, 46),
                   rad("fb", [(0, "#ffe08a"), (40, "#ff6a5a"), (80, "#c02ab0"), (100, "#5a1070")], cx="45%",
                       cy="45%", r="60%")))
    sd = lin("shaft", [(0, "#c8925a"), (100, "#6a4220")]) + lin("tip", [(0, "#e4e8ee"), (55, "#a8b0bc"), (100, "#5e6676")])
    spear = path("M -20,-4 L 128,-4 L 128,4 L -20,4 Z", "url(#shaft)", OUTLINE, 3.5)
    spear += path("M -20,-11 C -38,-10 -56,-6 -72,0 C -56,6 -38,10 -20,11 C -24,4 -24,-4 -20,-11 Z", "url(#tip)")
    spear += path("M -24,-7 L -8,-7 L -8,7 L -24,7 Z", "#5a3a22", OUTLINE, 2.6)
    spear += path("M 128,-4 L 140,-12 L 136,0 L 140,12 L 128,4 Z", "#d8342a", OUTLINE, 2.6)
    ps.append(Part("spear_thrown", spear, (-76, -16, 144, 16), sd))
    return ps
