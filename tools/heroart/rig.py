"""Zorvan's skeleton and animations.

Animations are written as key poses: the hips, the torso lean, where each ankle and wrist should
be (two-bone inverse kinematics turns that into thigh/shin and upper/fore-arm angles) and the
sword's angle in the skeleton's frame. The rig's origin is the hero's centre; his soles rest at
y = -1.3 when the ankles are at GROUND.
"""
import math

HIP_Y = -0.22
THIGH, SHIN = 0.46, 0.44
UPPER, FORE = 0.30, 0.26
GROUND = HIP_Y - THIGH - SHIN  # ankle height with the foot flat on the ground: -1.12

# name, parent, x, y
BONES = [
    ("root", None, 0, 0),
    ("hip", "root", 0, HIP_Y),
    ("thighB", "hip", -0.06, 0), ("shinB", "thighB", 0, -THIGH), ("footB", "shinB", 0, -SHIN),
    ("thighF", "hip", 0.07, 0), ("shinF", "thighF", 0, -THIGH), ("footF", "shinF", 0, -SHIN),
    ("torso", "hip", 0, 0),
    ("neck", "torso", 0.02, 0.60),
    ("head", "neck", 0, 0),
    ("scarfA", "neck", -0.08, -0.04), ("scarfB", "scarfA", -0.36, 0),
    ("armB", "torso", -0.05, 0.55), ("foreB", "armB", 0, -UPPER), ("handB", "foreB", 0, -FORE),
    ("starB", "handB", 0, -0.08),
    ("armF", "torso", 0.07, 0.55), ("foreF", "armF", 0, -UPPER), ("handF", "foreF", 0, -FORE),
    ("sword", "handF", 0, -0.08),
    ("slash", "root", 0.12, 0.25),
    ("impact", "root", 0.9, -1.3),
]
BONE = {b[0]: b for b in BONES}

# ---------------------------------------------------------------- kinematics


def rot(v, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def limb_angle(d):
    """Frame rotation that points a limb hanging along -y in direction d."""
    return math.degrees(math.atan2(d[0], -d[1]))


def two_bone(target, l1, l2, bend):
    """Angles (first, second relative) reaching `target` from the origin; bend +1 puts the middle
    joint in front (knees), -1 behind (elbows)."""
    d = math.hypot(*target)
    d = max(abs(l1 - l2) + 1e-3, min(l1 + l2 - 1e-3, d))
    phi_t = limb_angle(target)
    a = math.degrees(math.acos(max(-1, min(1, (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)))))
    phi1 = phi_t + bend * a
    knee = rot((0, -l1), phi1)
    phi2 = limb_angle(sub(target, knee)) if math.hypot(*target) > 1e-6 else phi1
    return phi1, phi2 - phi1


def solve(pose):
    """Key pose -> local values per bone: {'bone': (rotation, (tx, ty))}."""
    out = {}
    rx, ry, rr = pose.get("root", (0, 0, 0))
    out["root"] = (rr, (rx, ry))
    hdx, hdy, hr = pose.get("hip", (0, 0, 0))
    out["hip"] = (hr, (hdx, hdy))
    hip_pos = (hdx, HIP_Y + hdy)
    for side in "FB":
        leg = pose["leg" + side]
        if leg[0] == "ik":
            _, ax, ay, foot = leg
            joint = add(hip_pos, rot((BONE["thigh" + side][2], 0), hr))
            t = rot(sub((ax, ay), joint), -hr)
            a1, a2 = two_bone(t, THIGH, SHIN, +1)
            footl = foot - hr - a1 - a2
        else:
            _, a1, a2, footl = leg
        out["thigh" + side] = (a1, (0, 0))
        out["shin" + side] = (a2, (0, 0))
        out["foot" + side] = (footl, (0, 0))
    tr = pose.get("torso", 0)
    out["torso"] = (tr, (0, 0))
    out["neck"] = (0, (0, 0))
    out["head"] = (pose.get("head", 0), (0, 0))
    sa, sb = pose.get("scarf", (50, 15))
    out["scarfA"] = (sa, (0, 0))
    out["scarfB"] = (sb, (0, 0))
    body = hr + tr
    for side in "FB":
        arm = pose["arm" + side]
        if arm[0] == "ik":
            # elbows bend behind unless the key says otherwise (arms raised over the head)
            wx, wy = arm[1], arm[2]
            bend = arm[3] if len(arm) > 3 else -1
            shoulder = add(hip_pos, rot((BONE["arm" + side][2], BONE["arm" + side][3]), body))
            t = rot(sub((wx, wy), shoulder), -body)
            a1, a2 = two_bone(t, UPPER, FORE, bend)
        else:
            _, a1, a2 = arm
        out["arm" + side] = (a1, (0, 0))
        out["fore" + side] = (a2, (0, 0))
        hand = pose.get("hand" + side, 0)
        out["hand" + side] = (hand, (0, 0))
        if side == "F":
            out["sword"] = (pose["sword"] - (body + a1 + a2 + hand), (0, 0))
    out["starB"] = (0, (0, 0))
    return out


# ---------------------------------------------------------------- poses

STANCE = {
    "hip": (0, -0.05, 0),
    "torso": -4, "head": 4,
    "legF": ("ik", 0.22, GROUND, 0), "legB": ("ik", -0.20, GROUND, 0),
    "armF": ("ik", 0.34, -0.06), "sword": 52,
    "armB": ("ik", -0.12, -0.14),
    "scarf": (58, 16),
}


def P(base=STANCE, **kw):
    p = dict(base)
    p.update(kw)
    return p


AIR = P(hip=(0, 0.04, 0), torso=-4, head=6,
        legF=("ik", 0.18, -1.00, -15), legB=("ik", -0.14, -0.94, -28),
        armF=("ik", 0.38, 0.22), sword=34, armB=("ik", -0.34, 0.28), scarf=(-30, -18))


def run_cycle():
    """Foot path of one leg over 8 samples (ankle x, y, sole angle); the other leg is half a cycle on."""
    path = [(0.50, -1.08, 12), (0.24, GROUND, 0), (-0.06, GROUND, 0), (-0.36, -1.09, -10),
            (-0.54, -0.96, -45), (-0.38, -0.72, -60), (0.06, -0.64, -20), (0.44, -0.84, 10)]
    bob = [-0.05, -0.11, -0.07, 0.0, -0.05, -0.11, -0.07, 0.0]
    keys = []
    n = len(path)
    step = 0.05  # a sprint: the planted foot slides back at about 6 units/s (the motor runs at 8)
    for i in range(n + 1):
        k = i % n
        f, b = path[k], path[(k + 4) % n]
        # arms swing against the legs: the sword arm trails, the free arm pumps
        swing = math.cos(2 * math.pi * k / n)
        pose = P(hip=(0.03, bob[k], 0), torso=-21, head=16,
                 legF=("ik", f[0], f[1], f[2]), legB=("ik", b[0], b[1], b[2]),
                 armF=("ik", -0.06 - 0.10 * swing, -0.06 + 0.04 * swing), sword=192 + 6 * swing,
                 armB=("ik", 0.06 + 0.28 * swing, 0.0 + 0.16 * abs(swing)),
                 scarf=(6 + 8 * math.sin(2 * math.pi * k / n * 2), 4 + 14 * math.sin(2 * math.pi * k / n * 2 + 1.3)))
        keys.append((i * step, pose, "linear"))
    return keys


def anims():
    A = {}
    # contact: the time the blow reaches its target; hits: the slash arc's show
    A["Idle"] = dict(loop=True, keys=[
        (0.0, STANCE, "smooth"),
        (0.35, P(scarf=(64, 24)), "smooth"),
        (0.7, P(hip=(0, -0.075, 0), torso=-6, head=6, armF=("ik", 0.34, -0.09), sword=48, armB=("ik", -0.12, -0.17),
                scarf=(56, 10)), "smooth"),
        (1.05, P(hip=(0, -0.065, 0), torso=-5, head=5, armF=("ik", 0.34, -0.08), sword=49, scarf=(66, 26)), "smooth"),
        (1.4, STANCE, "smooth"),
    ], face=[(1.0, "head_blink"), (1.08, "head")])
    A["Run"] = dict(loop=True, keys=run_cycle(), events=[(0.0, "step"), (0.2, "step")])

    crouch = P(hip=(0, -0.14, 0), torso=-12, head=8, legF=("ik", 0.16, GROUND, 0), legB=("ik", -0.12, GROUND, 0),
               armF=("ik", 0.2, -0.3), sword=10, armB=("ik", -0.25, -0.28))
    stretch = P(hip=(0, 0.06, 0), torso=2, head=8, legF=("fk", -4, -8, -32), legB=("fk", -22, -28, -26),
                armF=("ik", 0.30, 0.44), sword=72, armB=("ik", -0.18, 0.48), scarf=(85, 20))
    A["Jump"] = dict(keys=[(0.0, crouch, "out"), (0.08, stretch, "smooth"), (0.15, stretch, "linear")])
    rise = P(hip=(0, 0.1, 0), torso=-8, head=6, legF=("ik", 0.14, -0.80, -22), legB=("ik", -0.12, -0.94, -34),
             armF=("ik", 0.30, 0.12), sword=42, armB=("ik", -0.26, 0.12), scarf=(78, 24))
    A["Jump02"] = dict(keys=[(0.0, stretch, "out"), (0.2, rise, "smooth"), (0.25, rise, "linear")])
    fall = P(AIR)
    A["Jump03"] = dict(keys=[(0.0, rise, "smooth"), (0.3, fall, "smooth"),
                             (0.4, P(AIR, scarf=(-38, -26), armB=("ik", -0.35, 0.32)), "linear")])

    tuck = P(hip=(0, 0.24, 0), torso=-26, head=-8, legF=("ik", 0.20, -0.50, -25), legB=("ik", 0.06, -0.58, -35),
             armF=("ik", 0.26, -0.10), sword=168, armB=("ik", 0.22, -0.18), scarf=(100, 40))
    A["DoubleJump"] = dict(keys=[(0.0, stretch, "out"), (0.07, tuck, "linear"), (0.38, P(tuck, scarf=(-20, -30)), "smooth"),
                                 (0.5, fall, "linear")])

    lunge_f, lunge_b = ("ik", 0.56, -1.08, 10), ("ik", -0.52, -1.02, -34)
    dash = P(hip=(0.06, -0.2, 0), torso=-36, head=28, legF=lunge_f, legB=lunge_b,
             armF=("ik", -0.30, 0.02), sword=182, armB=("ik", 0.30, 0.06), scarf=(-4, -6))
    A["Slice"] = dict(keys=[
        (0.0, P(hip=(0, -0.15, 0), torso=-20, head=14, armF=("ik", -0.1, -0.1), sword=190), "out"),
        (0.04, dash, "linear"),
        (0.12, P(dash, armF=("ik", -0.32, 0.05), sword=186, scarf=(-8, 6)), "in"),
        (0.17, P(dash, torso=-28, armF=("ik", 0.52, 0.0), sword=-10, armB=("ik", -0.30, 0.0)), "out"),
        (0.3, P(dash, hip=(0.04, -0.14, 0), torso=-20, armF=("ik", 0.44, -0.12), sword=-22, armB=("ik", -0.25, -0.1),
                scarf=(20, 10)), "linear"),
    ], slash=[(0.13, 0.22, 120, 265, 1.15, 1.1, 270)], contact=0.17, hit=False)

    # ---- the three-blow combo ----
    step_f, step_b = ("ik", 0.44, GROUND, 0), ("ik", -0.26, GROUND, -14)
    up1 = P(hip=(-0.02, -0.06, 0), torso=9, head=0, armF=("ik", -0.26, 0.70, 1), sword=140, armB=("ik", -0.05, -0.05))
    hit1 = P(hip=(0.07, -0.13, 0), torso=-18, head=12, legF=step_f, legB=step_b,
             armF=("ik", 0.52, 0.0), sword=-14, armB=("ik", -0.32, 0.04), scarf=(30, 0))
    A["NormalAttack01"] = dict(keys=[
        (0.0, STANCE, "out"), (0.05, up1, "in"), (0.10, hit1, "out"),
        (0.18, P(hit1, torso=-22, armF=("ik", 0.38, -0.24), sword=-62, scarf=(45, 10)), "smooth"),
        (0.30, P(hit1, torso=-12, head=8, armF=("ik", 0.36, -0.12), sword=-6, scarf=(58, 18)), "smooth"),
        (0.42, P(STANCE, legF=step_f, legB=step_b, hip=(0.04, -0.07, 0)), "linear"),
    ], slash=[(0.065, 0.2, 205, 18, 1.2, 1.25, 66)], contact=0.10)

    down2 = P(hip=(0.04, -0.12, 0), torso=-14, head=10, legF=step_f, legB=step_b,
              armF=("ik", 0.14, -0.26), sword=-150, armB=("ik", -0.2, -0.1), scarf=(40, 10))
    hit2 = P(hip=(0.05, -0.02, 0), torso=5, head=6, legF=("ik", 0.36, GROUND, 0), legB=("ik", -0.28, GROUND, -10),
             armF=("ik", 0.42, 0.36), sword=62, armB=("ik", -0.3, -0.12), scarf=(20, -10))
    A["NormalAttack02"] = dict(keys=[
        (0.0, P(STANCE, legF=step_f, legB=step_b), "out"), (0.05, down2, "in"), (0.10, hit2, "out"),
        (0.18, P(hit2, torso=9, armF=("ik", 0.22, 0.56), sword=104, scarf=(40, 10)), "smooth"),
        (0.30, P(hit2, torso=-2, armF=("ik", 0.34, 0.08), sword=60, scarf=(55, 18)), "smooth"),
        (0.42, P(STANCE, legF=("ik", 0.36, GROUND, 0), legB=("ik", -0.28, GROUND, -10)), "linear"),
    ], slash=[(0.065, 0.2, -215, 24, 1.2, 1.25, -18)], contact=0.10)

    up3 = P(hip=(-0.03, -0.09, 0), torso=13, head=-2, legF=("ik", 0.30, GROUND, 0), legB=("ik", -0.24, GROUND, 0),
            armF=("ik", -0.22, 0.80, 1), sword=158, armB=("ik", -0.16, 0.74, 1), scarf=(70, 30))
    hit3 = P(hip=(0.10, -0.22, 0), torso=-30, head=22, legF=("ik", 0.54, GROUND, 0), legB=("ik", -0.36, -1.10, -22),
             armF=("ik", 0.52, -0.06), sword=-30, armB=("ik", 0.38, -0.06), scarf=(0, -10))
    A["NormalAttack03"] = dict(keys=[
        (0.0, P(STANCE, legF=("ik", 0.36, GROUND, 0), legB=("ik", -0.28, GROUND, -10)), "out"),
        (0.07, up3, "in"), (0.12, hit3, "out"),
        (0.22, P(hit3, hip=(0.10, -0.25, 0), torso=-33, armF=("ik", 0.46, -0.22), sword=-72, scarf=(30, 10)), "smooth"),
        (0.45, P(hit3, hip=(0.08, -0.2, 0), torso=-24, armF=("ik", 0.46, -0.16), sword=-55, scarf=(55, 20)), "smooth"),
        (0.7, P(STANCE, legF=("ik", 0.40, GROUND, 0), legB=("ik", -0.3, GROUND, 0)), "linear"),
    ], slash=[(0.075, 0.28, 225, 10, 1.35, 1.45, 50)], contact=0.12, impact=(0.13, 0.4, 0.8))

    upj = P(AIR, torso=8, armF=("ik", -0.26, 0.70, 1), sword=140, armB=("ik", -0.1, 0.1))
    hitj = P(AIR, torso=-22, head=14, legF=("ik", 0.2, -0.84, -20), legB=("ik", -0.16, -1.0, -30),
             armF=("ik", 0.46, -0.10), sword=-40, armB=("ik", -0.36, 0.2), scarf=(-10, -10))
    A["JumpNormalAttack"] = dict(keys=[
        (0.0, AIR, "out"), (0.05, upj, "in"), (0.10, hitj, "out"),
        (0.2, P(hitj, armF=("ik", 0.30, -0.30), sword=-84), "smooth"),
        (0.45, AIR, "linear"),
    ], slash=[(0.065, 0.2, 205, -4, 1.2, 1.25, 40)], contact=0.10)

    # ---- skills ----
    charge = P(hip=(0, -0.24, 0), torso=-22, head=16, legF=("ik", 0.32, GROUND, 0), legB=("ik", -0.30, GROUND, -10),
               armF=("ik", -0.24, -0.14), sword=200, armB=("ik", 0.26, -0.06), scarf=(30, 10))
    leap = P(root=(0, 0.9, 0), hip=(0, 0.1, 0), torso=0, head=6, legF=("ik", 0.20, -0.74, -20),
             legB=("ik", -0.10, -0.86, -30), armF=("ik", -0.08, 0.68, 1), sword=110, armB=("ik", -0.04, 0.6, 1), scarf=(95, 30))
    apex = P(leap, root=(0, 1.3, 0), torso=12, head=0, armF=("ik", -0.2, 0.80, 1), sword=152, armB=("ik", -0.12, 0.76, 1),
             scarf=(60, 20))
    slam = P(root=(0, 0, 0), hip=(0.12, -0.27, 0), torso=-36, head=26, legF=("ik", 0.48, GROUND, 0),
             legB=("ik", -0.36, GROUND, -22), armF=("ik", 0.56, -0.30), sword=-62, armB=("ik", 0.40, -0.28),
             scarf=(-30, -30))
    A["SkillJumpAttack"] = dict(keys=[
        (0.0, STANCE, "out"), (0.15, charge, "out"), (0.3, leap, "out"), (0.5, apex, "smooth"),
        (0.62, P(apex, root=(0, 1.2, 0), torso=14, sword=160), "in"),
        (0.70, slam, "out"),
        (0.85, P(slam, torso=-33, scarf=(30, 10)), "smooth"),
        (1.0, P(STANCE, legF=("ik", 0.40, GROUND, 0), legB=("ik", -0.3, GROUND, 0)), "linear"),
    ], slash=[(0.64, 0.82, 235, 10, 1.6, 1.7, 18)], contact=0.70, impact=(0.70, 0.95, 1.4), glow=(0.12, 0.72),
        flash=[(0.15, 0.5)])

    reach = P(hip=(0, -0.08, 0), torso=-8, head=6, armB=("ik", 0.04, -0.18), armF=("ik", 0.30, -0.08), sword=30)
    wind = P(hip=(-0.03, -0.07, 0), torso=11, head=2, legF=("ik", 0.34, GROUND, 0), legB=("ik", -0.26, GROUND, 0),
             armB=("ik", -0.50, 0.06), armF=("ik", 0.30, -0.12), sword=18, scarf=(70, 24))
    throw = P(hip=(0.06, -0.11, 0), torso=-17, head=12, legF=("ik", 0.38, GROUND, 0), legB=("ik", -0.3, GROUND, -16),
              armB=("ik", 0.54, 0.14), armF=("ik", 0.1, -0.16), sword=-60, scarf=(20, 0))
    A["SkillSumon"] = dict(keys=[
        (0.0, STANCE, "smooth"), (0.12, reach, "smooth"), (0.32, wind, "smooth"),
        (0.40, P(wind, armB=("ik", -0.55, 0.10), torso=13), "in"),
        (0.46, throw, "out"),
        (0.56, P(throw, torso=-21, armB=("ik", 0.48, -0.06)), "smooth"),
        (0.75, P(STANCE, legF=("ik", 0.34, GROUND, 0), legB=("ik", -0.26, GROUND, 0)), "linear"),
    ], star=(0.13, 0.44), starOver=(0.44, 0.47), armOver=(0.44, 0.64), events=[(0.5, "throw")], contact=0.5)

    recoil = P(hip=(-0.08, -0.04, 0), torso=22, head=16, legF=("ik", 0.26, -1.02, 18), armF=("ik", 0.16, 0.26),
               sword=104, armB=("ik", -0.32, 0.28), scarf=(20, -10))
    A["Hit"] = dict(keys=[(0.0, STANCE, "out"), (0.05, recoil, "smooth"), (0.18, P(recoil, torso=10, head=8), "smooth"),
                          (0.35, STANCE, "linear")], face=[(0.02, "head_hurt"), (0.26, "head")])

    buckle = P(hip=(-0.06, -0.36, 0), torso=12, head=-14, legF=("ik", 0.22, GROUND, 0), legB=("ik", -0.10, GROUND, 0),
               armF=("fk", -8, 12), sword=-40, armB=("fk", -6, 8), scarf=(80, 30))
    lying = P(root=(0.1, -0.98, 90), hip=(0, 0, 0), torso=2, head=-30, legF=("fk", 8, -12, 10),
              legB=("fk", 24, -34, 10), armF=("fk", 128, 26), sword=96, armB=("fk", 150, 20), scarf=(-84, -6))
    A["Dead"] = dict(keys=[
        (0.0, STANCE, "out"), (0.12, P(recoil, torso=26, head=22), "smooth"), (0.36, buckle, "in"),
        (0.7, lying, "out"),
        (0.8, P(lying, root=(0.12, -0.92, 86), legF=("fk", 24, -20, 10), armF=("fk", 118, 30)), "in"),
        (0.9, lying, "smooth"),
        (1.1, P(lying, head=-34), "linear"),
    ], face=[(0.04, "head_hurt"), (0.6, "head_blink")])
    return A
