#!/usr/bin/env python3
"""Writes the Necro's art and rig: assets/art/bosses/necro/*.svg, the portrait
assets/art/bosses/necro_portrait.svg and assets/rigs/necro.json. Run from the repository root.

A hooded sorcerer floating in a tattered robe, no legs; the origin is at its hips, 1.3 units
above the hem. Bone
rotations in the animations are degrees added to the setup pose (counter-clockwise; an arm at 0
hangs straight down). The boss faces left; the game flips it."""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = "art/bosses/necro"
OUT = "#1e1428"


def grad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def radial(gid, inner, outer):
    return (f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="{inner}"/><stop offset="1" stop-color="{outer}" stop-opacity="0"/>'
            f'</radialGradient>')


def svg(w, h, defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


ROBE = svg(220, 340, grad("r", "#5a3f86", "#1a1030") + grad("t", "#e8dcc0", "#9c8a6a"),
           f'<path d="M70 10 Q110 -4 150 10 L186 120 Q214 230 206 300 L184 276 L166 330 L140 288 L112 336 '
           f'L86 286 L58 328 L40 278 L14 302 Q8 230 34 120 Z" fill="url(#r)" stroke="{OUT}" stroke-width="7" '
           f'stroke-linejoin="round"/>'
           f'<path d="M104 30 L116 30 L120 250 L100 250 Z" fill="url(#t)" stroke="{OUT}" stroke-width="4"/>'
           f'<path d="M70 110 Q110 128 150 110" fill="none" stroke="#e8dcc0" stroke-width="8"/>'
           f'<circle cx="110" cy="116" r="13" fill="#7cff9a" stroke="{OUT}" stroke-width="4"/>')

HOOD = svg(130, 150, grad("h", "#6a4c9a", "#23163e") + radial("g", "#b8ffc8", "#3cff7a"),
           f'<path d="M64 4 Q118 14 124 82 Q126 130 112 146 L18 146 Q2 120 8 80 Q14 18 64 4 Z" fill="url(#h)" '
           f'stroke="{OUT}" stroke-width="7" stroke-linejoin="round"/>'
           f'<path d="M30 74 Q40 42 66 40 Q96 44 102 80 Q104 116 92 132 L36 132 Q24 110 30 74 Z" fill="#0c0714"/>'
           f'<circle cx="50" cy="84" r="15" fill="url(#g)"/><circle cx="82" cy="84" r="15" fill="url(#g)"/>'
           f'<ellipse cx="50" cy="84" rx="7" ry="5" fill="#d8ffe0"/><ellipse cx="82" cy="84" rx="7" ry="5" fill="#d8ffe0"/>')

SLEEVE = svg(60, 130, grad("s", "#553a80", "#20143a"),
             f'<path d="M16 4 L44 4 Q54 60 58 116 L40 104 L30 126 L18 104 L2 116 Q6 60 16 4 Z" fill="url(#s)" '
             f'stroke="{OUT}" stroke-width="6" stroke-linejoin="round"/>')

CLAW = svg(50, 56, grad("c", "#efe6cf", "#a8977a"),
           f'<path d="M12 4 L38 4 L42 24 L48 50 L38 34 L34 54 L27 34 L20 54 L16 34 L4 48 L10 24 Z" fill="url(#c)" '
           f'stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>')

SKULL = svg(64, 64, grad("k", "#f6efdc", "#b7a988") + radial("e", "#caffd4", "#3cff7a"),
            f'<path d="M32 4 Q60 4 60 30 Q60 42 50 46 L48 58 L16 58 L14 46 Q4 42 4 30 Q4 4 32 4 Z" fill="url(#k)" '
            f'stroke="{OUT}" stroke-width="4"/>'
            f'<circle cx="21" cy="30" r="9" fill="url(#e)"/><circle cx="43" cy="30" r="9" fill="url(#e)"/>'
            f'<circle cx="21" cy="30" r="4" fill="#0c0714"/><circle cx="43" cy="30" r="4" fill="#0c0714"/>'
            f'<path d="M29 40 L32 34 L35 40 Z" fill="#0c0714"/>'
            f'<path d="M22 50 L22 58 M29 50 L29 58 M36 50 L36 58 M43 50 L43 58" stroke="{OUT}" stroke-width="3"/>')

PORTRAIT = svg(176, 176, radial("bg", "#4a8a5a", "#10081c") + grad("h", "#6a4c9a", "#23163e")
               + radial("g", "#b8ffc8", "#3cff7a"),
               f'<circle cx="88" cy="88" r="82" fill="#1a1030" stroke="{OUT}" stroke-width="8"/>'
               f'<circle cx="88" cy="96" r="70" fill="url(#bg)"/>'
               f'<path d="M88 20 Q150 30 154 110 Q156 150 140 168 L36 168 Q20 150 22 110 Q26 30 88 20 Z" '
               f'fill="url(#h)" stroke="{OUT}" stroke-width="7" stroke-linejoin="round"/>'
               f'<path d="M48 104 Q58 60 88 58 Q120 62 128 104 Q130 144 116 164 L60 164 Q44 140 48 104 Z" '
               f'fill="#0c0714"/>'
               f'<circle cx="70" cy="106" r="18" fill="url(#g)"/><circle cx="106" cy="106" r="18" fill="url(#g)"/>'
               f'<ellipse cx="70" cy="106" rx="8" ry="6" fill="#e0ffe6"/>'
               f'<ellipse cx="106" cy="106" rx="8" ry="6" fill="#e0ffe6"/>')

FILES = {"robe": ROBE, "hood": HOOD, "sleeve": SLEEVE, "claw": CLAW, "skull": SKULL}

# name, parent, x, y, rotation
BONES = [
    ("root", None, 0, 0, 0),
    ("shadow", "root", 0, -1.9, 0),
    ("body", "root", 0, 1.2, 0),
    ("head", "body", -0.05, 0.75, 0),
    ("armB", "body", 0.55, 0.55, 20),
    ("handB", "armB", 0, -1.05, 0),
    ("skull", "handB", 0, -0.15, 0),
    ("armF", "body", -0.6, 0.5, -25),
    ("hand", "armF", 0, -1.05, 0),
]

SLOTS = [
    ("armB", "armB", "sleeve", dict(image=f"{ART}/sleeve.svg", width=0.55, height=1.2, pivotX=0.5, pivotY=0.95),
     "c8c0d8ff"),
    ("handB", "handB", "claw", dict(image=f"{ART}/claw.svg", width=0.45, height=0.5, pivotX=0.5, pivotY=0.9),
     "d8d0c0ff"),
    ("robe", "body", "robe", dict(image=f"{ART}/robe.svg", width=2.2, height=3.4, pivotX=0.5, pivotY=0.735),
     "ffffffff"),
    ("hood", "head", "hood", dict(image=f"{ART}/hood.svg", width=1.3, height=1.5, pivotX=0.5, pivotY=0.2),
     "ffffffff"),
    ("armF", "armF", "sleeve", dict(image=f"{ART}/sleeve.svg", width=0.6, height=1.25, pivotX=0.5, pivotY=0.95),
     "ffffffff"),
    ("hand", "hand", "claw", dict(image=f"{ART}/claw.svg", width=0.5, height=0.56, pivotX=0.5, pivotY=0.9),
     "ffffffff"),
]


def rot(*keys, curve="smooth"):
    return {"rotate": [{"time": t, "value": v, "curve": curve} for t, v in keys]}


def move(*keys, curve="smooth"):
    return {"translate": [{"time": t, "x": x, "y": y, "curve": curve} for t, x, y in keys]}


def merge(*parts):
    out = {}
    for p in parts:
        out.update(p)
    return out


def bob(d, amp=0.12):
    return move((0, 0, 0), (d / 2, 0, amp), (d, 0, 0))


def anim(duration, bones, slots=None):
    a = {"duration": duration, "bones": bones}
    if slots:
        a["slots"] = slots
    return a


ANIMS = {
    "Idle": anim(1.6, {"body": bob(1.6), "armF": rot((0, 0), (0.8, 6), (1.6, 0)),
                       "armB": rot((0, 0), (0.8, -6), (1.6, 0)), "head": rot((0, 0), (0.8, 3), (1.6, 0))}),
    # Gliding forwards (toward its facing) and backwards: the robe leans into the glide.
    "Come": anim(1.0, {"body": merge(rot((0, 8), (1.0, 8)), bob(1.0, 0.08)), "armF": rot((0, -20), (1.0, -20)),
                       "armB": rot((0, -15), (1.0, -15))}),
    "go": anim(1.0, {"body": merge(rot((0, -8), (1.0, -8)), bob(1.0, 0.08)), "armF": rot((0, 25), (1.0, 25)),
                     "armB": rot((0, 20), (1.0, 20))}),
    "Attack1": anim(1.2, {"armF": rot((0, 0), (0.4, 120), (0.6, -70), (0.9, -60), (1.2, 0)),
                          "body": rot((0, 0), (0.4, -10), (0.6, 14), (1.2, 0)),
                          "head": rot((0, 0), (0.6, 8), (1.2, 0))}),
    "Attack magic1": anim(2.0, {"armB": rot((0, 0), (0.5, 150), (2.0, 160)),
                                "armF": rot((0, 0), (0.5, -40), (2.0, -45)),
                                "head": rot((0, 0), (0.5, -8), (2.0, -6)), "body": bob(2.0, 0.15)}),
    "Idle1": anim(1.6, {"body": bob(1.6), "armF": rot((0, -30), (0.8, -36), (1.6, -30)),
                        "head": rot((0, 0), (0.8, 3), (1.6, 0))}),
    # On track 1 over the rest: the arm that steers the skull.
    "Attack magic2": anim(0.8, {"armB": rot((0, 100), (0.4, 112), (0.8, 100)),
                                "handB": rot((0, 0), (0.4, 15), (0.8, 0))}),
    "Attack magic2_1": anim(1.0, {"armB": rot((0, 100), (1.0, 10)), "handB": rot((0, 15), (1.0, 0))}),
    "Attack magic3": anim(2.2, {"armF": rot((0, 0), (0.5, 160), (1.6, 165), (2.2, 0)),
                                "armB": rot((0, 0), (0.5, -150), (1.6, -155), (2.2, 0)),
                                "body": merge(rot((0, 0), (0.5, -6), (2.2, 0)), bob(2.2, 0.3)),
                                "head": rot((0, 0), (0.5, -14), (1.6, -14), (2.2, 0))}),
    "Hit": anim(0.4, {"body": rot((0, 0), (0.1, -14), (0.4, 0)), "head": rot((0, 0), (0.1, -12), (0.4, 0)),
                      "armF": rot((0, 0), (0.1, 30), (0.4, 0))}),
    "Defense": anim(0.5, {"armF": rot((0, 0), (0.1, 95), (0.5, 90)), "armB": rot((0, 0), (0.1, 70), (0.5, 65)),
                          "body": rot((0, 0), (0.1, 8), (0.5, 6))}),
    "Dead": anim(1.6, {"body": merge(rot((0, 0), (0.4, -20), (1.6, -80)), move((0, 0, 0), (1.6, 0, -1.6))),
                       "head": rot((0, 0), (1.6, -30)), "armF": rot((0, 0), (1.6, 60)),
                       "armB": rot((0, 0), (1.6, -40))},
                 {"robe": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1.6, "color": "ffffff00"}]},
                  "hood": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1.6, "color": "ffffff00"}]},
                  "armF": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1.6, "color": "ffffff00"}]},
                  "hand": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1.6, "color": "ffffff00"}]},
                  "armB": {"color": [{"time": 0, "color": "c8c0d8ff"}, {"time": 1.6, "color": "c8c0d800"}]},
                  "handB": {"color": [{"time": 0, "color": "d8d0c0ff"}, {"time": 1.6, "color": "d8d0c000"}]}}),
    "Bloodsucking1": anim(1.0, {"armF": rot((0, 0), (0.25, 95), (1.0, 90)),
                                "hand": rot((0, 0), (0.25, 20), (1.0, 15)),
                                "body": rot((0, 0), (0.25, 12), (1.0, 10))}),
    "Bloodsucking2": anim(1.0, {"armF": rot((0, 90), (1.0, 70)), "body": rot((0, 10), (0.5, -6), (1.0, 0)),
                                "head": rot((0, 0), (0.5, -12), (1.0, 0))}),
    "Bloodsucking3": anim(0.6, {"armF": rot((0, 90), (0.6, 0)), "body": rot((0, 10), (0.6, 0))}),
}


def main():
    os.makedirs(os.path.join(ROOT, "assets", ART), exist_ok=True)
    for name, text in FILES.items():
        with open(os.path.join(ROOT, "assets", ART, name + ".svg"), "w") as f:
            f.write(text)
    with open(os.path.join(ROOT, "assets", "art", "bosses", "necro_portrait.svg"), "w") as f:
        f.write(PORTRAIT)
    bones = []
    for name, parent, x, y, r in BONES:
        b = {"name": name, "x": x, "y": y, "rotation": r}
        if parent:
            b["parent"] = parent
        bones.append(b)
    slots = [{"name": n, "bone": b, "color": c, "attachment": a, "attachments": {a: att}}
             for n, b, a, att, c in SLOTS]
    rig = {"defaultMix": 0.12, "bones": bones, "slots": slots, "animations": ANIMS}
    with open(os.path.join(ROOT, "assets", "rigs", "necro.json"), "w") as f:
        json.dump(rig, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
