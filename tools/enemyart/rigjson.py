"""Writes rigs in the game's rig format (assets/rigs/README.md).

Characters are authored facing right (+x); the root bone mirrors them so that the rig faces left,
which is what the game's enemies expect (their horizontal flip means "faces right").
"""
import json


def r4(v):
    return round(float(v), 4)


class Anim:
    def __init__(self, duration):
        self.duration = duration
        self.bones = {}
        self.slots = {}
        self.events = []

    def _bone(self, bone, kind):
        return self.bones.setdefault(bone, {}).setdefault(kind, [])

    def rot(self, bone, keys, curve="smooth"):
        """keys: [(time, degrees)] or [(time, degrees, curve)]."""
        tl = self._bone(bone, "rotate")
        for k in keys:
            tl.append({"time": r4(k[0]), "value": r4(k[1]), "curve": k[2] if len(k) > 2 else curve})
        return self

    def move(self, bone, keys, curve="smooth"):
        tl = self._bone(bone, "translate")
        for k in keys:
            tl.append({"time": r4(k[0]), "x": r4(k[1]), "y": r4(k[2]), "curve": k[3] if len(k) > 3 else curve})
        return self

    def scale(self, bone, keys, curve="smooth"):
        tl = self._bone(bone, "scale")
        for k in keys:
            tl.append({"time": r4(k[0]), "x": r4(k[1]), "y": r4(k[2]), "curve": k[3] if len(k) > 3 else curve})
        return self

    def color(self, slot, keys, curve="linear"):
        tl = self.slots.setdefault(slot, {}).setdefault("color", [])
        for k in keys:
            tl.append({"time": r4(k[0]), "color": k[1], "curve": k[2] if len(k) > 2 else curve})
        return self

    def attach(self, slot, keys):
        tl = self.slots.setdefault(slot, {}).setdefault("attachment", [])
        for t, name in keys:
            tl.append({"time": r4(t), "name": name})
        return self

    def event(self, t, name):
        self.events.append({"time": r4(t), "name": name})
        return self

    def json(self):
        out = {"duration": r4(self.duration), "bones": self.bones}
        if self.slots:
            out["slots"] = self.slots
        if self.events:
            out["events"] = self.events
        return out


class Rig:
    def __init__(self, name, default_mix=0.12):
        self.name = name
        self.default_mix = default_mix
        self.bones = [{"name": "root", "scaleX": -1}]
        self.slots = []
        self.anims = {}
        self.mixes = []

    def bone(self, name, parent, x=0, y=0, rotation=0):
        b = {"name": name, "parent": parent}
        if x:
            b["x"] = r4(x)
        if y:
            b["y"] = r4(y)
        if rotation:
            b["rotation"] = r4(rotation)
        self.bones.append(b)
        return self

    def slot(self, name, bone, attachments, shown=None, color=None):
        """attachments: {name: attachment dict}; shown: the setup attachment (first by default,
        None-string "" for none)."""
        s = {"name": name, "bone": bone, "attachments": attachments}
        if color:
            s["color"] = color
        first = next(iter(attachments)) if attachments else None
        show = first if shown is None else shown
        if show:
            s["attachment"] = show
        self.slots.append(s)
        return self

    def anim(self, name, duration):
        a = Anim(duration)
        self.anims[name] = a
        return a

    def mix(self, a, b, d):
        self.mixes.append({"from": a, "to": b, "duration": d})

    def json(self):
        data = {"name": self.name, "defaultMix": self.default_mix, "bones": self.bones, "slots": self.slots,
                "animations": {k: v.json() for k, v in self.anims.items()}}
        if self.mixes:
            data["mixes"] = self.mixes
        return json.dumps(data, indent=1) + "\n"
