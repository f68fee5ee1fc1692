"""The skeleton swordsman: bleached bones, a dented iron cap, a tattered rag and a notched, rusty
sword; cold cyan light in its sockets. About 2.5 units tall, feet at the origin."""
from pose import P, keyed
from svg import OUTLINE, OW, Part, bone_shape, ellipse, lin, line, path, rad

BONE = ("#f6efd9", "#d9ceb0", "#a89c7e")
EYE = "#7ff6ff"
BACK = "a9a8b8ff"  # far limbs darker, for depth

HIP_Y = 1.05
THIGH, SHIN = 0.5, 0.48
UPPER, FORE = 0.38, 0.34


def bone_grad(i):
    return lin(f"b{i}", [(0, BONE[0]), (60, BONE[1]), (100, BONE[2])], x1="0%", y1="0%", x2="100%", y2="0%")


def limb(name, length, w, knob):
    L = length * 100
    body = path(bone_shape(L, w, knob), "url(#b0)")
    body += line(f"M {-w*0.15:g},{knob*1.2:g} L {-w*0.15:g},{L - knob*1.2:g}", "#ffffff", 2.2, 0.55)
    return Part(name, body, (-knob - 4, -knob * 1.4 - 4, knob + 4, L + knob * 1.4 + 4), bone_grad(0))


def parts():
    ps = []
    # skull with its iron cap; the joint is the top of the neck
    d = bone_grad(0) + rad("sk", [(0, "#fffaf0"), (55, BONE[1]), (100, BONE[2])], cx="60%", cy="35%", r="65%")
    d += lin("iron", [(0, "#9aa4b4"), (55, "#5e6676"), (100, "#343a48")])
    skull = path("M -20,-16 C -30,-30 -28,-56 -6,-62 C 14,-68 36,-58 38,-38 C 40,-28 36,-22 34,-14 "
                 "L 30,-8 C 20,-6 6,-6 -4,-8 C -12,-9 -18,-11 -20,-16 Z", "url(#sk)")
    skull += ellipse(20, -32, 8.5, 9.5, "#1a1424")          # front socket
    skull += ellipse(3, -33, 5.5, 8, "#1a1424")             # far socket
    skull += path("M 29,-22 L 33,-15 L 26,-15 Z", "#1a1424", None)  # nose
    skull += line("M 2,-10 L 2,-5 M 9,-9 L 9,-4 M 16,-9 L 16,-4 M 23,-9 L 23,-4", OUTLINE, 2.5)
    skull += line("M -10,-44 C -8,-38 -10,-32 -6,-28", "#a89c7e", 2.5, 0.7)  # crack
    cap = path("M -26,-40 C -24,-66 -2,-74 14,-72 C 32,-70 42,-58 42,-44 L 36,-42 C 20,-50 -8,-50 -26,-40 Z",
               "url(#iron)")
    cap += path("M -27,-40 C -8,-52 22,-52 43,-43 L 42,-37 C 22,-46 -8,-46 -27,-34 Z", "#7a6250")
    cap += ellipse(-12, -42, 2.6, 2.6, "#d8c090", OUTLINE, 1.6) + ellipse(8, -46, 2.6, 2.6, "#d8c090", OUTLINE, 1.6)
    cap += ellipse(28, -44, 2.6, 2.6, "#d8c090", OUTLINE, 1.6)
    cap += line("M 4,-68 L 10,-60 L 6,-56", "#2a2e3a", 2.2)  # dent
    cap += line("M -14,-60 C -6,-66 6,-68 16,-66", "#c4ccda", 2.5, 0.6)
    ps.append(Part("skull", skull + cap, (-32, -78, 48, -2), d))
    eyes = ellipse(20, -32, 4.5, 5, EYE) + ellipse(3, -33, 3, 4.5, EYE)
    eyes += ellipse(20, -32, 9, 10, EYE, opacity=0.35) + ellipse(21, -33.5, 1.6, 1.8, "#ffffff")
    ps.append(Part("eyes", eyes, (-4, -44, 30, -20)))
    jaw = path("M -4,-4 C 4,4 18,8 30,4 L 32,-2 C 20,-1 8,-1 0,-6 Z", "url(#sk)")
    jaw += line("M 8,-1 L 8,3 M 15,0 L 15,4 M 22,0 L 22,4", OUTLINE, 2.2)
    ps.append(Part("jaw", jaw, (-10, -12, 38, 12), d))
    # ribcage over the spine; the joint is the pelvis
    tor = ""
    tor += path("M -6,2 L -6,-86 L 6,-86 L 6,2 Z", "url(#b0)")  # spine
    for y in range(-8, -86, -10):
        tor += line(f"M -7,{y} L 7,{y}", OUTLINE, 2.2)
    tor += path("M -14,-36 C -20,-56 -16,-80 0,-86 C 16,-88 30,-78 30,-58 C 30,-44 24,-34 16,-30 "
                "C 8,-28 -6,-30 -14,-36 Z", "#2a2034", OUTLINE, OW)
    for i, y in enumerate([-80, -70, -60, -50, -41]):
        span = 30 - abs(i - 1.5) * 3
        tor += line(f"M -10,{y + 2} C -2,{y - 6} {span - 8},{y - 6} {span:g},{y + 4}", OUTLINE, 8.5)
        tor += line(f"M -10,{y + 2} C -2,{y - 6} {span - 8},{y - 6} {span:g},{y + 4}", BONE[1], 4.5)
        tor += line(f"M -8,{y} C -2,{y - 5} {span - 12},{y - 6} {span - 6:g},{y - 1}", "#fffaf0", 1.6, 0.8)
    tor += path("M 22,-82 L 28,-82 L 30,-44 L 24,-42 Z", "url(#b0)", OUTLINE, 3)  # sternum
    tor += path("M -16,-84 C -6,-94 24,-94 34,-84 L 30,-78 C 18,-86 0,-86 -12,-78 Z", "url(#b0)", OUTLINE, 3.2)
    ps.append(Part("ribcage", tor, (-24, -98, 40, 6), bone_grad(0)))
    pel = path("M -20,-2 C -22,10 -12,18 0,14 C 12,18 24,10 22,-2 C 14,4 8,2 0,-4 C -8,2 -14,4 -20,-2 Z", "url(#b0)")
    pel += ellipse(-8, 6, 3.5, 3, "#2a2034") + ellipse(10, 6, 3.5, 3, "#2a2034")
    ps.append(Part("pelvis", pel, (-26, -10, 28, 22), bone_grad(0)))
    rag = path("M -22,-4 L 22,-4 L 26,20 L 18,14 L 14,34 L 6,22 L -2,38 L -8,22 L -14,32 L -18,16 L -26,24 Z",
               "url(#rag)")
    rag += line("M -20,2 L 22,2", "#8a5aa8", 2.5, 0.8)
    ps.append(Part("rag", rag, (-31, -9, 31, 43),
                   lin("rag", [(0, "#6a3a8a"), (100, "#2e1640")])))
    ps.append(limb("upper_arm", UPPER, 9, 7))
    ps.append(limb("forearm", FORE, 8, 6))
    ps.append(limb("thigh", THIGH, 11, 8))
    ps.append(limb("shin", SHIN, 9, 7))
    hand = ellipse(0, 4, 7, 6, "url(#b0)", OUTLINE, 3.5)
    hand += line("M -4,8 L -6,18 M 0,9 L 0,20 M 4,8 L 7,17", OUTLINE, 5.5) + line("M -4,8 L -6,18 M 0,9 L 0,20 M 4,8 L 7,17", BONE[1], 2.6)
    ps.append(Part("hand", hand, (-12, -6, 12, 25), bone_grad(0)))
    foot = path("M -8,-4 C -12,4 -10,9 -4,9 L 24,9 C 28,9 28,3 24,2 L 8,-2 C 4,-6 -4,-7 -8,-4 Z", "url(#b0)")
    foot += line("M 10,3 L 22,5 M 8,6 L 22,8", OUTLINE, 1.8, 0.8)
    ps.append(Part("foot", foot, (-15, -10, 31, 14), bone_grad(0)))
    sd = lin("blade", [(0, "#e8edf2"), (50, "#a8b0bc"), (100, "#6a7282")]) + lin("grip", [(0, "#6a4a30"), (100, "#3a2414")])
    sword = path("M 12,-7 L 96,-6 L 118,0 L 96,6 L 12,7 Z", "url(#blade)")
    sword += path("M 40,-6.5 L 44,-3 L 49,-6.4 Z M 70,6.2 L 74,3 L 79,6 Z", "#1e1428", None)  # notches
    sword += ellipse(58, 2, 5, 2.5, "#a0522d", opacity=0.7) + ellipse(86, -2, 4, 2, "#a0522d", opacity=0.6)
    sword += line("M 16,-1 L 104,0", "#ffffff", 1.8, 0.7)
    sword += path("M 8,-15 L 14,-15 L 14,15 L 8,15 Z", "#7a6250")  # guard
    sword += path("M -14,-4.5 L 8,-4.5 L 8,4.5 L -14,4.5 Z", "url(#grip)")
    sword += line("M -8,-4 L -8,4 M -2,-4 L -2,4 M 4,-4 L 4,4", "#2a1a10", 1.6)
    sword += ellipse(-17, 0, 5.5, 5.5, "#9a8262", OUTLINE, 3.5)
    ps.append(Part("sword", sword, (-26, -20, 124, 20), sd))
    slash = path("M -40,-70 C 20,-90 90,-40 80,40 C 60,-10 20,-50 -40,-70 Z", "url(#sl)", None)
    ps.append(Part("slash", slash, (-44, -92, 86, 46),
                   lin("sl", [(0, "#d8f8ff", 0.0), (60, "#b8f0ff", 0.7), (100, "#ffffff", 0.95)], x1="0%", y1="0%",
                       x2="100%", y2="100%")))
    mound = path("M -70,6 C -56,-18 -24,-30 0,-30 C 26,-30 58,-18 72,6 Z", "url(#dirt)")
    mound += ellipse(-30, -8, 7, 5, "#6a5444", OUTLINE, 2.5) + ellipse(24, -14, 6, 4, "#7a6454", OUTLINE, 2.5)
    mound += ellipse(44, -2, 5, 3.5, "#5a4434", OUTLINE, 2.2) + line("M -40,-16 C -20,-26 20,-26 40,-18", "#a08868", 3, 0.6)
    ps.append(Part("mound", mound, (-76, -36, 78, 10), lin("dirt", [(0, "#8a6e54"), (100, "#3e2c22")])))
    return ps


def build(rig, att):
    rig.bone("body", "root")
    rig.bone("hip", "body", 0, HIP_Y)
    rig.bone("thighB", "hip", -0.05, 0).bone("shinB", "thighB", 0, -THIGH).bone("footB", "shinB", 0, -SHIN)
    rig.bone("thighF", "hip", 0.06, 0).bone("shinF", "thighF", 0, -THIGH).bone("footF", "shinF", 0, -SHIN)
    rig.bone("spine", "hip", 0, 0.02)
    rig.bone("neck", "spine", 0.03, 0.84).bone("head", "neck").bone("jaw", "head", 0.0, 0.12)
    rig.bone("armB", "spine", -0.03, 0.76).bone("foreB", "armB", 0, -UPPER).bone("handB", "foreB", 0, -FORE)
    rig.bone("armF", "spine", 0.08, 0.76).bone("foreF", "armF", 0, -UPPER).bone("handF", "foreF", 0, -FORE)
    rig.bone("sword", "handF", 0, -0.06, 35)
    rig.bone("slash", "root", 0.7, 1.2)
    rig.bone("mound", "root")

    rig.slot("mound", "mound", {"mound": att["mound"]}, shown="")
    rig.slot("armBUpper", "armB", {"upper_arm": att["upper_arm"]}, color=BACK)
    rig.slot("foreB", "foreB", {"forearm": att["forearm"]}, color=BACK)
    rig.slot("handB", "handB", {"hand": att["hand"]}, color=BACK)
    rig.slot("thighB", "thighB", {"thigh": att["thigh"]}, color=BACK)
    rig.slot("shinB", "shinB", {"shin": att["shin"]}, color=BACK)
    rig.slot("footB", "footB", {"foot": att["foot"]}, color=BACK)
    rig.slot("ribcage", "spine", {"ribcage": att["ribcage"]})
    rig.slot("pelvis", "hip", {"pelvis": att["pelvis"]})
    rig.slot("thighF", "thighF", {"thigh": att["thigh"]})
    rig.slot("shinF", "shinF", {"shin": att["shin"]})
    rig.slot("footF", "footF", {"foot": att["foot"]})
    rig.slot("rag", "hip", {"rag": att["rag"]})
    rig.slot("skull", "head", {"skull": att["skull"]})
    rig.slot("jaw", "jaw", {"jaw": att["jaw"]})
    rig.slot("eyes", "head", {"eyes": att["eyes"]})
    rig.slot("armFUpper", "armF", {"upper_arm": att["upper_arm"]})
    rig.slot("foreF", "foreF", {"forearm": att["forearm"]})
    rig.slot("sword", "sword", {"sword": att["sword"]})
    rig.slot("handF", "handF", {"hand": att["hand"]})
    rig.slot("slash", "slash", {"slash": att["slash"]}, shown="")

    stand = dict(hip=(0, 0, -0.03), thighF=8, shinF=-12, footF=4, thighB=-4, shinB=-10, footB=12,
                 spine=-4, head=4, armF=18, foreF=40, sword=0, armB=-8, foreB=22, handB=10)
    keyed(rig.anim("Idle", 1.2), [
        (0, P(stand)),
        (0.6, P(stand, hip=(0, 0, -0.06), spine=-1, head=-2, jaw=-8, armF=14, foreF=44, sword=4, armB=-4)),
        (1.2, P(stand)),
    ])
    walk = dict(stand, spine=-8, head=8)
    keyed(rig.anim("Walk", 0.8), [
        (0, P(walk, thighF=26, shinF=-8, footF=-6, thighB=-22, shinB=-18, footB=18, armB=18, hip=(0, 0, -0.04))),
        (0.2, P(walk, thighF=4, shinF=-8, thighB=-2, shinB=-55, footB=30, armB=0, hip=(0, 0, 0.0), jaw=-6)),
        (0.4, P(walk, thighF=-22, shinF=-18, footF=18, thighB=26, shinB=-8, footB=-6, armB=-18, hip=(0, 0, -0.04))),
        (0.6, P(walk, thighF=-2, shinF=-55, footF=30, thighB=4, shinB=-8, armB=0, hip=(0, 0, 0.0), jaw=-6)),
        (0.8, P(walk, thighF=26, shinF=-8, footF=-6, thighB=-22, shinB=-18, footB=18, armB=18, hip=(0, 0, -0.04))),
    ])
    windup = P(stand, spine=10, head=-6, armF=165, foreF=30, sword=40, armB=-35, foreB=40,
               thighF=20, shinF=-20, thighB=-14, hip=(0, -0.05, -0.06))
    chop = P(stand, spine=-22, head=14, armF=62, foreF=10, sword=-40, armB=30, foreB=30,
             thighF=34, shinF=-30, footF=-4, thighB=-26, shinB=-4, footB=30, hip=(0, 0.14, -0.12))
    a = keyed(rig.anim("Attack", 0.8), [
        (0, P(stand)), (0.24, windup), (0.3, P(windup, armF=170, sword=48)), (0.38, chop),
        (0.55, P(chop, armF=52, sword=-48)), (0.8, P(stand)),
    ])
    a.attach("slash", [(0, None), (0.32, "slash"), (0.46, None)])
    a.color("slash", [(0.32, "ffffffff"), (0.46, "ffffff00")])
    a.event(0.38, "hit")
    recoil = P(stand, spine=16, head=22, jaw=-22, armF=60, foreF=50, armB=-40, thighF=-6, hip=(0, -0.1, -0.02))
    keyed(rig.anim("Hit", 0.35), [(0, P(stand)), (0.06, recoil), (0.35, P(stand))])
    fallen = P(stand, hip=(0, -0.25, -0.72), thighF=86, shinF=-120, footF=20, thighB=70, shinB=-110, footB=30,
               spine=78, neck=(0, 0, 0), head=(96, -0.35, -0.55), jaw=-34, armF=130, foreF=20, sword=(70, 0, 0),
               armB=150, foreB=30)
    d = keyed(rig.anim("Dead", 1.2), [
        (0, P(stand)), (0.12, P(recoil, spine=24, head=30)),
        (0.5, P(fallen, hip=(0, -0.2, -0.6), spine=60, head=(70, -0.25, -0.45))),
        (0.62, fallen), (0.72, P(fallen, head=(104, -0.42, -0.5))), (1.2, fallen),
    ])
    d.color("eyes", [(0, "ffffffff"), (0.5, "ffffff00")])
    d.color("jaw", [(0, "ffffffff"), (1.2, "ffffffff")])
    crouch = P(stand, hip=(0, 0, -0.62), thighF=80, shinF=-125, footF=40, thighB=60, shinB=-115, footB=50,
               spine=-30, head=20, armF=150, foreF=40, sword=60, armB=120, foreB=60)
    s = keyed(rig.anim("Sumon", 1.0), [
        (0, crouch), (0.35, P(crouch, armF=170, armB=160, head=-10)),
        (0.7, P(stand, hip=(0, 0, 0.04), spine=4, head=-8, armF=40, armB=10)), (1.0, P(stand)),
    ])
    s.scale("body", [(0, 1, 0.15), (0.5, 1, 0.8), (0.72, 1, 1.06), (0.9, 1, 1)])
    s.attach("mound", [(0, "mound"), (1.0, None)])
    s.color("mound", [(0, "ffffffff"), (0.6, "ffffffff"), (1.0, "ffffff00")])
    s.color("eyes", [(0, "ffffff00"), (0.6, "ffffff00"), (0.8, "ffffffff")])
    for slot in ("armBUpper", "foreB", "handB", "thighB", "shinB", "footB"):
        s.color(slot, [(0, "a9a8b800"), (0.4, BACK)])
    for slot in ("ribcage", "pelvis", "thighF", "shinF", "footF", "rag", "skull", "jaw", "armFUpper", "foreF",
                 "sword", "handF"):
        s.color(slot, [(0, "ffffff00"), (0.4, "ffffffff")])
    rig.mix("Walk", "Attack", 0.05)
    rig.mix("Idle", "Attack", 0.05)
    rig.mix("Attack", "Hit", 0.03)
    rig.mix("Walk", "Hit", 0.03)
    rig.mix("Idle", "Hit", 0.03)
