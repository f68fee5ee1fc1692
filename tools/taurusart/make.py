#!/usr/bin/env python3
"""Writes the Taurus's art and rigs: assets/art/bosses/taurus/*.svg, the portrait
assets/art/bosses/taurus_portrait.svg, the boss bar fill assets/art/ui/bar_fill_boss.svg, and the
rigs assets/rigs/taurus.json and assets/rigs/taurus_earthsplit.json. Run from the repository root.

Poses are written as world rotations of the bones (degrees, counter-clockwise; a limb at 0 hangs
straight down, the weapon's bone points along the haft); the generator turns them into the
parent-relative values the rig format keys. The boss faces left; the game flips it."""
import json
import os

import taurus_parts as P

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = "art/bosses/taurus"

THIGH, SHIN = 1.05, 1.0
UPPER, FORE = 1.0, 0.95

# name, parent, x, y
BONES = [
    ("root", None, 0, 0),
    ("shadow", "root", 0, -2.42),
    ("hip", "root", 0, 0),
    ("legB_up", "hip", 0.3, -0.05), ("legB_low", "legB_up", 0, -THIGH), ("hoofB", "legB_low", 0, -SHIN),
    ("legF_up", "hip", -0.35, -0.05), ("legF_low", "legF_up", 0, -THIGH), ("hoofF", "legF_low", 0, -SHIN),
    ("torso", "hip", 0, 0.05),
    ("head", "torso", -0.3, 1.95),
    ("armB_up", "torso", 0.78, 1.62), ("armB_low", "armB_up", 0, -UPPER), ("hand_b", "armB_low", 0, -FORE),
    ("armF_up", "torso", -0.82, 1.58), ("armF_low", "armF_up", 0, -UPPER), ("hand_f", "armF_low", 0, -FORE),
    ("weapon", "hand_f", 0, -0.12),
]
PARENT = {b[0]: b[1] for b in BONES}
ROTATING = [b[0] for b in BONES if b[0] not in ("root", "shadow", "hip")]

REST = {
    "torso": 8, "head": 4,
    "armF_up": -25, "armF_low": -75, "hand_f": -80, "weapon": 100,
    "armB_up": 25, "armB_low": -5, "hand_b": -10,
    "legF_up": -10, "legF_low": 4, "hoofF": 0,
    "legB_up": 12, "legB_low": 2, "hoofB": 0,
}


def pose(**kw):
    """World rotations over the rest pose; `hip` = (x, y) offset of the hips."""
    p = dict(REST)
    hip = kw.pop("hip", (0, 0))
    for k, v in kw.items():
        p[k] = v
    p["_hip"] = hip
    return p


def local(p, bone):
    parent = PARENT[bone]
    base = p[parent] if parent in p else 0
    return p[bone] - base


# ---------------------------------------------------------------- the moves
R = pose()
CROUCH = pose(hip=(0, -0.35), torso=22, head=6, legF_up=-40, legF_low=20, legB_up=-10, legB_low=40,
              armF_up=-45, armF_low=-95, hand_f=-95, weapon=120, armB_up=5, armB_low=-40, hand_b=-40)
WIND_HIGH = pose(torso=-14, head=8, armF_up=170, armF_low=200, hand_f=205, weapon=340,
                 armB_up=160, armB_low=190, hand_b=190, legF_up=-20, legB_up=18)
CHOP = pose(hip=(-0.15, -0.2), torso=30, head=14, armF_up=292, armF_low=300, hand_f=300, weapon=560,
            armB_up=282, armB_low=292, hand_b=292, legF_up=-32, legF_low=10, legB_up=24, legB_low=14)
WIND_LOW = pose(hip=(0.05, -0.15), torso=16, head=6, armF_up=30, armF_low=40, hand_f=40, weapon=200,
                armB_up=40, armB_low=30, hand_b=30)
UPSWING = pose(hip=(-0.1, 0.05), torso=-10, head=-10, armF_up=-150, armF_low=-170, hand_f=-170, weapon=-30,
               armB_up=-140, armB_low=-160, hand_b=-160, legF_up=-25, legB_up=20)
GUARD = pose(hip=(0.1, -0.1), torso=-6, head=-4, armF_up=-60, armF_low=-150, hand_f=-150, weapon=75,
             armB_up=-30, armB_low=-120, hand_b=-120)
REACH = pose(hip=(-0.45, -0.3), torso=40, head=24, armB_up=-70, armB_low=-78, hand_b=-80, legF_up=-42,
             legF_low=14, legB_up=26, legB_low=30)
LIFT = pose(hip=(0, 0.05), torso=-10, head=-8, armB_up=165, armB_low=175, hand_b=175)
HURL = pose(hip=(-0.2, -0.1), torso=26, head=10, armB_up=285, armB_low=300, hand_b=300)
ARMS_UP = pose(torso=-8, head=-14, armF_up=165, armF_low=175, hand_f=180, weapon=95,
               armB_up=190, armB_low=200, hand_b=200)
RUN_A = dict(legF_up=-38, legF_low=-10, legB_up=34, legB_low=40)
RUN_B = dict(legF_up=30, legF_low=40, legB_up=-36, legB_low=-8)


def merge(p, **kw):
    q = dict(p)
    q.update(kw)
    return q


ANIMS = {
    "Idle": (True, [(0, R), (0.8, merge(R, torso=10, head=2, armF_low=-70, hand_f=-74, armB_low=-1, weapon=103,
                                        _hip=(0, -0.06))), (1.6, R)]),
    "Walk": (True, [(0, merge(R, legF_up=24, legF_low=30, legB_up=-22, legB_low=-14, armB_up=-5, _hip=(0, 0))),
                    (0.25, merge(R, legF_up=2, legF_low=28, legB_up=0, legB_low=6, _hip=(0, 0.09))),
                    (0.5, merge(R, legF_up=-22, legF_low=-14, legB_up=24, legB_low=30, armB_up=45, _hip=(0, 0))),
                    (0.75, merge(R, legF_up=0, legF_low=6, legB_up=2, legB_low=28, _hip=(0, 0.09))),
                    (1.0, merge(R, legF_up=24, legF_low=30, legB_up=-22, legB_low=-14, armB_up=-5, _hip=(0, 0)))]),
    "Normal Attack1": (False, [(0, R), (0.5, WIND_HIGH), (0.78, merge(WIND_HIGH, torso=-18, armF_up=176)),
                               (0.93, CHOP), (1.05, merge(CHOP, torso=33, weapon=572)),
                               (1.3, merge(R, armF_up=335, armF_low=285, hand_f=280, weapon=460, armB_up=385,
                                           armB_low=355, hand_b=350))]),
    "Normal Attack2": (False, [(0, R), (0.5, WIND_LOW), (0.78, merge(WIND_LOW, torso=20, weapon=195)),
                               (0.95, UPSWING), (1.05, merge(UPSWING, weapon=-45)),
                               (1.3, merge(R, weapon=100))]),
    "Attack3": (False, [(0, R), (0.3, CROUCH), (0.6, merge(CROUCH, weapon=190, armF_up=40, armF_low=60,
                                                            hand_f=60))]),
    "Attack3_2": (True, [(0, merge(CROUCH, weapon=200, armF_up=-80, armF_low=-90, hand_f=-90, **RUN_A)),
                         (0.2, merge(CROUCH, weapon=200, armF_up=-80, armF_low=-90, hand_f=-90, **RUN_B)),
                         (0.4, merge(CROUCH, weapon=200, armF_up=-80, armF_low=-90, hand_f=-90, **RUN_A))]),
    "Attack3_1": (False, [(0, merge(CROUCH, weapon=200, armF_up=-80, armF_low=-90, hand_f=-90)), (0.6, R)]),
    "Skill Cut": (True, [(0, R), (0.7, merge(WIND_HIGH, _hip=(0, 0.1))), (1.05, merge(WIND_HIGH, torso=-20)),
                         (1.2, merge(CHOP, _hip=(-0.2, -0.45), torso=40)), (1.5, merge(CHOP, _hip=(-0.2, -0.45),
                                                                                        torso=40))]),
    "Skill Slice1": (False, [(0, R), (0.4, merge(CROUCH, weapon=20, armF_up=60, armF_low=80, hand_f=80)),
                             (0.8, merge(CROUCH, weapon=10, armF_up=70, armF_low=90, hand_f=90))]),
    "Skill Slice2": (True, [(0, merge(CROUCH, weapon=200, armF_up=-60, armF_low=-90, hand_f=-90, **RUN_A)),
                            (0.25, merge(CROUCH, weapon=208, armF_up=-56, armF_low=-86, hand_f=-86, **RUN_B)),
                            (0.5, merge(CROUCH, weapon=200, armF_up=-60, armF_low=-90, hand_f=-90, **RUN_A))]),
    "Skill Fireball": (True, [(0, ARMS_UP), (0.5, merge(ARMS_UP, torso=-12, head=-20, _hip=(0, 0.08), weapon=100)),
                              (1.0, ARMS_UP)]),
    "Hit": (False, [(0, R), (0.1, merge(R, torso=-14, head=-16, _hip=(0.2, -0.05), armB_up=50)), (0.4, R)]),
    "Defend2": (False, [(0, R), (0.12, GUARD), (0.5, GUARD)]),
    "Dead": (False, [(0, R), (0.25, merge(R, torso=-20, head=-24, _hip=(0.15, 0), armF_up=40, armB_up=60)),
                     (0.7, merge(R, torso=-40, head=-30, _hip=(0.3, -0.9), legF_up=-70, legF_low=10, legB_up=-50,
                                 legB_low=20, armF_up=60, armF_low=60, hand_f=60, weapon=60, armB_up=60)),
                     (1.2, merge(R, torso=-86, head=-96, _hip=(0.45, -1.72), legF_up=-88, legF_low=-82, hoofF=-80,
                                 legB_up=-76, legB_low=-90, hoofB=-90, armF_up=96, armF_low=92, hand_f=92,
                                 weapon=14, armB_up=74, armB_low=84, hand_b=84)),
                     (1.6, merge(R, torso=-88, head=-100, _hip=(0.45, -1.78), legF_up=-88, legF_low=-84, hoofF=-82,
                                 legB_up=-78, legB_low=-90, hoofB=-90, armF_up=100, armF_low=95, hand_f=95,
                                 weapon=10, armB_up=72, armB_low=82, hand_b=82))]),
    "Jump1": (False, [(0, R), (0.35, CROUCH), (0.5, merge(CROUCH, _hip=(0, -0.45)))]),
    "Jump2": (True, [(0, merge(ARMS_UP, legF_up=-70, legF_low=20, legB_up=-40, legB_low=60)),
                     (0.2, merge(ARMS_UP, legF_up=-76, legF_low=24, legB_up=-46, legB_low=64, torso=-4)),
                     (0.4, merge(ARMS_UP, legF_up=-70, legF_low=20, legB_up=-40, legB_low=60))]),
    "Falling2": (True, [(0, merge(ARMS_UP, legF_up=-20, legF_low=-10, legB_up=16, legB_low=20, torso=0)),
                        (0.2, merge(ARMS_UP, legF_up=-24, legF_low=-14, legB_up=20, legB_low=24, torso=-3,
                                    armB_up=200)),
                        (0.4, merge(ARMS_UP, legF_up=-20, legF_low=-10, legB_up=16, legB_low=20, torso=0))]),
    "Falling1": (False, [(0, merge(CROUCH, _hip=(0, -0.5))), (0.4, R)]),
    "Throw1": (False, [(0, R), (1.2, merge(CROUCH, armB_up=80, armB_low=70, hand_b=70)),
                       (1.7, merge(CROUCH, _hip=(0.1, -0.4), armB_up=95, armB_low=90, hand_b=90)),
                       (1.85, REACH), (2.0, REACH)]),
    "Throw3": (False, [(0, REACH), (0.8, R)]),
    "Throw2": (False, [(0, REACH), (0.45, LIFT), (0.75, HURL), (1.0, merge(HURL, torso=20))]),
    "Magic": (True, [(0, ARMS_UP), (0.5, merge(ARMS_UP, head=-24, torso=-12, _hip=(0, 0.1), armF_up=172,
                                                armB_up=198)), (1.0, ARMS_UP)]),
}


def r4(v):
    return round(v, 4)


def build_animation(loop_keys):
    _, keys = loop_keys
    bones = {}
    for b in ROTATING:
        bones[b] = {"rotate": [{"time": t, "value": r4(local(p, b)), "curve": "smooth"} for t, p in keys]}
    bones["hip"] = {"translate": [{"time": t, "x": r4(p["_hip"][0]), "y": r4(p["_hip"][1]), "curve": "smooth"}
                                  for t, p in keys]}
    return {"duration": keys[-1][0], "bones": bones}


def write(rel, text):
    path = os.path.join(ROOT, "assets", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def part_file(part, name=None):
    rel = f"{ART}/{name or part.name}.svg"
    write(rel, part.svg())
    return part.attachment(rel)


def taurus_rig():
    torso = part_file(P.torso())
    head = part_file(P.head())
    thigh = part_file(P.limb("thigh", THIGH * 100, 70, 52, P.SKIN, fur_top=True))
    shin = part_file(P.limb("shin", SHIN * 100, 50, 42, P.FUR))
    upper = part_file(P.limb("upper_arm", UPPER * 100, 64, 52, P.SKIN, fur_top=True))
    fore_far = part_file(P.limb("forearm_far", FORE * 100, 56, 46, P.SKIN))
    fore_near = part_file(P.limb("forearm_near", FORE * 100, 56, 46, P.SKIN, bracer=True))
    fist = part_file(P.fist())
    hoof = part_file(P.hoof())
    cloth = part_file(P.loincloth())
    axe = part_file(P.axe())
    axe["rotation"] = -90
    shade = "ffffffff"
    far = "c8b8c0ff"  # the far limbs sit a little in shadow

    def slot(name, bone, att, color=shade):
        return {"name": name, "bone": bone, "color": color, "attachment": name, "attachments": {name: att}}

    slots = [
        slot("armB_up", "armB_up", upper, far), slot("armB_low", "armB_low", fore_far, far),
        slot("hand_b", "hand_b", fist, far),
        slot("legB_up", "legB_up", thigh, far), slot("legB_low", "legB_low", shin, far),
        slot("hoofB", "hoofB", hoof, far),
        slot("torso", "torso", torso), slot("loincloth", "hip", cloth),
        slot("legF_up", "legF_up", thigh), slot("legF_low", "legF_low", shin), slot("hoofF", "hoofF", hoof),
        slot("head", "head", head), slot("weapon", "weapon", axe),
        slot("armF_up", "armF_up", upper), slot("armF_low", "armF_low", fore_near), slot("hand_f", "hand_f", fist),
    ]
    bones = []
    for name, parent, x, y in BONES:
        b = {"name": name}
        if parent:
            b["parent"] = parent
        if x:
            b["x"] = x
        if y:
            b["y"] = y
        bones.append(b)
    anims = {name: build_animation(v) for name, v in ANIMS.items()}
    mixes = [{"from": "Attack3", "to": "Attack3_2", "duration": 0.05},
             {"from": "Skill Slice1", "to": "Skill Slice2", "duration": 0.05},
             {"from": "Jump1", "to": "Jump2", "duration": 0.08}]
    return {"defaultMix": 0.15, "bones": bones, "slots": slots, "animations": anims, "mixes": mixes}


def split_rig():
    crack = part_file(P.split_crack(), "split_crack")
    rocks = [part_file(P.split_rock(i), f"split_rock{i}") for i in range(4)]
    xs = [-1.55, -0.55, 0.5, 1.5]
    bones = [{"name": "root"}, {"name": "crack", "parent": "root", "y": -0.8}]
    slots = [{"name": "crack", "bone": "crack", "color": "ffffffff", "attachment": "crack",
              "attachments": {"crack": crack}}]
    anim_bones, anim_slots = {}, {}
    for i, x in enumerate(xs):
        bones.append({"name": f"rock{i}", "parent": "root", "x": x, "y": -0.8, "rotation": [8, -6, 4, -10][i]})
        slots.append({"name": f"rock{i}", "bone": f"rock{i}", "color": "ffffffff", "attachment": f"rock{i}",
                      "attachments": {f"rock{i}": rocks[i]}})
        t0 = 0.03 * i
        anim_bones[f"rock{i}"] = {"scale": [{"time": 0, "x": 0.6, "y": 0.05}, {"time": t0 + 0.12, "x": 1.05, "y": 1.18,
                                                                               "curve": "out"},
                                            {"time": t0 + 0.24, "x": 1, "y": 1}, {"time": 0.85, "x": 1, "y": 1},
                                            {"time": 1.2, "x": 0.9, "y": 0.15, "curve": "in"}]}
        anim_slots[f"rock{i}"] = {"color": [{"time": 0, "color": "ffffffff"}, {"time": 0.9, "color": "ffffffff"},
                                            {"time": 1.2, "color": "ffffff00"}]}
    anim_bones["crack"] = {"scale": [{"time": 0, "x": 0.2, "y": 1}, {"time": 0.12, "x": 1, "y": 1, "curve": "out"},
                                     {"time": 1.2, "x": 1, "y": 1}]}
    anim_slots["crack"] = {"color": [{"time": 0, "color": "ffffffff"}, {"time": 0.8, "color": "ffffffff"},
                                     {"time": 1.2, "color": "ffffff00"}]}
    return {"defaultMix": 0, "bones": bones, "slots": slots,
            "animations": {"Split": {"duration": 1.2, "bones": anim_bones, "slots": anim_slots}}}


def main():
    write("rigs/taurus.json", json.dumps(taurus_rig(), indent=1) + "\n")
    write("rigs/taurus_earthsplit.json", json.dumps(split_rig(), indent=1) + "\n")
    write(f"{ART}/fireball.svg", P.fireball().svg())
    write(f"{ART}/spike.svg", P.spike().svg())
    write("art/bosses/taurus_portrait.svg", P.portrait().svg())
    write("art/ui/bar_fill_boss.svg", P.bar_fill().svg())


if __name__ == "__main__":
    main()
