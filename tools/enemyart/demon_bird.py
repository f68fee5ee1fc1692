"""The demon bird: a horned crimson raptor with ember-edged bat wings, burning yellow eyes and a
tail of flame-tipped plumes. About 1.3 units long with a 2.6-unit span, centred on the origin."""
from pose import P, keyed
from svg import OUTLINE, Part, ellipse, lin, line, path, rad

RED = ("#e8485a", "#a82234", "#5a1020")
EMBER = "#ffb23a"


def parts():
    ps = []
    d = rad("bd", [(0, "#ff7a6a"), (50, RED[1]), (100, RED[2])], cx="55%", cy="35%", r="70%")
    d += lin("bl", [(0, "#ffd27a"), (100, "#f08a3a")])
    body = path("M -54,-4 C -44,-34 0,-40 34,-26 C 56,-16 60,8 44,22 C 20,40 -24,36 -46,18 C -58,10 -58,4 -54,-4 Z",
                "url(#bd)")
    body += path("M -10,24 C 10,28 34,20 44,6 C 40,26 14,36 -8,32 Z", "url(#bl)", None)
    for x in (-30, -14, 2):
        body += line(f"M {x},-20 C {x + 6},-12 {x + 6},-4 {x + 2},2", "#ff9a8a", 2.4, 0.6)
    ps.append(Part("body", body, (-62, -44, 64, 42), d))
    hd = rad("hd", [(0, "#ff8a7a"), (55, RED[1]), (100, RED[2])], cx="50%", cy="35%", r="70%")
    hd += lin("hn", [(0, "#fff4d8"), (100, "#b8a480")]) + lin("bk", [(0, "#ffe08a"), (100, "#d08a2a")])
    head = path("M -20,6 C -24,-14 -10,-30 8,-30 C 24,-30 34,-20 36,-8 C 38,4 30,14 16,16 C 2,18 -16,16 -20,6 Z",
                "url(#hd)")
    head += path("M -6,-26 C -16,-44 -34,-50 -48,-46 C -34,-40 -22,-32 -16,-22 Z", "url(#hn)", OUTLINE, 3.2)
    head += path("M 10,-30 C 6,-48 -6,-58 -20,-60 C -8,-50 -2,-40 0,-28 Z", "url(#hn)", OUTLINE, 3.2)
    head += path("M 32,-12 C 44,-14 58,-8 64,2 C 54,0 44,-2 34,0 Z", "url(#bk)", OUTLINE, 3.2)  # upper beak
    head += ellipse(18, -12, 12, 10, EMBER, opacity=0.3)
    head += path("M 10,-14 C 14,-20 24,-20 28,-14 C 24,-8 14,-8 10,-14 Z", "#ffe84a", OUTLINE, 2.6)
    head += ellipse(21, -14, 2.2, 3, "#1e1428")
    head += line("M 6,-22 L 30,-18", OUTLINE, 3.5)
    ps.append(Part("head", head, (-54, -66, 70, 22), hd))
    jaw = path("M 0,0 C 14,4 28,8 38,6 C 30,14 14,14 0,8 Z", "url(#bk)", OUTLINE, 3)
    ps.append(Part("jaw", jaw, (-6, -6, 44, 18), lin("bk", [(0, "#ffd07a"), (100, "#b8701a")])))
    wd = lin("wm", [(0, "#5a2a6a"), (60, "#3a1448"), (100, "#220a2e")]) + lin("em", [(0, "#ffe27a"), (100, "#ff6a2a")])
    wing = path("M -8,6 C -10,-20 -4,-50 6,-70 C 10,-60 14,-40 12,-20 C 10,-6 6,4 -8,6 Z", "url(#wm)")  # arm bone
    wing += path("M -6,2 C -30,-6 -52,-30 -60,-58 C -46,-50 -30,-54 -20,-62 C -12,-54 0,-62 6,-70 "
                 "C 8,-44 6,-18 -6,2 Z", "url(#wm)")
    wing += line("M -58,-56 C -46,-50 -30,-54 -20,-62 C -12,-54 0,-62 6,-70", EMBER, 3, 0.9)
    wing += line("M 0,-8 C -20,-16 -36,-32 -44,-50 M 2,-30 C -8,-36 -16,-46 -20,-58", "#7a4a8a", 2.2, 0.7)
    ps.append(Part("wing", wing, (-66, -76, 18, 12), wd))
    tip = path("M -6,4 C -26,-10 -40,-40 -44,-76 C -32,-64 -22,-66 -14,-78 C -6,-66 4,-70 10,-84 "
               "C 14,-56 10,-20 -6,4 Z", "url(#wm)")
    tip += path("M -44,-76 C -32,-64 -22,-66 -14,-78 C -6,-66 4,-70 10,-84 C 6,-78 -4,-74 -14,-84 "
                "C -22,-74 -34,-72 -44,-76 Z", "url(#em)", None)
    tip += line("M 2,-10 C -10,-30 -18,-52 -20,-70", "#7a4a8a", 2.2, 0.7)
    ps.append(Part("wing_tip", tip, (-50, -90, 18, 10), wd))
    tail = ""
    for ang, ln in [(-14, 64), (0, 72), (14, 60)]:
        tail += (f'    <g transform="rotate({ang})">\n' +
                 path(f"M 0,-6 C -20,-8 -{ln - 14},-10 -{ln},-2 C -{ln - 14},6 -20,6 0,6 Z", "url(#wm)") +
                 path(f"M -{ln - 18},-7 C -{ln - 8},-8 -{ln},-6 -{ln},-2 C -{ln - 6},3 -{ln - 16},4 -{ln - 20},3 Z",
                      "url(#em)", None) + "    </g>\n")
    ps.append(Part("tail", tail, (-80, -24, 8, 24), wd))
    legs = line("M -6,0 L -8,16 M 6,0 L 8,16", "#3a1a10", 7) + line("M -6,0 L -8,16 M 6,0 L 8,16", "#e8b04a", 3.5)
    legs += line("M -14,20 L -8,16 L -4,22 M 2,20 L 8,16 L 14,22", "#1e1428", 3.2)
    ps.append(Part("legs", legs, (-18, -4, 18, 26)))
    return ps


def build(rig, att):
    rig.bone("body", "root")
    rig.bone("head", "body", 0.4, 0.16)
    rig.bone("jaw", "head", 0.32, -0.02)
    rig.bone("wingB", "body", -0.02, 0.2, 14).bone("wingBTip", "wingB", 0.04, 0.66, 6)
    rig.bone("wingF", "body", 0.06, 0.16, 6).bone("wingFTip", "wingF", 0.04, 0.66, 6)
    rig.bone("tail", "body", -0.48, 0.0)
    rig.bone("legs", "body", 0.04, -0.3)

    back = "a898b8ff"
    rig.slot("wingB", "wingB", {"wing": att["wing"]}, color=back)
    rig.slot("wingBTip", "wingBTip", {"wing_tip": att["wing_tip"]}, color=back)
    rig.slot("tail", "tail", {"tail": att["tail"]})
    rig.slot("legs", "legs", {"legs": att["legs"]})
    rig.slot("body", "body", {"body": att["body"]})
    rig.slot("jaw", "jaw", {"jaw": att["jaw"]})
    rig.slot("head", "head", {"head": att["head"]})
    rig.slot("wingF", "wingF", {"wing": att["wing"]})
    rig.slot("wingFTip", "wingFTip", {"wing_tip": att["wing_tip"]})

    up = dict(body=(0, 0, 0.06), wingF=0, wingFTip=-10, wingB=-6, wingBTip=-14, tail=6, head=-4, jaw=0, legs=8)
    down = dict(body=(0, 0, -0.06), wingF=118, wingFTip=40, wingB=106, wingBTip=36, tail=-6, head=4, jaw=-6, legs=-6)
    mid = dict(body=(0, 0, 0), wingF=60, wingFTip=-20, wingB=52, wingBTip=-22, tail=0, head=0, jaw=-3, legs=0)
    fl = keyed(rig.anim("Idle", 0.6), [(0, P(up)), (0.22, P(down)), (0.42, P(mid)), (0.6, P(up))])
    fl.scale("wingF", [(0, 1, 1), (0.22, 1, 0.8), (0.6, 1, 1)])
    fl.scale("wingB", [(0, 1, 1), (0.22, 1, 0.8), (0.6, 1, 1)])
    rear = P(up, body=(14, -0.08, 0.06), head=24, jaw=-10, wingF=-14, wingB=-20, tail=18)
    spit = P(mid, body=(-10, 0.1, -0.02), head=-18, jaw=-40, wingF=90, wingB=80, tail=-12)
    a = keyed(rig.anim("Attack", 0.5), [(0, P(up)), (0.07, rear), (0.1, spit), (0.22, P(spit, jaw=-30)), (0.5, P(up))])
    a.scale("jaw", [(0, 1, 1), (0.1, 1.2, 1.3), (0.3, 1, 1)])
    a.event(0.1, "shoot")
    fold = P(mid, body=(-200, 0, 0), head=40, jaw=-30, wingF=160, wingFTip=60, wingB=150, wingBTip=60, tail=20, legs=30)
    d = keyed(rig.anim("Dead", 1.0), [(0, P(up)), (0.1, P(rear, head=40)), (0.6, P(fold, body=(-140, 0, 0))),
                                      (1.0, fold)])
    for slot in ("body", "head", "jaw", "wingF", "wingFTip", "tail", "legs"):
        d.color(slot, [(0, "ffffffff"), (0.8, "9a8a96ff")])
    for slot in ("wingB", "wingBTip"):
        d.color(slot, [(0, back), (0.8, "6a5a76ff")])
    rig.mix("Idle", "Attack", 0.05)
    rig.mix("Attack", "Idle", 0.1)
