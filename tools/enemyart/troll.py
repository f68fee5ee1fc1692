"""The spear troll: a hunched, pot-bellied green brute with tusks, a bone necklace, a leather
loincloth and a long stone-tipped spear with a red tassel. About 2.9 units tall, feet at the
origin."""
from pose import P, keyed
from svg import OUTLINE, Part, capsule, ellipse, lin, line, path, rad

SKIN = ("#9ccc74", "#66994d", "#3d6634")
BELLY = ("#dfe8a6", "#b4c67a")
HIDE = ("#9a6a3e", "#6a4424")
BACK = "b4b8c8ff"

HIP_Y = 1.15
THIGH, SHIN = 0.5, 0.5
UPPER, FORE = 0.55, 0.5


def skin_grad(id_="s"):
    return lin(id_, [(0, SKIN[0]), (55, SKIN[1]), (100, SKIN[2])], x1="0%", y1="0%", x2="100%", y2="0%")


def limb(name, length, w0, w1, band=None):
    L = length * 100
    body = path(capsule(0, 0, L, w0, w1), "url(#s)")
    body += line(f"M {-w0 * 0.22:g},{w0 * 0.2:g} C {-w0 * 0.3:g},{L * 0.4:g} {-w1 * 0.3:g},{L * 0.7:g} {-w1 * 0.2:g},{L - 4:g}",
                 "#c8f09c", 3, 0.55)
    if band:
        body += path(f"M {-w1 / 2 - 1:g},{L - 18:g} L {w1 / 2 + 1:g},{L - 18:g} L {w1 / 2 + 1:g},{L - 4:g} L {-w1 / 2 - 1:g},{L - 4:g} Z",
                     "url(#h)", OUTLINE, 3.2)
    r = max(w0, w1) / 2 + 5
    return Part(name, body, (-r, -r * 1.4, r, L + r * 1.4), skin_grad() + lin("h", [(0, HIDE[0]), (100, HIDE[1])]))


def parts():
    ps = []
    d = skin_grad() + rad("belly", [(0, BELLY[0]), (100, BELLY[1])], cx="60%", cy="55%", r="60%")
    d += lin("h", [(0, HIDE[0]), (100, HIDE[1])])
    tor = path("M -40,4 C -50,-30 -46,-80 -20,-100 C 0,-114 30,-112 44,-98 C 56,-84 60,-60 56,-40 "
               "C 52,-14 40,6 20,8 C 0,10 -28,10 -40,4 Z", "url(#s)")
    tor += path("M 4,-20 C 0,-50 14,-78 40,-82 C 54,-70 56,-44 50,-24 C 44,-4 26,4 12,2 C 6,0 4,-10 4,-20 Z",
                "url(#belly)", None)
    tor += line("M 10,-30 C 22,-26 34,-28 44,-36 M 14,-52 C 24,-48 36,-50 46,-58", "#9aae62", 3, 0.8)
    tor += line("M -30,-70 C -34,-50 -34,-30 -28,-10", "#c8f09c", 4, 0.5)
    # bone necklace
    tor += line("M 8,-98 C 20,-84 40,-82 54,-92", "#5a3a22", 3.5)
    for x, y in [(14, -90), (24, -85), (34, -84), (44, -86), (52, -90)]:
        tor += path(f"M {x - 3},{y} L {x + 3},{y} L {x},{y + 11} Z", "#f6efd0", OUTLINE, 2.4)
    ps.append(Part("torso", tor, (-56, -120, 66, 16), d))
    cloth = path("M -44,-8 L 30,-8 L 34,8 L 22,44 L 6,34 L -6,48 L -20,34 L -36,42 L -46,8 Z", "url(#h)")
    cloth += path("M -46,-14 L 34,-14 L 34,0 L -46,0 Z", "#4a2c16")
    cloth += ellipse(12, -7, 7, 7, "#f6efd0", OUTLINE, 2.8) + ellipse(12, -7, 2.5, 2.5, "#1e1428")
    cloth += line("M -30,10 L -28,30 M 2,12 L 0,32", "#c08a54", 2.5, 0.7)
    ps.append(Part("loincloth", cloth, (-52, -20, 40, 54), d))
    hd = skin_grad() + lin("tusk", [(0, "#fffbe8"), (100, "#cfc39a")])
    head = path("M -14,-6 C -26,-24 -24,-58 -4,-70 C 14,-80 36,-72 42,-56 C 48,-44 50,-32 54,-22 "
                "C 58,-8 50,6 34,8 C 18,10 0,8 -14,-6 Z", "url(#s)")
    head += path("M 0,-56 C 12,-62 32,-62 44,-52 L 40,-44 C 28,-50 12,-50 2,-46 Z", SKIN[2])  # brow
    head += path("M 38,-40 C 52,-42 58,-30 50,-22 C 44,-18 36,-22 36,-28 Z", SKIN[1])  # nose
    head += path("M -16,-36 L -34,-54 L -12,-46 Z", "url(#s)")  # ear
    head += line("M 14,-4 C 26,-2 40,-6 50,-14", OUTLINE, 3.5)  # mouth
    head += path("M 24,-6 L 26,-24 L 32,-8 Z", "url(#tusk)", OUTLINE, 3)
    head += path("M 40,-10 L 46,-26 L 48,-12 Z", "url(#tusk)", OUTLINE, 3)
    head += line("M -6,-62 C 4,-70 18,-72 28,-68", "#c8f09c", 3, 0.6)
    ps.append(Part("head", head, (-40, -86, 64, 16), hd))
    eyes = ellipse(24, -42, 5, 4, "#ffe14a", OUTLINE, 2.4) + ellipse(26, -42, 2, 2.4, "#c8281e")
    eyes += ellipse(36, -44, 4, 3.4, "#ffe14a", OUTLINE, 2.2) + ellipse(37, -44, 1.7, 2, "#c8281e")
    ps.append(Part("eyes", eyes, (14, -52, 46, -34)))
    shut = line("M 19,-42 L 30,-41 M 32,-44 L 40,-43", OUTLINE, 3)
    ps.append(Part("eyes_shut", shut, (14, -52, 46, -34)))
    ps.append(limb("upper_arm", UPPER, 30, 24))
    ps.append(limb("forearm", FORE, 24, 28, band=True))
    ps.append(limb("thigh", THIGH, 34, 28))
    ps.append(limb("shin", SHIN, 28, 24))
    fist = path("M -14,-4 C -18,8 -14,22 0,24 C 14,24 18,10 15,-2 C 10,-8 -8,-8 -14,-4 Z", "url(#s)")
    fist += line("M -6,14 L 8,14 M -6,8 L 10,8", SKIN[2], 2.4)
    ps.append(Part("hand", fist, (-20, -12, 21, 30), skin_grad()))
    foot = path("M -14,-6 C -22,4 -20,14 -10,16 L 30,16 C 38,16 38,6 30,4 L 12,-4 C 4,-10 -8,-10 -14,-6 Z", "url(#s)")
    foot += line("M 18,10 L 18,16 M 26,9 L 26,16", OUTLINE, 2.4)
    ps.append(Part("foot", foot, (-24, -14, 41, 21), skin_grad()))
    pad = path("M -22,-10 C -24,-26 -8,-34 8,-30 C 22,-26 26,-12 22,0 C 10,8 -14,8 -22,-10 Z", "url(#fur)")
    pad += line("M -14,-6 L -10,6 M -2,-4 L 0,8 M 10,-4 L 12,6", "#3e3020", 2.5)
    pad += path("M -6,-30 L -2,-44 L 4,-30 Z", "#f6efd0", OUTLINE, 2.6)
    ps.append(Part("pauldron", pad, (-28, -50, 28, 14), lin("fur", [(0, "#8a7258"), (100, "#4e3e2c")])))
    sd = lin("shaft", [(0, "#c8925a"), (100, "#6a4220")]) + lin("tip", [(0, "#e4e8ee"), (55, "#a8b0bc"), (100, "#5e6676")])
    spear = path("M -110,-4 L 112,-4 L 112,4 L -110,4 Z", "url(#shaft)", OUTLINE, 3.5)
    spear += path("M 112,-11 C 130,-10 150,-6 168,0 C 150,6 130,10 112,11 C 116,4 116,-4 112,-11 Z", "url(#tip)")
    spear += line("M 118,0 L 160,0", "#ffffff", 1.6, 0.6)
    spear += path("M 100,-7 L 116,-7 L 116,7 L 100,7 Z", "#5a3a22", OUTLINE, 2.6)
    spear += path("M 104,6 C 100,20 96,30 90,38 L 98,34 L 100,42 L 106,30 C 108,22 108,14 108,6 Z", "#d8342a", OUTLINE, 2.6)
    spear += line("M -80,0 L 90,0", "#e8b27a", 1.6, 0.5)
    ps.append(Part("spear", spear, (-116, -16, 174, 48), sd))
    return ps


def build(rig, att):
    rig.bone("body", "root")
    rig.bone("hip", "body", 0, HIP_Y)
    rig.bone("thighB", "hip", -0.12, 0).bone("shinB", "thighB", 0, -THIGH).bone("footB", "shinB", 0, -SHIN)
    rig.bone("thighF", "hip", 0.1, 0).bone("shinF", "thighF", 0, -THIGH).bone("footF", "shinF", 0, -SHIN)
    rig.bone("torso", "hip", 0, 0.05)
    rig.bone("neck", "torso", 0.3, 1.0).bone("head", "neck")
    rig.bone("armB", "torso", -0.1, 0.9).bone("foreB", "armB", 0, -UPPER).bone("handB", "foreB", 0, -FORE)
    rig.bone("armF", "torso", 0.2, 0.88).bone("foreF", "armF", 0, -UPPER).bone("handF", "foreF", 0, -FORE)
    rig.bone("spear", "handF", 0, -0.1)

    rig.slot("armBUpper", "armB", {"upper_arm": att["upper_arm"]}, color=BACK)
    rig.slot("foreB", "foreB", {"forearm": att["forearm"]}, color=BACK)
    rig.slot("handB", "handB", {"hand": att["hand"]}, color=BACK)
    rig.slot("thighB", "thighB", {"thigh": att["thigh"]}, color=BACK)
    rig.slot("shinB", "shinB", {"shin": att["shin"]}, color=BACK)
    rig.slot("footB", "footB", {"foot": att["foot"]}, color=BACK)
    rig.slot("thighF", "thighF", {"thigh": att["thigh"]})
    rig.slot("shinF", "shinF", {"shin": att["shin"]})
    rig.slot("footF", "footF", {"foot": att["foot"]})
    rig.slot("torso", "torso", {"torso": att["torso"]})
    rig.slot("loincloth", "hip", {"loincloth": att["loincloth"]})
    rig.slot("head", "head", {"head": att["head"]})
    rig.slot("eyes", "head", {"eyes": att["eyes"], "eyes_shut": att["eyes_shut"]})
    rig.slot("spear", "spear", {"spear": att["spear"]})
    rig.slot("armFUpper", "armF", {"upper_arm": att["upper_arm"]})
    rig.slot("pauldron", "armF", {"pauldron": att["pauldron"]})
    rig.slot("foreF", "foreF", {"forearm": att["forearm"]})
    rig.slot("handF", "handF", {"hand": att["hand"]})

    stand = dict(hip=(0, 0, -0.04), thighF=10, shinF=-14, footF=4, thighB=-8, shinB=-8, footB=16,
                 torso=-8, head=6, armF=18, foreF=58, spear=0, armB=-6, foreB=28)
    keyed(rig.anim("Idle", 1.6), [
        (0, P(stand)),
        (0.8, P(stand, hip=(0, 0, -0.08), torso=-5, head=2, armF=15, foreF=62, armB=-2, foreB=32)),
        (1.6, P(stand)),
    ])
    walk = dict(stand, torso=-12, head=10)
    keyed(rig.anim("Walk", 1.0), [
        (0, P(walk, thighF=24, shinF=-10, footF=-8, thighB=-20, shinB=-14, footB=22, armB=16, hip=(4, 0, -0.06))),
        (0.25, P(walk, thighF=4, shinF=-10, thighB=-2, shinB=-50, footB=30, hip=(0, 0, 0.0), torso=-9)),
        (0.5, P(walk, thighF=-20, shinF=-14, footF=22, thighB=24, shinB=-10, footB=-8, armB=-16, hip=(-4, 0, -0.06))),
        (0.75, P(walk, thighF=-2, shinF=-50, footF=30, thighB=4, shinB=-10, hip=(0, 0, 0.0), torso=-9)),
        (1.0, P(walk, thighF=24, shinF=-10, footF=-8, thighB=-20, shinB=-14, footB=22, armB=16, hip=(4, 0, -0.06))),
    ])
    pull = P(stand, hip=(0, -0.14, -0.08), torso=4, head=0, armF=-25, foreF=115, spear=-90, armB=-30,
             thighF=18, shinF=-24, thighB=-14)
    thrust = P(stand, hip=(0, 0.22, -0.14), torso=-22, head=16, armF=74, foreF=16, spear=-90, armB=20, foreB=40,
               thighF=34, shinF=-32, footF=-4, thighB=-24, shinB=-4, footB=26)
    a = keyed(rig.anim("AttackStab", 0.8), [
        (0, P(stand)), (0.22, pull), (0.3, P(pull, armF=-30, foreF=120)), (0.38, thrust),
        (0.55, P(thrust, armF=70)), (0.8, P(stand)),
    ])
    a.event(0.38, "hit")
    raise_ = P(stand, hip=(0, -0.1, -0.06), torso=10, head=-4, armF=205, foreF=8, spear=-195, armB=40, foreB=30,
               thighF=16, shinF=-20, thighB=-16)
    hurl = P(stand, hip=(0, 0.16, -0.1), torso=-24, head=14, armF=80, foreF=-10, spear=-60, armB=-30, foreB=20,
             thighF=30, shinF=-28, thighB=-22, footB=24)
    t = keyed(rig.anim("AttackThrow", 1.0), [
        (0, P(stand)), (0.3, raise_), (0.36, P(raise_, armF=212)), (0.44, hurl), (0.7, P(hurl, armF=60, foreF=20)),
        (1.0, P(stand)),
    ])
    t.attach("spear", [(0, "spear"), (0.4, None), (0.85, "spear")])
    t.color("spear", [(0.85, "ffffff00"), (1.0, "ffffffff")])
    t.event(0.4, "throw")
    flinch = P(stand, hip=(0, -0.1, -0.04), torso=8, head=20, armF=40, foreF=70, armB=-30)
    keyed(rig.anim("Hit", 0.4), [(0, P(stand)), (0.07, flinch), (0.4, P(stand))])
    down = P(stand, hip=(0, -0.5, -0.78), torso=84, head=(10, 0, 0), thighF=80, shinF=-70, footF=20,
             thighB=60, shinB=-60, footB=30, armF=150, foreF=20, spear=(-40, 0, 0), armB=170, foreB=10)
    dd = keyed(rig.anim("Dead", 1.3), [
        (0, P(stand)), (0.15, P(flinch, torso=16, head=26)), (0.55, P(down, hip=(0, -0.4, -0.6), torso=70)),
        (0.68, down), (0.78, P(down, torso=80, hip=(0, -0.5, -0.72))), (1.3, down),
    ])
    dd.attach("eyes", [(0, "eyes"), (0.2, "eyes_shut")])
    rig.mix("Walk", "AttackStab", 0.05)
    rig.mix("Idle", "AttackStab", 0.05)
    rig.mix("Walk", "AttackThrow", 0.06)
    rig.mix("Idle", "AttackThrow", 0.06)
    for f in ("Idle", "Walk", "AttackStab", "AttackThrow"):
        rig.mix(f, "Hit", 0.03)
