"""The orc: a massive, broad-shouldered brute with muted olive skin, a dented iron helm, spiked
iron pauldrons, a plated war skirt over a red sash and a huge square-ended cleaver. About 3.7
units tall, feet at the origin; much wider at the shoulders than at the hips, so that its
silhouette reads as a wedge (the Taurus is a tall horned figure with a long-hafted axe)."""
from pose import P, keyed
from svg import OUTLINE, Part, capsule, ellipse, lin, line, path, rad

SKIN = ("#a3ad78", "#6f7d4c", "#47532f")
IRON = ("#9aa2b0", "#646c7c", "#3a4050")
SASH = ("#d0463a", "#8a2420")
LEATHER = ("#8a5e38", "#56361e")
BACK = "b0b4c4ff"

HIP_Y = 1.5
THIGH, SHIN = 0.62, 0.6
UPPER, FORE = 0.72, 0.62


def skin_grad(id_="s"):
    return lin(id_, [(0, SKIN[0]), (55, SKIN[1]), (100, SKIN[2])], x1="0%", y1="0%", x2="100%", y2="0%")


def iron_grad(id_="i"):
    return lin(id_, [(0, IRON[0]), (50, IRON[1]), (100, IRON[2])])


def limb(name, length, w0, w1, plate=None):
    L = length * 100
    body = path(capsule(0, 0, L, w0, w1), "url(#s)")
    body += line(f"M {-w0 * 0.22:g},{w0 * 0.2:g} C {-w0 * 0.3:g},{L * 0.4:g} {-w1 * 0.3:g},{L * 0.7:g} {-w1 * 0.2:g},{L - 4:g}",
                 "#d2dca4", 3.5, 0.5)
    if plate == "bracer":
        body += path(f"M {-w1 / 2 - 3:g},{L * 0.35:g} L {w1 / 2 + 3:g},{L * 0.35:g} L {w1 / 2 + 2:g},{L - 2:g} "
                     f"L {-w1 / 2 - 2:g},{L - 2:g} Z", "url(#i)", OUTLINE, 3.5)
        body += line(f"M {-w1 / 2:g},{L * 0.55:g} L {w1 / 2:g},{L * 0.55:g}", "#c8ceda", 2.5, 0.7)
    if plate == "greave":
        body += path(f"M {-w0 / 2 - 2:g},{L * 0.15:g} C {-w0 / 2:g},{L * 0.05:g} {w0 / 2:g},{L * 0.05:g} {w0 / 2 + 2:g},{L * 0.15:g} "
                     f"L {w1 / 2 + 3:g},{L - 2:g} L {-w1 / 2 - 3:g},{L - 2:g} Z", "url(#i)", OUTLINE, 3.5)
        body += ellipse(0, L * 0.15, 6, 6, IRON[0], OUTLINE, 2.5)
    r = max(w0, w1) / 2 + 6
    return Part(name, body, (-r, -r * 1.4, r, L + r * 1.4), skin_grad() + iron_grad())


def parts():
    ps = []
    d = skin_grad() + iron_grad() + rad("chest", [(0, "#b9c28c"), (100, SKIN[1])], cx="60%", cy="35%", r="65%")
    d += lin("sash", [(0, SASH[0]), (100, SASH[1])]) + lin("lea", [(0, LEATHER[0]), (100, LEATHER[1])])
    # A wedge: narrow waist, huge chest and shoulders.
    tor = path("M -34,6 C -44,-30 -70,-70 -72,-104 C -74,-128 -50,-142 -16,-146 C 20,-150 60,-142 74,-122 "
               "C 86,-100 70,-60 52,-30 C 42,-12 36,4 24,8 C 4,12 -20,12 -34,6 Z", "url(#s)")
    tor += path("M -10,-50 C -16,-90 4,-128 44,-128 C 66,-118 70,-90 60,-66 C 50,-44 30,-36 10,-36 C 0,-38 -8,-44 -10,-50 Z",
                "url(#chest)", None)
    tor += line("M 8,-76 C 24,-70 42,-72 58,-84 M 14,-100 C 30,-96 46,-98 60,-108", "#5e6c3c", 3.5, 0.8)
    tor += line("M -50,-110 C -56,-80 -46,-40 -30,-10", "#d2dca4", 4.5, 0.45)
    # leather strap across the chest with an iron ring
    tor += path("M -58,-128 L -44,-138 L 62,-30 L 46,-20 Z", "url(#lea)", OUTLINE, 3.2)
    tor += ellipse(8, -82, 9, 9, "none", IRON[2], 5) + ellipse(8, -82, 9, 9, "none", IRON[0], 2)
    # scars
    tor += line("M 30,-116 L 44,-100 M 36,-118 L 28,-104", "#3a4426", 2.6, 0.8)
    ps.append(Part("torso", tor, (-80, -156, 90, 18), d))

    skirt = path("M -44,-16 L 40,-16 L 44,6 L -48,6 Z", "url(#sash)")
    for x0 in (-48, -18, 12):
        skirt += path(f"M {x0},0 L {x0 + 30},0 L {x0 + 28},46 C {x0 + 20},52 {x0 + 8},52 {x0 + 2},46 Z", "url(#i)", OUTLINE, 3.4)
        skirt += ellipse(x0 + 15, 10, 3.2, 3.2, "#c8ceda", OUTLINE, 1.8)
    skirt += path("M 30,-6 C 44,10 46,36 38,52 L 28,44 C 34,28 30,12 22,2 Z", "url(#sash)")
    # skull buckle
    skirt += path("M -8,-24 C -18,-24 -20,-6 -12,0 L -10,6 L 6,6 L 8,0 C 16,-6 14,-24 4,-24 Z", "#efe6c4", OUTLINE, 3)
    skirt += ellipse(-7, -13, 3.4, 3.4, OUTLINE) + ellipse(3, -13, 3.4, 3.4, OUTLINE)
    ps.append(Part("skirt", skirt, (-54, -30, 52, 58), d))

    hd = skin_grad() + iron_grad() + lin("tusk", [(0, "#fffbe8"), (100, "#cfc39a")])
    head = path("M -24,-8 C -34,-30 -30,-56 -12,-64 C 8,-70 34,-64 44,-48 C 52,-36 56,-22 56,-10 "
                "C 56,6 44,14 24,14 C 4,14 -14,8 -24,-8 Z", "url(#s)")
    head += path("M 20,-8 C 34,-10 50,-6 56,-2 C 54,10 40,16 24,14 C 14,12 12,-4 20,-8 Z", SKIN[1])  # jaw
    head += path("M 30,-8 L 28,-30 L 40,-10 Z", "url(#tusk)", OUTLINE, 3)
    head += path("M 46,-6 L 48,-24 L 54,-6 Z", "url(#tusk)", OUTLINE, 3)
    head += path("M 44,-30 C 54,-30 60,-22 54,-16 L 44,-18 Z", SKIN[2])  # nose
    # the helm: a dented iron dome with a nose guard and a leather-bound topknot
    head += path("M -30,-30 C -34,-62 -8,-86 18,-86 C 44,-86 58,-66 58,-44 L 50,-38 C 30,-46 0,-46 -26,-26 Z",
                 "url(#i)", OUTLINE, 4.5)
    head += path("M 40,-44 L 50,-42 L 48,-18 L 42,-20 Z", "url(#i)", OUTLINE, 3)
    head += line("M -14,-66 C 6,-78 30,-78 48,-64", "#d8dde6", 3, 0.7)
    for x, y in [(-18, -44), (0, -52), (20, -54), (40, -50)]:
        head += ellipse(x, y, 3, 3, "#c8ceda", OUTLINE, 1.8)
    head += path("M 4,-86 C 0,-100 6,-110 14,-114 C 22,-108 24,-98 18,-86 Z", "#2a2a26", OUTLINE, 3)
    head += path("M 2,-90 L 20,-90 L 20,-84 L 2,-84 Z", LEATHER[0], OUTLINE, 2.4)
    ps.append(Part("head", head, (-40, -122, 64, 22), hd))
    eyes = ellipse(30, -32, 5, 3.6, "#ff5a2a", OUTLINE, 2.4) + ellipse(31, -32, 2, 2.2, "#fff0a0")
    ps.append(Part("eyes", eyes, (20, -40, 40, -24)))
    ps.append(Part("eyes_shut", line("M 25,-32 L 36,-31", OUTLINE, 3.2), (20, -40, 40, -24)))

    ps.append(limb("upper_arm", UPPER, 42, 34))
    ps.append(limb("forearm", FORE, 34, 38, plate="bracer"))
    ps.append(limb("thigh", THIGH, 44, 36))
    ps.append(limb("shin", SHIN, 36, 32, plate="greave"))
    fist = path("M -18,-6 C -24,10 -18,28 0,30 C 18,30 24,12 20,-4 C 14,-10 -10,-10 -18,-6 Z", "url(#s)")
    fist += line("M -8,18 L 10,18 M -8,10 L 12,10", SKIN[2], 2.6)
    ps.append(Part("hand", fist, (-26, -14, 26, 36), skin_grad()))
    boot = path("M -18,-8 C -26,4 -24,18 -12,20 L 36,20 C 46,20 46,8 36,4 L 14,-6 C 4,-12 -10,-12 -18,-8 Z", "url(#i)")
    boot += line("M -16,12 L 40,12", "#2a2e38", 2.6, 0.8)
    ps.append(Part("foot", boot, (-30, -16, 48, 26), iron_grad()))
    pad = path("M -34,-8 C -38,-34 -16,-48 8,-44 C 30,-40 38,-20 32,2 C 16,14 -22,12 -34,-8 Z", "url(#i)")
    pad += line("M -24,-4 C -10,4 12,4 28,-4", "#2a2e38", 3, 0.8)
    for x, y, a in [(-20, -40, -20), (0, -48, 0), (20, -42, 22)]:
        pad += path(f"M {x - 6},{y + 4} L {x + a * 0.4},{y - 22} L {x + 6},{y + 4} Z", "#e8ecf2", OUTLINE, 2.8)
    pad += ellipse(-2, -18, 4, 4, "#c8ceda", OUTLINE, 2)
    ps.append(Part("pauldron", pad, (-42, -76, 42, 16), iron_grad()))
    cd = lin("blade", [(0, "#e8ecf2"), (45, "#aab2c0"), (100, "#5e6676")]) + lin("lea", [(0, LEATHER[0]), (100, LEATHER[1])])
    # The cleaver hangs from the grip along +x: a short haft, then a wide square blade.
    cl = path("M -26,-7 L 52,-7 L 52,7 L -26,7 Z", "url(#lea)", OUTLINE, 3.5)
    cl += line("M -18,-7 L -10,7 M -4,-7 L 4,7 M 10,-7 L 18,7", LEATHER[1], 2.4)
    cl += path("M 46,-34 L 178,-44 C 186,-20 186,20 178,40 L 46,22 C 52,8 52,-20 46,-34 Z", "url(#blade)")
    cl += path("M 150,-41 L 178,-44 C 184,-24 186,10 182,28 L 156,26 Z", "#5e6676", None)
    cl += line("M 58,-26 L 170,-36", "#ffffff", 2.2, 0.7)
    cl += ellipse(70, -6, 7, 7, "#2a2e38", OUTLINE, 2.4)
    cl += path("M 120,-38 L 126,-30 L 132,-39 Z", "#3a4050", None)
    ps.append(Part("cleaver", cl, (-32, -52, 192, 48), cd))
    return ps


def portrait():
    """The boss bar's round face: the helmed head on a dusky red disc."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200" width="200" height="200">\n'
            '  <defs>\n'
            '   <radialGradient id="bg" cx="50%" cy="40%" r="60%"><stop offset="0%" stop-color="#8a3a30"/>'
            '<stop offset="100%" stop-color="#3a1418"/></radialGradient>\n'
            f'   <linearGradient id="s" x1="0" y1="0" x2="1" y2="0"><stop offset="0%" stop-color="{SKIN[0]}"/>'
            f'<stop offset="55%" stop-color="{SKIN[1]}"/><stop offset="100%" stop-color="{SKIN[2]}"/></linearGradient>\n'
            f'   <linearGradient id="i" x1="0" y1="0" x2="0" y2="1"><stop offset="0%" stop-color="{IRON[0]}"/>'
            f'<stop offset="100%" stop-color="{IRON[2]}"/></linearGradient>\n'
            '  </defs>\n'
            f'  <circle cx="100" cy="100" r="92" fill="url(#bg)" stroke="{OUTLINE}" stroke-width="8"/>\n'
            f'  <path d="M 38,112 C 30,70 56,40 100,40 C 144,40 170,70 162,112 C 158,150 134,172 100,172 '
            f'C 66,172 42,150 38,112 Z" fill="url(#s)" stroke="{OUTLINE}" stroke-width="6"/>\n'
            f'  <path d="M 60,150 C 80,164 120,164 140,150 C 136,170 118,182 100,182 C 82,182 64,170 60,150 Z" '
            f'fill="{SKIN[1]}" stroke="{OUTLINE}" stroke-width="5"/>\n'
            f'  <path d="M 70,152 L 66,120 L 84,150 Z M 130,152 L 134,120 L 116,150 Z" fill="#fff6dc" '
            f'stroke="{OUTLINE}" stroke-width="4"/>\n'
            f'  <path d="M 34,100 C 30,50 64,18 100,18 C 136,18 170,50 166,100 L 150,106 C 130,90 70,90 50,106 Z" '
            f'fill="url(#i)" stroke="{OUTLINE}" stroke-width="6"/>\n'
            f'  <path d="M 92,92 L 108,92 L 106,136 L 94,136 Z" fill="url(#i)" stroke="{OUTLINE}" stroke-width="4"/>\n'
            '  <path d="M 56,52 C 76,34 124,34 144,52" fill="none" stroke="#e0e4ec" stroke-width="5" opacity="0.7"/>\n'
            f'  <ellipse cx="76" cy="116" rx="11" ry="7" fill="#ff5a2a" stroke="{OUTLINE}" stroke-width="4"/>\n'
            f'  <ellipse cx="124" cy="116" rx="11" ry="7" fill="#ff5a2a" stroke="{OUTLINE}" stroke-width="4"/>\n'
            '  <ellipse cx="77" cy="116" rx="4" ry="4" fill="#fff0a0"/><ellipse cx="123" cy="116" rx="4" ry="4" fill="#fff0a0"/>\n'
            '</svg>\n')


def build(rig, att):
    rig.bone("body", "root")
    rig.bone("hip", "body", 0, HIP_Y)
    rig.bone("thighB", "hip", -0.2, 0).bone("shinB", "thighB", 0, -THIGH).bone("footB", "shinB", 0, -SHIN)
    rig.bone("thighF", "hip", 0.18, 0).bone("shinF", "thighF", 0, -THIGH).bone("footF", "shinF", 0, -SHIN)
    rig.bone("torso", "hip", 0, 0.05)
    rig.bone("neck", "torso", 0.22, 1.28).bone("head", "neck")
    rig.bone("armB", "torso", -0.5, 1.2).bone("foreB", "armB", 0, -UPPER).bone("handB", "foreB", 0, -FORE)
    rig.bone("armF", "torso", 0.5, 1.18).bone("foreF", "armF", 0, -UPPER).bone("handF", "foreF", 0, -FORE)
    rig.bone("cleaver", "handF", 0, -0.12)

    rig.slot("armBUpper", "armB", {"upper_arm": att["upper_arm"]}, color=BACK)
    rig.slot("pauldronB", "armB", {"pauldron": att["pauldron"]}, color=BACK)
    rig.slot("foreB", "foreB", {"forearm": att["forearm"]}, color=BACK)
    rig.slot("handB", "handB", {"hand": att["hand"]}, color=BACK)
    rig.slot("thighB", "thighB", {"thigh": att["thigh"]}, color=BACK)
    rig.slot("shinB", "shinB", {"shin": att["shin"]}, color=BACK)
    rig.slot("footB", "footB", {"foot": att["foot"]}, color=BACK)
    rig.slot("thighF", "thighF", {"thigh": att["thigh"]})
    rig.slot("shinF", "shinF", {"shin": att["shin"]})
    rig.slot("footF", "footF", {"foot": att["foot"]})
    rig.slot("torso", "torso", {"torso": att["torso"]})
    rig.slot("skirt", "hip", {"skirt": att["skirt"]})
    rig.slot("head", "head", {"head": att["head"]})
    rig.slot("eyes", "head", {"eyes": att["eyes"], "eyes_shut": att["eyes_shut"]})
    rig.slot("cleaver", "cleaver", {"cleaver": att["cleaver"]})
    rig.slot("armFUpper", "armF", {"upper_arm": att["upper_arm"]})
    rig.slot("foreF", "foreF", {"forearm": att["forearm"]})
    rig.slot("handF", "handF", {"hand": att["hand"]})
    rig.slot("pauldronF", "armF", {"pauldron": att["pauldron"]})

    # The cleaver rests on the shoulder-side, blade down and forward.
    stand = dict(hip=(0, 0, -0.04), thighF=14, shinF=-16, footF=2, thighB=-12, shinB=-6, footB=18,
                 torso=-6, head=4, armF=22, foreF=50, cleaver=-40, armB=-10, foreB=30)
    keyed(rig.anim("Idle", 1.8), [
        (0, P(stand)),
        (0.9, P(stand, hip=(0, 0, -0.09), torso=-3, head=0, armF=19, foreF=54, armB=-6, foreB=34)),
        (1.8, P(stand)),
    ])
    walk = dict(stand, torso=-10, head=8)
    keyed(rig.anim("Walking", 1.1), [
        (0, P(walk, thighF=26, shinF=-12, footF=-8, thighB=-22, shinB=-14, footB=22, armB=14, hip=(3, 0, -0.07))),
        (0.275, P(walk, thighF=4, shinF=-10, thighB=-2, shinB=-50, footB=30, hip=(0, 0, 0.02), torso=-7)),
        (0.55, P(walk, thighF=-22, shinF=-14, footF=22, thighB=26, shinB=-12, footB=-8, armB=-14, hip=(-3, 0, -0.07))),
        (0.825, P(walk, thighF=-2, shinF=-50, footF=30, thighB=4, shinB=-10, hip=(0, 0, 0.02), torso=-7)),
        (1.1, P(walk, thighF=26, shinF=-12, footF=-8, thighB=-22, shinB=-14, footB=22, armB=14, hip=(3, 0, -0.07))),
    ])
    # Attack01: an overhead chop.
    raised = P(stand, hip=(0, -0.08, -0.06), torso=12, head=-6, armF=200, foreF=20, cleaver=-20, armB=30, foreB=40,
               thighF=18, shinF=-22, thighB=-18)
    chop = P(stand, hip=(0, 0.2, -0.16), torso=-26, head=14, armF=70, foreF=10, cleaver=-10, armB=-20, foreB=30,
             thighF=36, shinF=-34, footF=-4, thighB=-26, shinB=-4, footB=26)
    keyed(rig.anim("Attack01", 0.9), [
        (0, P(stand)), (0.28, raised), (0.34, P(raised, armF=206)), (0.42, chop), (0.62, P(chop, armF=64)),
        (0.9, P(stand)),
    ]).event(0.42, "hit")
    # Attack02: a wide horizontal sweep.
    wind = P(stand, hip=(0, -0.06, -0.06), torso=14, head=-4, armF=150, foreF=70, cleaver=40, armB=-40, foreB=20,
             thighF=10, thighB=-20)
    sweep = P(stand, hip=(0, 0.16, -0.12), torso=-20, head=10, armF=96, foreF=-6, cleaver=-2, armB=30, foreB=50,
              thighF=32, shinF=-30, thighB=-22, footB=24)
    keyed(rig.anim("Attack02", 0.9), [
        (0, P(stand)), (0.26, wind), (0.36, P(wind, armF=156)), (0.44, sweep), (0.64, P(sweep, armF=88)),
        (0.9, P(stand)),
    ]).event(0.44, "hit")
    # SkillRun01: the war cry before the charge; SkillRun02: the charge itself, shoulder first.
    roar = P(stand, hip=(0, -0.12, -0.1), torso=16, head=-18, armF=120, foreF=40, cleaver=-30, armB=-70, foreB=40,
             thighF=24, shinF=-30, thighB=-20, shinB=-10)
    keyed(rig.anim("SkillRun01", 1.0), [
        (0, P(stand)), (0.25, roar), (0.5, P(roar, head=-22, torso=18)), (0.75, roar), (1.0, P(roar, torso=10)),
    ])
    run = dict(stand, torso=-30, head=18, armF=60, foreF=40, cleaver=-60, armB=-40, foreB=60)
    keyed(rig.anim("SkillRun02", 0.5), [
        (0, P(run, thighF=40, shinF=-20, footF=-10, thighB=-36, shinB=-30, footB=30, hip=(0, 0, -0.02))),
        (0.125, P(run, thighF=10, shinF=-70, thighB=-4, shinB=-20, hip=(0, 0, 0.08))),
        (0.25, P(run, thighF=-36, shinF=-30, footF=30, thighB=40, shinB=-20, footB=-10, hip=(0, 0, -0.02))),
        (0.375, P(run, thighF=-4, shinF=-20, thighB=10, shinB=-70, hip=(0, 0, 0.08))),
        (0.5, P(run, thighF=40, shinF=-20, footF=-10, thighB=-36, shinB=-30, footB=30, hip=(0, 0, -0.02))),
    ])
    # JumpAttack01: a deep crouch; 02: the rise, knees up, cleaver high; 03: the plunge, blade down.
    crouch = P(stand, hip=(0, 0, -0.36), torso=-20, head=10, thighF=70, shinF=-100, footF=30, thighB=50,
               shinB=-90, footB=40, armF=-10, foreF=80, cleaver=-60, armB=-40, foreB=40)
    keyed(rig.anim("JumpAttack01", 0.5), [(0, crouch), (0.25, P(crouch, hip=(0, 0, -0.4))), (0.5, crouch)])
    rise = P(stand, hip=(0, 0, 0), torso=8, head=-6, thighF=60, shinF=-80, thighB=20, shinB=-60, footB=20,
             armF=190, foreF=10, cleaver=-10, armB=160, foreB=20)
    keyed(rig.anim("JumpAttack02", 0.6), [(0, rise), (0.3, P(rise, armF=196, armB=166)), (0.6, rise)])
    plunge = P(stand, hip=(0, 0, 0), torso=-14, head=14, thighF=30, shinF=-40, thighB=-10, shinB=-30,
               armF=100, foreF=60, cleaver=-90, armB=120, foreB=60)
    keyed(rig.anim("JumpAttack03", 0.4), [(0, plunge), (0.2, P(plunge, armF=104, torso=-16)), (0.4, plunge)])
    down = P(stand, hip=(0, -0.6, -0.95), torso=84, head=(12, 0, 0), thighF=84, shinF=-70, footF=20,
             thighB=64, shinB=-60, footB=30, armF=150, foreF=20, cleaver=(-30, 0, 0), armB=170, foreB=10)
    flinch = P(stand, hip=(0, -0.1, -0.04), torso=10, head=22, armF=40, foreF=70, armB=-30)
    dd = keyed(rig.anim("Dead", 1.4), [
        (0, P(stand)), (0.18, P(flinch, torso=18, head=28)), (0.6, P(down, hip=(0, -0.5, -0.7), torso=70)),
        (0.72, down), (0.82, P(down, torso=80, hip=(0, -0.6, -0.88))), (1.4, down),
    ])
    dd.attach("eyes", [(0, "eyes"), (0.2, "eyes_shut")])
    for a in ("Attack01", "Attack02", "SkillRun01", "JumpAttack01"):
        rig.mix("Walking", a, 0.06)
        rig.mix("Idle", a, 0.06)
