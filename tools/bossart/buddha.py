"""The Buddha: a serene, round, golden sage seated cross-legged on a lotus of flame, with a ring of
fire behind its head and two big open palms. About 3.9 units tall above its seat (4.4 with the halo) (the rig's
origin is under the lotus). Its silhouette is wide at the bottom and crowned by the halo's disc,
unlike the Taurus (tall, horned, long axe), the Necro (thin hooded robe) and the Orc (a wedge)."""
from pose import P, keyed
from svg import OUTLINE, Part, capsule, ellipse, lin, line, path, rad

GOLD = ("#ffe08a", "#f2b441", "#b56a1c")
ROBE = ("#f26a2e", "#b8321c", "#7a1c14")
FLAME = ("#fff3b0", "#ffb43a", "#ff5a1a", "#a8260e")
BACK = "d8c8b8ff"

LOTUS_Y, SEAT_Y = 0.35, 0.8
TORSO_H = 1.85
SHOULDER_X, SHOULDER_Y = 0.95, 1.6
UPPER, FORE = 0.72, 0.6
HALO_Y = 3.35
SCALE = 0.85


def gold_grad(id_="g"):
    return lin(id_, [(0, GOLD[0]), (55, GOLD[1]), (100, GOLD[2])], x1="0%", y1="0%", x2="100%", y2="100%")


def robe_grad(id_="r"):
    return lin(id_, [(0, ROBE[0]), (60, ROBE[1]), (100, ROBE[2])])


def flame_grad(id_="f"):
    return lin(id_, [(0, FLAME[0]), (45, FLAME[1]), (100, FLAME[2])], x1="0%", y1="100%", x2="0%", y2="0%")


def limb(name, length, w0, w1, cuff=False):
    L = length * 100
    body = path(capsule(0, 0, L, w0, w1), "url(#g)")
    body += line(f"M {-w0 * 0.2:g},{w0 * 0.2:g} C {-w0 * 0.28:g},{L * 0.4:g} {-w1 * 0.28:g},{L * 0.7:g} {-w1 * 0.18:g},{L - 4:g}",
                 "#fff4c4", 3.5, 0.6)
    if cuff:
        body += path(f"M {-w1 / 2 - 3:g},{L - 12:g} L {w1 / 2 + 3:g},{L - 12:g} L {w1 / 2 + 2:g},{L + 2:g} "
                     f"L {-w1 / 2 - 2:g},{L + 2:g} Z", "#ffd24a", OUTLINE, 3.2)
    r = max(w0, w1) / 2 + 6
    return Part(name, body, (-r, -r * 1.4, r, L + r * 1.4), gold_grad())


def palm(name, glow):
    """A big open hand hanging from the wrist along +y, fingers together, thumb forward (+x)."""
    d = gold_grad()
    body = ""
    if glow:
        d += rad("fg", [(0, FLAME[0], 0.95), (45, FLAME[1], 0.7), (100, FLAME[2], 0)])
        body += ellipse(0, 48, 70, 70, "url(#fg)")
    body += path("M -26,0 C -34,14 -36,40 -32,62 C -30,84 -22,100 -10,104 C 4,108 20,104 26,90 "
                 "C 32,72 34,44 30,20 C 28,8 18,-4 0,-4 C -12,-4 -20,-4 -26,0 Z", "url(#g)")
    body += path("M 26,22 C 40,26 52,40 50,54 C 48,62 38,62 32,54 C 28,46 26,36 24,30 Z", "url(#g)", OUTLINE, 4)
    for x in (-18, -6, 6):
        body += line(f"M {x},70 L {x + 1},100", GOLD[2], 3, 0.8)
    body += line("M -20,40 C -8,50 8,50 18,40", GOLD[2], 2.6, 0.6)
    body += ellipse(-4, 52, 6, 6, "#e8312f", OUTLINE, 2)  # the palm's mark
    box = (-76, -30, 76, 124) if glow else (-44, -14, 60, 116)
    return Part(name, body, box, d)


def halo_flames(n=8, r0=128, r1=176):
    import math
    d = ""
    for i in range(n):
        a = 2 * math.pi * i / n
        b = a + math.pi / n
        c = a - math.pi / n
        tip = (math.sin(a) * r1, -math.cos(a) * r1)
        l = (math.sin(c) * r0, -math.cos(c) * r0)
        r = (math.sin(b) * r0, -math.cos(b) * r0)
        bend = (math.sin(a + 0.18) * (r0 + r1) / 2, -math.cos(a + 0.18) * (r0 + r1) / 2)
        d += (f"M {l[0]:.1f},{l[1]:.1f} Q {bend[0]:.1f},{bend[1]:.1f} {tip[0]:.1f},{tip[1]:.1f} "
              f"Q {bend[0] * 0.96:.1f},{bend[1] * 0.96:.1f} {r[0]:.1f},{r[1]:.1f} Z ")
    return d


def parts():
    ps = []
    # The halo: a disc of soft light inside a ring of flame tongues (8-fold, so a turn of 45
    # degrees loops seamlessly).
    hd = rad("disc", [(0, "#fff6c8", 0.9), (60, "#ffc050", 0.55), (100, "#ff7a1a", 0.15)])
    hd += rad("ring", [(70, FLAME[1]), (100, FLAME[2])], r="50%")
    hd += flame_grad()
    halo = path(halo_flames(), "url(#ring)", OUTLINE, 4)
    halo += ellipse(0, 0, 134, 134, "url(#disc)", OUTLINE, 5)
    halo += ellipse(0, 0, 112, 112, "none", "#fff0a0", 4, 0.7)
    halo += ellipse(0, 0, 92, 92, "none", "#ffd060", 2.5, 0.5)
    ps.append(Part("halo", halo, (-186, -186, 186, 186), hd))

    # The lotus of flame it sits on: back petals darker, front petals bright.
    ld = flame_grad() + lin("pb", [(0, FLAME[2]), (100, FLAME[3])])
    lotus = ""
    for x, w, h in [(-120, 70, 78), (120, 70, 78), (-60, 74, 92), (60, 74, 92), (0, 78, 100)]:
        lotus += path(f"M {x - w / 2:g},10 C {x - w / 2:g},{-h * 0.5:g} {x - 8:g},{-h * 0.9:g} {x:g},{-h:g} "
                      f"C {x + 8:g},{-h * 0.9:g} {x + w / 2:g},{-h * 0.5:g} {x + w / 2:g},10 Z", "url(#pb)", OUTLINE, 4)
    for x, w, h in [(-150, 80, 46), (150, 80, 46), (-90, 90, 62), (90, 90, 62), (-30, 86, 70), (30, 86, 70)]:
        lotus += path(f"M {x - w / 2:g},20 C {x - w / 2:g},{-h * 0.4:g} {x - 10:g},{-h * 0.9:g} {x:g},{-h:g} "
                      f"C {x + 10:g},{-h * 0.9:g} {x + w / 2:g},{-h * 0.4:g} {x + w / 2:g},20 Z", "url(#f)", OUTLINE, 4)
        lotus += line(f"M {x:g},{-h + 14:g} L {x:g},10", FLAME[0], 3, 0.6)
    lotus += path("M -190,16 C -120,40 120,40 190,16 C 170,36 110,44 0,44 C -110,44 -170,36 -190,16 Z", FLAME[3], OUTLINE, 4)
    ps.append(Part("lotus", lotus, (-200, -110, 200, 52), ld))

    # Crossed legs under the robe's hem, the soles turned up.
    gd = gold_grad() + robe_grad()
    legs = path("M -150,10 C -160,-30 -120,-56 -60,-56 L 60,-56 C 120,-56 160,-30 150,10 "
                "C 120,30 -120,30 -150,10 Z", "url(#r)")
    legs += line("M -110,-18 C -60,0 -20,-4 10,-20 M 20,-22 C 60,-4 100,-2 130,-16", ROBE[2], 3.5, 0.8)
    legs += path("M -40,-20 C -60,-34 -30,-48 -6,-40 C 10,-34 6,-16 -14,-14 C -24,-14 -32,-16 -40,-20 Z", "url(#g)", OUTLINE, 3.5)
    legs += path("M 44,-20 C 64,-34 34,-48 10,-40 C -6,-34 -2,-16 18,-14 C 28,-14 36,-16 44,-20 Z", "url(#g)", OUTLINE, 3.5)
    ps.append(Part("legs", legs, (-168, -70, 168, 36), gd))

    # Torso: a round belly and broad chest, a saffron robe over the left shoulder, beads.
    td = gold_grad() + robe_grad() + rad("belly", [(0, "#fff0b0"), (100, GOLD[1])], cx="55%", cy="40%", r="60%")
    tor = path("M -96,0 C -120,-40 -116,-110 -90,-150 C -70,-180 -30,-190 0,-190 C 30,-190 70,-180 90,-150 "
               "C 116,-110 120,-40 96,0 C 60,14 -60,14 -96,0 Z", "url(#g)")
    tor += path("M -60,-10 C -84,-50 -74,-100 -30,-112 C 10,-120 60,-106 76,-70 C 90,-36 70,-6 40,-2 "
                "C 10,2 -30,2 -60,-10 Z", "url(#belly)", None)
    tor += ellipse(8, -40, 7, 5, GOLD[2])  # navel
    tor += line("M -44,-126 C -20,-116 20,-116 50,-128", GOLD[2], 3, 0.7)
    # the robe: from the left shoulder down across to the right hip
    tor += path("M -92,-156 C -70,-182 -40,-190 -20,-186 C 10,-120 60,-60 98,-6 C 70,10 40,12 20,10 "
                "C -10,-50 -60,-110 -104,-110 C -110,-130 -104,-146 -92,-156 Z", "url(#r)", OUTLINE, 4)
    tor += line("M -60,-170 C -20,-110 30,-50 70,-8 M -80,-130 C -40,-90 0,-40 30,4", ROBE[0], 3, 0.7)
    for i in range(9):
        t = i / 8
        x = -70 + 140 * t
        y = -168 + 60 * (1 - (2 * t - 1) ** 2)
        tor += ellipse(x, y, 8, 8, "#8a4a2a" if i % 2 else "#c8743a", OUTLINE, 2.4)
    ps.append(Part("torso", tor, (-126, -198, 126, 22), td))

    # Head: round face, long ear lobes, the crown bump with its curls, the red mark.
    hd2 = gold_grad() + rad("face", [(0, "#fff2b8"), (100, GOLD[1])], cx="45%", cy="45%", r="65%")
    head = path("M -70,-40 C -84,-44 -88,-10 -76,14 C -70,26 -62,26 -60,14 Z", "url(#g)", OUTLINE, 4)
    head += path("M 70,-40 C 84,-44 88,-10 76,14 C 70,26 62,26 60,14 Z", "url(#g)", OUTLINE, 4)
    head += path("M -64,-60 C -66,-108 -36,-130 0,-130 C 36,-130 66,-108 64,-60 C 62,-20 40,6 0,8 "
                 "C -40,6 -62,-20 -64,-60 Z", "url(#face)")
    head += path("M -56,-84 C -50,-124 50,-124 56,-84 C 40,-96 -40,-96 -56,-84 Z", "#3a2a4a", OUTLINE, 4)
    for x, y in [(-40, -100), (-20, -110), (0, -114), (20, -110), (40, -100)]:
        head += ellipse(x, y, 9, 8, "#4e3a62", OUTLINE, 2.2)
    head += path("M -26,-118 C -28,-150 28,-150 26,-118 Z", "#3a2a4a", OUTLINE, 4)
    head += ellipse(0, -150, 12, 10, GOLD[1], OUTLINE, 3)
    head += ellipse(0, -76, 6, 6, "#e8312f", OUTLINE, 2)
    head += path("M -6,-52 C -8,-40 -4,-34 4,-34", "none", GOLD[2], 3)
    head += line("M -16,-18 C -6,-12 6,-12 16,-18", "#8a3a1a", 3.4)
    head += line("M -40,-72 C -30,-78 -20,-78 -12,-74 M 12,-74 C 20,-78 30,-78 40,-72", "#5a3a1a", 3, 0.8)
    ps.append(Part("head", head, (-94, -166, 94, 30), hd2))
    calm = line("M -36,-58 C -30,-52 -20,-52 -14,-58 M 14,-58 C 20,-52 30,-52 36,-58", OUTLINE, 4)
    ps.append(Part("eyes_calm", calm, (-44, -66, 44, -46)))
    fury = ellipse(-24, -58, 12, 6, "#ff7a1a", OUTLINE, 3) + ellipse(24, -58, 12, 6, "#ff7a1a", OUTLINE, 3)
    fury += ellipse(-24, -58, 5, 4, "#fff6b0") + ellipse(24, -58, 5, 4, "#fff6b0")
    ps.append(Part("eyes_fury", fury, (-44, -70, 44, -46)))

    ps.append(limb("upper_arm", UPPER, 46, 38))
    ps.append(limb("forearm", FORE, 38, 32, cuff=True))
    ps.append(palm("palm", False))
    ps.append(palm("palm_fire", True))

    # The charged blast and the slam's ring of fire (effects, not rig parts).
    pd = rad("sun", [(0, "#ffffff"), (25, FLAME[0]), (60, FLAME[1]), (100, FLAME[2])])
    sun = path(halo_flames(10, 62, 100), FLAME[2], OUTLINE, 4)
    sun += ellipse(0, 0, 70, 70, "url(#sun)", OUTLINE, 5)
    sun += ellipse(-18, -20, 18, 14, "#ffffff", None, 0, 0.7)
    ps.append(Part("pyroblast", sun, (-104, -104, 104, 104), pd))
    rd = rad("ringf", [(0, FLAME[0], 0), (55, FLAME[0], 0.2), (80, FLAME[1], 0.9), (100, FLAME[2], 0)])
    ring = ellipse(0, 0, 280, 90, "url(#ringf)")
    ring += ellipse(0, 0, 250, 70, "none", FLAME[0], 6, 0.7)
    ps.append(Part("fire_ring", ring, (-280, -90, 280, 90), rd))
    return ps


def portrait():
    """The boss bar's round face: the golden head before its halo on a dusk-purple disc."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200" width="200" height="200">\n'
            '  <defs>\n'
            '   <radialGradient id="bg" cx="50%" cy="45%" r="60%"><stop offset="0%" stop-color="#5a2a52"/>'
            '<stop offset="100%" stop-color="#2a1430"/></radialGradient>\n'
            '   <radialGradient id="halo" cx="50%" cy="50%" r="50%"><stop offset="0%" stop-color="#fff0a0"/>'
            '<stop offset="70%" stop-color="#ffb03a"/><stop offset="100%" stop-color="#ff6a1a" stop-opacity="0.2"/>'
            '</radialGradient>\n'
            f'   <radialGradient id="face" cx="45%" cy="40%" r="65%"><stop offset="0%" stop-color="#fff2b8"/>'
            f'<stop offset="100%" stop-color="{GOLD[1]}"/></radialGradient>\n'
            '  </defs>\n'
            f'  <circle cx="100" cy="100" r="92" fill="url(#bg)" stroke="{OUTLINE}" stroke-width="8"/>\n'
            '  <circle cx="100" cy="92" r="74" fill="url(#halo)" opacity="0.85"/>\n'
            '  <circle cx="100" cy="92" r="64" fill="none" stroke="#ffe27a" stroke-width="5"/>\n'
            f'  <path d="M 44,96 C 34,96 32,126 42,142 C 48,150 56,146 56,136 Z M 156,96 C 166,96 168,126 158,142 '
            f'C 152,150 144,146 144,136 Z" fill="{GOLD[1]}" stroke="{OUTLINE}" stroke-width="5"/>\n'
            f'  <path d="M 50,104 C 48,62 72,42 100,42 C 128,42 152,62 150,104 C 148,146 126,172 100,172 '
            f'C 74,172 52,146 50,104 Z" fill="url(#face)" stroke="{OUTLINE}" stroke-width="6"/>\n'
            f'  <path d="M 56,82 C 62,44 138,44 144,82 C 126,70 74,70 56,82 Z" fill="#3a2a4a" stroke="{OUTLINE}" '
            'stroke-width="5"/>\n'
            f'  <path d="M 84,52 C 82,24 118,24 116,52 Z" fill="#3a2a4a" stroke="{OUTLINE}" stroke-width="5"/>\n'
            f'  <circle cx="100" cy="26" r="9" fill="{GOLD[1]}" stroke="{OUTLINE}" stroke-width="4"/>\n'
            f'  <circle cx="100" cy="96" r="6" fill="#e8312f" stroke="{OUTLINE}" stroke-width="3"/>\n'
            f'  <path d="M 70,114 C 76,120 86,120 92,114 M 108,114 C 114,120 124,120 130,114" fill="none" '
            f'stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>\n'
            '  <path d="M 86,148 C 94,154 106,154 114,148" fill="none" stroke="#8a3a1a" stroke-width="5" '
            'stroke-linecap="round"/>\n'
            '</svg>\n')


def build(rig, att):
    rig.bone("body", "root")
    # Drawn a little under full size so that its highest drift stays in the arena's view.
    rig.bones[-1].update(scaleX=SCALE, scaleY=SCALE)
    rig.bone("haloPoint", "body", 0, HALO_Y)
    rig.bone("halo", "haloPoint")
    rig.bone("fire1", "haloPoint", -1.45, 0.2).bone("fire2", "haloPoint", 0, 1.55).bone("fire3", "haloPoint", 1.45, 0.2)
    rig.bone("lotus", "body", 0, LOTUS_Y)
    rig.bone("legs", "body", 0, SEAT_Y)
    rig.bone("torso", "body", 0, SEAT_Y)
    rig.bone("head", "torso", 0, TORSO_H)
    rig.bone("pyro", "torso", 1.45, 1.25)
    rig.bone("armL", "torso", -SHOULDER_X, SHOULDER_Y).bone("foreL", "armL", 0, -UPPER).bone("handL", "foreL", 0, -FORE)
    rig.bone("armR", "torso", SHOULDER_X, SHOULDER_Y).bone("foreR", "armR", 0, -UPPER).bone("handR", "foreR", 0, -FORE)

    rig.slot("halo", "halo", {"halo": att["halo"]})
    rig.slot("armLUpper", "armL", {"upper_arm": att["upper_arm"]}, color=BACK)
    rig.slot("foreL", "foreL", {"forearm": att["forearm"]}, color=BACK)
    rig.slot("handL", "handL", {"palm": att["palm"], "palm_fire": att["palm_fire"]}, color=BACK)
    rig.slot("legs", "legs", {"legs": att["legs"]})
    rig.slot("lotus", "lotus", {"lotus": att["lotus"]})
    rig.slot("torso", "torso", {"torso": att["torso"]})
    rig.slot("head", "head", {"head": att["head"]})
    rig.slot("eyes", "head", {"eyes_calm": att["eyes_calm"], "eyes_fury": att["eyes_fury"]})
    rig.slot("armRUpper", "armR", {"upper_arm": att["upper_arm"]})
    rig.slot("foreR", "foreR", {"forearm": att["forearm"]})
    rig.slot("handR", "handR", {"palm": att["palm"], "palm_fire": att["palm_fire"]})

    # Seated in meditation: the elbows out, the hands resting in the lap.
    calm = dict(armL=-28, foreL=78, handL=20, armR=28, foreR=-78, handR=-20, head=0, torso=0)
    idle = keyed(rig.anim("Idle", 2.4), [
        (0, P(calm, body=(0, 0, 0))),
        (1.2, P(calm, body=(0, 0, 0.12), armL=-31, armR=31, head=2)),
        (2.4, P(calm, body=(0, 0, 0))),
    ])
    idle.rot("halo", [(0, 0, "linear"), (2.4, -45, "linear")])
    idle.attach("eyes", [(0, "eyes_calm")])
    idle.attach("handL", [(0, "palm")]).attach("handR", [(0, "palm")])

    # Attack3: the front hand rises and thrusts at the hero three times, 0.4 s apart from 0.8 s.
    aim = P(calm, armR=104, foreR=-6, handR=-70, armL=-40, foreL=70, torso=-4, head=-4)
    push = P(aim, armR=92, foreR=-2, handR=-86, torso=-8, body=(0, 0.06, 0))
    back = P(aim, body=(0, 0, 0))
    volley = keyed(rig.anim("Attack3", 1.9), [
        (0, P(calm, body=(0, 0, 0))), (0.5, back), (0.8, push), (1.0, back), (1.2, push), (1.4, back), (1.6, push),
        (1.9, P(calm, body=(0, 0, 0))),
    ])
    volley.rot("halo", [(0, 0, "linear"), (1.9, -90, "linear")])
    volley.scale("halo", [(0, 1, 1), (0.7, 1.12, 1.12), (1.6, 1.12, 1.12), (1.9, 1, 1)])
    volley.attach("eyes", [(0, "eyes_fury"), (1.85, "eyes_calm")])
    volley.attach("handR", [(0, "palm"), (0.5, "palm_fire"), (1.7, "palm")])

    # Attack1: both palms gather fire before the chest for 2.8 s, trembling, then drive it out.
    gather = P(calm, armL=64, foreL=44, handL=-10, armR=56, foreR=36, handR=-20, torso=-6, head=-6)
    shake = P(gather, body=(0, 0.03, 0.03), armL=66, armR=58)
    thrust = P(calm, armL=92, foreL=-4, handL=-84, armR=88, foreR=-2, handR=-86, torso=-12, head=-8,
               body=(0, 0.12, 0))
    charge = keyed(rig.anim("Attack1", 3.4), [
        (0, P(calm, body=(0, 0, 0))), (0.6, P(gather, body=(0, 0, 0))), (1.0, shake), (1.4, P(gather, body=(0, 0, 0))),
        (1.8, shake), (2.2, P(gather, body=(0, 0, 0))), (2.6, shake), (2.8, thrust), (3.0, thrust),
        (3.4, P(calm, body=(0, 0, 0))),
    ])
    charge.rot("halo", [(0, 0, "linear"), (3.4, -180, "linear")])
    charge.scale("halo", [(0, 1, 1), (2.7, 1.3, 1.3), (2.9, 0.95, 0.95), (3.4, 1, 1)])
    charge.attach("eyes", [(0, "eyes_fury"), (3.3, "eyes_calm")])
    charge.attach("handL", [(0, "palm"), (0.6, "palm_fire"), (2.9, "palm")])
    charge.attach("handR", [(0, "palm"), (0.6, "palm_fire"), (2.9, "palm")])

    # Attack2: the rise, both palms high overhead; Attack2_1: the plunge, palms driven down;
    # Attack2_2: the impact, a squash and back to calm.
    high = P(calm, armL=-168, foreL=-10, handL=0, armR=168, foreR=10, handR=0, head=-8, torso=0)
    up = keyed(rig.anim("Attack2", 0.8), [
        (0, P(high, body=(0, 0, 0))), (0.4, P(high, armL=-160, armR=160, body=(0, 0, 0.08))), (0.8, P(high, body=(0, 0, 0))),
    ])
    up.attach("eyes", [(0, "eyes_fury")])
    low = P(calm, armL=-12, foreL=-14, handL=-6, armR=12, foreR=14, handR=6, head=10, torso=0)
    down = keyed(rig.anim("Attack2_1", 0.4), [
        (0, P(low, body=(0, 0, 0))), (0.2, P(low, armL=-16, armR=16, body=(0, 0, -0.04))), (0.4, P(low, body=(0, 0, 0))),
    ])
    down.attach("eyes", [(0, "eyes_fury")])
    down.attach("handL", [(0, "palm_fire")]).attach("handR", [(0, "palm_fire")])
    end = keyed(rig.anim("Attack2_2", 1.0), [
        (0, P(low, body=(0, 0, -0.18))), (0.12, P(low, armL=-40, armR=40, body=(0, 0, -0.24))),
        (0.5, P(calm, body=(0, 0, 0.04))), (1.0, P(calm, body=(0, 0, 0))),
    ])
    end.scale("body", [(0, 1.12, 0.86), (0.18, 0.96, 1.06), (0.45, 1, 1)])
    end.attach("eyes", [(0, "eyes_fury"), (0.8, "eyes_calm")])
    end.attach("handL", [(0, "palm_fire"), (0.4, "palm")]).attach("handR", [(0, "palm_fire"), (0.4, "palm")])

    # Summon: arms spread wide and high, the halo swelling.
    wide = P(calm, armL=-118, foreL=-20, handL=10, armR=118, foreR=20, handR=-10, head=-12)
    summon = keyed(rig.anim("Summon", 1.6), [
        (0, P(calm, body=(0, 0, 0))), (0.4, P(wide, body=(0, 0, 0.2))), (1.1, P(wide, armL=-126, armR=126, body=(0, 0, 0.24))),
        (1.6, P(calm, body=(0, 0, 0))),
    ])
    summon.scale("halo", [(0, 1, 1), (0.5, 1.3, 1.3), (1.2, 1.3, 1.3), (1.6, 1, 1)])
    summon.attach("eyes", [(0, "eyes_fury"), (1.5, "eyes_calm")])

    # Dead: the light goes out of the halo, the head bows and the figure tips and sinks.
    slump = P(calm, armL=-8, foreL=20, handL=10, armR=8, foreR=-20, handR=-10, head=-24, torso=-10,
              body=(-14, 0.2, -0.5))
    dead = keyed(rig.anim("Dead", 2.2), [
        (0, P(calm, body=(0, 0, 0))), (0.3, P(calm, head=12, armL=-60, armR=60, body=(4, 0, 0.2))),
        (1.2, P(slump, body=(-10, 0.1, -0.3))), (2.2, slump),
    ])
    dead.color("halo", [(0, "ffffffff"), (0.4, "ffffffff"), (1.6, "ffffff00")])
    dead.attach("eyes", [(0, "eyes_fury"), (0.35, "eyes_calm")])
    for a in ("Attack1", "Attack3", "Attack2", "Summon"):
        rig.mix("Idle", a, 0.15)
