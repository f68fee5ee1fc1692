"""The demon tree: a gnarled, rooted trunk of dark violet bark with a snarling maw and burning
green eyes, claw-like branches and a crown of dusky leaves hung with glowing poison pods.
About 3.7 units tall, its roots at the origin."""
from pose import P, keyed
from svg import OUTLINE, Part, ellipse, lin, line, path, rad

BARK = ("#8a5a78", "#5a3450", "#2e1a2c")
GLOW = "#b6ff4a"


def bark(id_="bk"):
    return lin(id_, [(0, BARK[0]), (50, BARK[1]), (100, BARK[2])], x1="0%", y1="0%", x2="100%", y2="0%")


def branch(name, length, w0, w1):
    L = length
    body = path(f"M {-w0 / 2:g},6 C {-w0 / 2:g},{-L * 0.3:g} {-w1:g},{-L * 0.6:g} {-w1 / 2:g},{-L:g} "
                f"L {w1 / 2:g},{-L:g} C {w1 / 2 + 4:g},{-L * 0.6:g} {w0 / 2:g},{-L * 0.3:g} {w0 / 2:g},6 Z", "url(#bk)")
    body += line(f"M {-w0 * 0.1:g},0 C {-w0 * 0.2:g},{-L * 0.4:g} {w1 * 0.1:g},{-L * 0.7:g} 0,{-L + 6:g}", "#b07aa0", 2.6, 0.6)
    r = max(w0, w1) + 6
    return Part(name, body, (-r, -L - 8, r, 14), bark())


def parts():
    ps = []
    d = bark() + lin("gl", [(0, "#e8ff9a"), (100, "#5fbf2a")])
    roots = path("M -96,0 C -80,-10 -64,-18 -50,-30 L 56,-30 C 70,-16 88,-10 104,0 C 80,2 70,-4 58,-8 "
                 "C 52,0 40,4 30,2 C 20,-4 10,-6 0,2 C -10,-4 -24,-2 -30,4 C -40,-4 -50,-8 -60,-4 C -72,2 -84,4 -96,0 Z",
                 "url(#bk)")
    roots += line("M -70,-6 C -60,-14 -50,-20 -40,-26 M 70,-6 C 62,-14 54,-20 46,-26", "#b07aa0", 2.6, 0.6)
    ps.append(Part("roots", roots, (-102, -36, 110, 10), d))
    low = path("M -56,0 C -50,-50 -44,-110 -38,-160 L 38,-160 C 42,-110 52,-50 60,0 Z", "url(#bk)")
    low += line("M -20,-10 C -26,-60 -18,-110 -22,-150 M 14,-14 C 20,-60 12,-100 18,-150", BARK[2], 3.5, 0.8)
    low += line("M -6,-40 C 0,-60 -8,-80 0,-100", GLOW, 3.5, 0.9)
    low += line("M -6,-40 C 0,-60 -8,-80 0,-100", GLOW, 9, 0.25)
    low += ellipse(30, -70, 8, 11, BARK[2], OUTLINE, 3)  # knot
    ps.append(Part("trunk_low", low, (-62, -166, 66, 6), d))
    up = path("M -42,14 C -46,-30 -40,-80 -30,-124 C -16,-134 16,-134 30,-124 C 42,-80 48,-30 44,14 Z", "url(#bk)")
    up += path("M -30,-124 C -36,-140 -30,-150 -20,-150 C -10,-140 10,-140 20,-150 C 30,-150 36,-140 30,-124 Z",
               "url(#bk)")
    up += line("M -26,-20 C -30,-60 -24,-90 -20,-118 M 32,-30 C 34,-70 30,-100 26,-118", BARK[2], 3.2, 0.8)
    up += path("M 0,-110 C 10,-104 30,-100 40,-104 L 36,-94 C 24,-92 10,-96 0,-100 Z", BARK[2], None)  # brow
    ps.append(Part("trunk_up", up, (-50, -156, 52, 20), bark()))
    eyes = ""
    for cx, cy, rx, ry in [(12, -8, 9, 6), (40, -10, 7, 5)]:
        eyes += ellipse(cx, cy, rx * 2, ry * 2, GLOW, opacity=0.28)
        eyes += path(f"M {cx - rx},{cy + 2} C {cx - rx / 2},{cy - ry * 1.4} {cx + rx / 2},{cy - ry * 1.2} {cx + rx},{cy - 3} "
                     f"C {cx + rx / 2},{cy + ry} {cx - rx / 2},{cy + ry} {cx - rx},{cy + 2} Z", "url(#gl)", OUTLINE, 2.6)
        eyes += ellipse(cx + 1, cy - 1, 2, 2.4, "#1e1428")
    eyes += line("M -2,-22 L 24,-14 M 30,-16 L 50,-22", OUTLINE, 4.5)  # scowl
    ps.append(Part("eyes", eyes, (-20, -34, 60, 14), lin("gl", [(0, "#f4ffc8"), (100, "#7fd63a")])))
    maw = path("M -8,-12 C 4,-18 30,-18 44,-10 C 46,6 36,20 20,22 C 4,22 -8,10 -8,-12 Z", "url(#mw)")
    for i, x in enumerate([0, 10, 20, 30, 38]):
        maw += path(f"M {x - 4},-13 L {x + 4},-13 L {x},{-2 if i % 2 else 0} Z", "#e8dcc0", OUTLINE, 2)
    for x in [4, 16, 28]:
        maw += path(f"M {x - 4},20 L {x + 4},20 L {x},10 Z", "#e8dcc0", OUTLINE, 2)
    ps.append(Part("maw", maw, (-14, -24, 50, 28), rad("mw", [(0, "#d8ff6a"), (45, "#4a8a20"), (100, "#140a14")])))
    ps.append(branch("branch", 78, 22, 12))
    ps.append(branch("branch_tip", 56, 13, 7))
    claws = path("M -6,4 C -12,-10 -24,-18 -34,-20 C -22,-12 -14,-2 -8,8 Z", "url(#bk)", OUTLINE, 3)
    claws += path("M -2,2 C -2,-14 -4,-26 -10,-36 C 2,-26 6,-12 4,4 Z", "url(#bk)", OUTLINE, 3)
    claws += path("M 2,4 C 10,-8 20,-14 30,-14 C 20,-6 12,2 6,10 Z", "url(#bk)", OUTLINE, 3)
    ps.append(Part("claws", claws, (-40, -42, 36, 14), bark()))
    cr = rad("lv", [(0, "#5a8a8a"), (55, "#38505e"), (100, "#1e2a3a")], cx="45%", cy="35%", r="70%")
    cr += rad("pod", [(0, "#f4ffb0"), (50, GLOW), (100, "#3f8f2a")], cx="40%", cy="35%", r="65%")
    crown = ""
    for cx, cy, rx, ry in [(-80, -40, 56, 42), (80, -44, 58, 44), (-30, -86, 66, 50), (40, -90, 64, 50),
                           (0, -40, 80, 50), (-104, -6, 34, 26), (106, -8, 36, 26)]:
        crown += ellipse(cx, cy, rx, ry, "url(#lv)", OUTLINE, 4.5)
    for cx, cy in [(-60, -64), (20, -110), (70, -60), (-10, -30), (96, -20)]:
        crown += line(f"M {cx - 14},{cy + 6} C {cx - 6},{cy - 4} {cx + 8},{cy - 4} {cx + 16},{cy + 4}", "#7ab0a8", 3, 0.6)
    for cx, cy, r in [(-70, 4, 11), (-20, 10, 9), (40, 8, 12), (92, 10, 9), (-100, 16, 8)]:
        crown += line(f"M {cx},{cy - 16} L {cx},{cy - r}", BARK[2], 2.5)
        crown += ellipse(cx, cy, r * 1.9, r * 1.9, GLOW, opacity=0.2)
        crown += ellipse(cx, cy, r, r * 1.15, "url(#pod)", OUTLINE, 3)
    ps.append(Part("crown", crown, (-146, -146, 148, 40), cr))
    return ps


def build(rig, att):
    rig.bone("body", "root")
    rig.bone("trunk", "body", 0, 0.18)
    rig.bone("upper", "trunk", 0, 1.5)
    rig.bone("face", "upper", 0.06, 0.72)
    rig.bone("jaw", "upper", 0.1, 0.3)
    rig.bone("branchB", "upper", -0.28, 0.7, 68).bone("branchBTip", "branchB", 0, 0.74, 28)
    rig.bone("clawsB", "branchBTip", 0, 0.54)
    rig.bone("branchF", "upper", 0.3, 0.62, -72).bone("branchFTip", "branchF", 0, 0.74, -30)
    rig.bone("clawsF", "branchFTip", 0, 0.54)
    rig.bone("crown", "upper", 0, 1.3)

    back = "b8b0c8ff"
    rig.slot("branchB", "branchB", {"branch": att["branch"]}, color=back)
    rig.slot("branchBTip", "branchBTip", {"branch_tip": att["branch_tip"]}, color=back)
    rig.slot("clawsB", "clawsB", {"claws": att["claws"]}, color=back)
    rig.slot("roots", "root", {"roots": att["roots"]})
    rig.slot("trunk_low", "trunk", {"trunk_low": att["trunk_low"]})
    rig.slot("trunk_up", "upper", {"trunk_up": att["trunk_up"]})
    rig.slot("maw", "jaw", {"maw": att["maw"]})
    rig.slot("eyes", "face", {"eyes": att["eyes"]})
    rig.slot("crown", "crown", {"crown": att["crown"]})
    rig.slot("branchF", "branchF", {"branch": att["branch"]})
    rig.slot("branchFTip", "branchFTip", {"branch_tip": att["branch_tip"]})
    rig.slot("clawsF", "clawsF", {"claws": att["claws"]})

    rest = dict(trunk=0, upper=0, branchB=0, branchBTip=0, branchF=0, branchFTip=0, crown=0, jaw=(0, 0, 0))
    keyed(rig.anim("Idle", 2.0), [
        (0, P(rest, upper=2, branchF=4, branchB=-3, crown=-1.5)),
        (1.0, P(rest, upper=-2, branchF=-5, branchFTip=-6, branchB=4, branchBTip=5, crown=2, jaw=(0, 0, -0.02))),
        (2.0, P(rest, upper=2, branchF=4, branchB=-3, crown=-1.5)),
    ])
    rear = P(rest, trunk=4, upper=12, branchF=40, branchFTip=30, branchB=-30, branchBTip=-20, crown=-4)
    lunge = P(rest, trunk=-4, upper=-16, branchF=-40, branchFTip=-30, branchB=20, branchBTip=10, crown=6,
              jaw=(-6, 0.02, -0.08))
    a = keyed(rig.anim("Attack", 1.2), [
        (0, P(rest)), (0.55, rear), (0.7, P(rear, upper=14, jaw=(4, 0, -0.04))), (0.8, lunge),
        (0.95, P(lunge, upper=-12)), (1.2, P(rest)),
    ])
    a.scale("jaw", [(0, 1, 1), (0.7, 1.05, 1.3), (0.8, 1.15, 1.6), (1.0, 1.05, 1.2), (1.2, 1, 1)])
    a.color("eyes", [(0, "ffffffff"), (0.7, "ffffffff"), (0.8, "e8ffb0ff"), (1.2, "ffffffff")])
    a.event(0.8, "launch")
    dead = P(rest, trunk=-6, upper=-24, branchF=-70, branchFTip=-40, branchB=60, branchBTip=40, crown=(10, 0, -0.2),
             jaw=(-8, 0, -0.06))
    d = keyed(rig.anim("Dead", 1.4), [
        (0, P(rest)), (0.1, P(rest, upper=6, trunk=3)), (0.2, P(rest, upper=-5)),
        (0.9, P(dead, upper=-20)), (1.4, dead),
    ])
    d.move("body", [(0, 0, 0), (0.3, 0, 0), (1.2, 0, -0.25)])
    d.color("eyes", [(0, "ffffffff"), (0.5, "ffffff00")])
    for slot in ("trunk_low", "trunk_up", "roots", "branchF", "branchFTip", "clawsF", "maw"):
        d.color(slot, [(0, "ffffffff"), (1.2, "8c8496ff")])
    for slot in ("branchB", "branchBTip", "clawsB"):
        d.color(slot, [(0, "b8b0c8ff"), (1.2, "6c6476ff")])
    d.color("crown", [(0, "ffffffff"), (1.2, "76707eff")])
    rig.mix("Idle", "Attack", 0.1)
    rig.mix("Attack", "Idle", 0.2)
