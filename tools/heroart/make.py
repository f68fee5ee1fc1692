#!/usr/bin/env python3
"""Builds Zorvan's art and rigs: python3 tools/heroart/make.py (from the repository root).

Writes assets/art/zorvan/skinN/*.svg, assets/art/fx/*.svg, assets/art/ui/controls/*.svg and one
complete rig per skin: assets/rigs/zorvan.json (skin 0) and zorvan_skin1..3.json. The rigs share
bones, slots and animations; only the images (and the colour of the slash) differ.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fx  # noqa: E402
import parts  # noqa: E402
import preview  # noqa: E402
import rig  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

BACK = "bcc0d4ff"  # far limbs a little darker, for depth

# slot, bone, part, colour
SLOTS = [
    ("scarfB", "scarfB", "scarf_b", None), ("scarfA", "scarfA", "scarf_a", None),
    ("armBUpper", "armB", "upper_arm", BACK), ("foreB", "foreB", "forearm", BACK), ("handB", "handB", "hand", BACK),
    ("star", "starB", "star", None),
    ("thighB", "thighB", "thigh", BACK), ("shinB", "shinB", "shin", BACK), ("footB", "footB", "foot", BACK),
    ("thighF", "thighF", "thigh", None), ("shinF", "shinF", "shin", None), ("footF", "footF", "foot", None),
    ("torso", "torso", "torso", None),
    ("head", "head", "head", None), ("hair", "head", "hair", None),
    # the far arm again, over the body: shown instead of the far arm while it throws
    ("armBUpperTop", "armB", "upper_arm", None), ("foreBTop", "foreB", "forearm", None),
    ("handBTop", "handB", "hand", None), ("starTop", "starB", "star", None),
    ("swordGlow", "sword", "charge_glow", None), ("sword", "sword", "sword", None),
    ("armFUpper", "armF", "upper_arm", None), ("pauldron", "armF", "pauldron", None),
    ("foreF", "foreF", "forearm", None), ("handF", "handF", "hand", None),
    ("slash", "slash", "slash_arc", None), ("impact", "impact", "impact_burst", None),
]
HIDDEN = {"star", "slash", "impact", "swordGlow", "armBUpperTop", "foreBTop", "handBTop", "starTop"}  # shown only by animations
FAR_ARM = {"armBUpper": "upper_arm", "foreB": "forearm", "handB": "hand"}

RIG_FILES = ["rigs/zorvan.json", "rigs/zorvan_skin1.json", "rigs/zorvan_skin2.json", "rigs/zorvan_skin3.json"]


def write(rel, text):
    full = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def r4(v):
    return round(v, 4)


def build_animation(anim, skin):
    keys = anim["keys"]
    solved = [(t, rig.solve(p), curve) for t, p, curve in keys]
    bones = {}
    unwrapped = {}  # bone -> rotation per key, taken the short way round
    sword_chain = ("hip", "torso", "armF", "foreF", "handF")
    for name, *_ in rig.BONES:
        if name in ("slash", "impact"):
            continue
        rotate, translate = [], []
        values = []
        for k, (t, pose, curve) in enumerate(solved):
            r, (tx, ty) = pose[name]
            if name == "sword":
                # the blade turns the short way in the skeleton's frame, whatever the arm does
                chain = sum(pose[b][0] for b in sword_chain)
                world = r + chain
                if values:
                    prev_world = values[-1] + sum(unwrapped[b][k - 1] for b in sword_chain)
                    while world - prev_world > 180:
                        world -= 360
                    while world - prev_world < -180:
                        world += 360
                r = world - sum(unwrapped[b][k] for b in sword_chain)
            elif values:
                while r - values[-1] > 180:
                    r -= 360
                while r - values[-1] < -180:
                    r += 360
            values.append(r)
            rotate.append({"time": r4(t), "value": r4(r), "curve": curve})
            translate.append({"time": r4(t), "x": r4(tx), "y": r4(ty), "curve": curve})
        unwrapped[name] = values
        tl = {"rotate": rotate}
        if name in ("root", "hip"):
            tl["translate"] = translate
        bones[name] = tl
    slots = {n: {"attachment": [{"time": 0, "name": None}]} for n in sorted(HIDDEN)}
    for t_on, t_off, r0, r1, s0, s1, r_contact in anim.get("slash", []):
        slots["slash"] = {
            "attachment": [{"time": 0, "name": None}, {"time": t_on, "name": "arc"}, {"time": t_off, "name": None}],
            "color": [{"time": t_on, "color": skin["slash"], "curve": "in"}, {"time": t_off, "color": skin["slash"][:6] + "00"}],
        }
        # the smear's bright end leads: mirrored for blows that sweep upwards
        flip = -1 if r1 > r0 else 1
        # it keeps up with the blade until the contact, then drifts on while it fades
        t_c = anim["contact"]
        bones["slash"] = {"rotate": [{"time": t_on, "value": r0}, {"time": t_c, "value": r_contact, "curve": "out"},
                                     {"time": t_off, "value": r1}],
                          "scale": [{"time": t_on, "x": s0, "y": s0 * flip, "curve": "out"},
                                    {"time": t_off, "x": s1, "y": s1 * flip}]}
    if "impact" in anim:
        t_on, t_off, s1 = anim["impact"]
        slots["impact"] = {
            "attachment": [{"time": 0, "name": None}, {"time": t_on, "name": "burst"}, {"time": t_off, "name": None}],
            "color": [{"time": t_on, "color": skin["slash"]}, {"time": t_off, "color": skin["slash"][:6] + "00"}],
        }
        bones["impact"] = {"scale": [{"time": t_on, "x": 0.35, "y": 0.35, "curve": "out"}, {"time": t_off, "x": s1, "y": s1}]}
    if "glow" in anim:
        # the blade gathers light while the special attack winds up, pulsing, gone at the slam
        t_on, t_off = anim["glow"]
        base = skin["slash"][:6]
        pulse, t, bright = [], t_on, False
        while t < t_off - 1e-6:
            pulse.append({"time": r4(t), "color": base + ("ff" if bright else "70"), "curve": "smooth"})
            t += 0.08
            bright = not bright
        pulse.append({"time": r4(t_off), "color": base + "00"})
        slots["swordGlow"] = {"attachment": [{"time": 0, "name": None}, {"time": t_on, "name": "glow"},
                                             {"time": t_off, "name": None}], "color": pulse}
    if "star" in anim:
        for slot, key in (("star", "star"), ("starTop", "starOver")):
            t_on, t_off = anim[key]
            slots[slot] = {"attachment": [{"time": 0, "name": None}, {"time": t_on, "name": "star"}, {"time": t_off, "name": None}]}
    for slot, part in FAR_ARM.items():
        # the far arm is drawn over the body while `armOver` says so
        if "armOver" in anim:
            t_on, t_off = anim["armOver"]
            slots[slot + "Top"] = {"attachment": [{"time": 0, "name": None}, {"time": t_on, "name": part}, {"time": t_off, "name": None}]}
            slots[slot] = {"attachment": [{"time": 0, "name": part}, {"time": t_on, "name": None}, {"time": t_off, "name": part}]}
        else:
            slots[slot] = {"attachment": [{"time": 0, "name": part}]}
    # the face: open eyes unless the animation blinks, winces or closes them
    face = [{"time": 0, "name": "head"}]
    for t, name in anim.get("face", []):
        face.append({"time": t, "name": name})
    slots["head"] = {"attachment": face}
    out = {"duration": r4(keys[-1][0]), "bones": bones, "slots": slots}
    events = list(anim.get("events", []))
    if "contact" in anim and anim.get("hit", True) and "star" not in anim and anim is not None:
        events.append((anim["contact"], "hit"))
    if events:
        out["events"] = [{"time": r4(t), "name": n} for t, n in sorted(events)]
    return out


def build_rig(index, part_files):
    skin = parts.SKINS[index]
    data = {"name": f"zorvan_skin{index}", "defaultMix": 0.1, "bones": [], "slots": [], "animations": {}, "mixes": []}
    for name, parent, x, y in rig.BONES:
        b = {"name": name}
        if parent:
            b["parent"] = parent
        if x:
            b["x"] = x
        if y:
            b["y"] = y
        data["bones"].append(b)
    for slot, bone, part, colour in SLOTS:
        s = {"name": slot, "bone": bone}
        if colour:
            s["color"] = colour
        if part == "slash_arc":
            s["color"] = skin["slash"]
            s["attachments"] = {"arc": part_files["slash_arc"]}
        elif part == "impact_burst":
            s["attachments"] = {"burst": part_files["impact_burst"]}
        elif part == "charge_glow":
            s["color"] = skin["slash"]
            s["attachments"] = {"glow": part_files["charge_glow"]}
        elif part == "pauldron" and skin["armour"] == 0:
            s["attachments"] = {}
        elif part == "head":
            s["attachments"] = {n: part_files[n] for n in ("head", "head_blink", "head_hurt")}
            s["attachment"] = "head"
        else:
            s["attachments"] = {part: part_files[part]}
            if slot not in HIDDEN:
                s["attachment"] = part
        data["slots"].append(s)
    animations = rig.anims()
    for name, anim in animations.items():
        data["animations"][name] = build_animation(anim, skin)
    snappy = {"NormalAttack01": 0.04, "NormalAttack02": 0.04, "NormalAttack03": 0.04, "JumpNormalAttack": 0.04,
              "Slice": 0.03, "Hit": 0.03, "SkillJumpAttack": 0.06, "SkillSumon": 0.06, "DoubleJump": 0.05,
              "Jump": 0.04, "Jump02": 0.06}
    for src in sorted(animations):
        for dst, mix in sorted(snappy.items()):
            if src != dst:
                data["mixes"].append({"from": src, "to": dst, "duration": mix})
    return data


def main():
    # body parts, one folder per skin
    rigs = []
    for index, skin in enumerate(parts.SKINS):
        files = {}
        for make in parts.BODY_PARTS:
            if make is parts.pauldron and skin["armour"] == 0:
                continue  # the apprentice wears no armour
            part = make(skin)
            rel = f"art/zorvan/skin{index}/{part.name}.svg"
            write(rel, part.svg())
            files[part.name] = part.attachment(rel)
        for make in (fx.slash_arc, fx.impact_burst, fx.charge_glow):
            part = make()
            rel = f"art/fx/{part.name}.svg"
            write(rel, part.svg())
            files[part.name] = part.attachment(rel)
        rigs.append(build_rig(index, files))
    for rel, data in zip(RIG_FILES, rigs):
        write(rel, json.dumps(data, indent=1) + "\n")
    # effects and pickups
    for make in (fx.shadow, fx.dust_jump, fx.dust_land, fx.dust_puff, fx.throw_star, fx.pick_ring, fx.sparkle):
        part = make()
        write(f"art/fx/{part.name}.svg", part.svg())
    for kind in ("health", "energy"):
        part = fx.potion(kind)
        write(f"art/fx/{part.name}.svg", part.svg())
    for kind in ("left", "right", "jump", "attack", "fire", "skill"):
        for ready in (True, False):
            part = fx.icon(kind, ready)
            write(f"art/ui/controls/{part.name}.svg", part.svg())
    # one preview per skin for the skin screens
    for index in range(len(parts.SKINS)):
        write(f"art/ui/skin{index}.svg", preview.compose(index, SLOTS))
    # the timing table for the controller
    for name, anim in sorted(rig.anims().items()):
        extra = f"  contact {anim['contact']:.2f}" if "contact" in anim else ""
        print(f"{name:18s} {anim['keys'][-1][0]:.2f} s{'  loop' if anim.get('loop') else ''}{extra}")


if __name__ == "__main__":
    main()
