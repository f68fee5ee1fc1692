"""The skeleton knight, the swordsman's tougher brother: ash-grey bones, a bronze helm with a red
crest, a crimson rag and a dark broad blade; ember light in its sockets. The swordsman's shapes and
rig in its own colours, so the two read as kin but never as the same enemy."""
import skeleton
from svg import OUTLINE, OW, line, path

# swordsman colour -> knight colour
RECOLOUR = {
    "#f6efd9": "#cfc8bd", "#d9ceb0": "#948b80", "#a89c7e": "#5c544c", "#fffaf0": "#e8e0d4",  # bones
    "#7ff6ff": "#ffb04a",                                                                    # eyes
    "#9aa4b4": "#f0c46a", "#5e6676": "#b47c2c", "#343a48": "#603c14", "#c4ccda": "#fff0c4",  # helm
    "#7a6250": "#6a1a1e", "#d8c090": "#ffe6a0",                                              # band, rivets
    "#8a5aa8": "#d0483e", "#6a3a8a": "#a0242a", "#2e1640": "#3c0a12",                        # rag
    "#e8edf2": "#c4ccd8", "#a8b0bc": "#5e6674", "#6a7282": "#2c323e", "#a0522d": "#c8401e",  # blade
    "#d8f8ff": "#ffe0c0", "#b8f0ff": "#ffb888",                                              # slash
}
BACK = skeleton.BACK
CREST_TOP = -98  # px above the neck


def recolour(text):
    for old, new in RECOLOUR.items():
        text = text.replace(old, new).replace(old.upper(), new)
    return text


def parts():
    ps = []
    for p in skeleton.parts():
        p.body, p.defs = recolour(p.body), recolour(p.defs)
        if p.name == "skull":
            # A horsehair crest swept back over the helm.
            crest = path("M -4,-70 C -10,-84 -2,-96 12,-98 C 24,-99 34,-92 36,-84 C 28,-88 18,-88 10,-82 "
                         "C 6,-78 2,-74 -4,-70 Z", "#c8283a", OUTLINE, OW)
            crest += line("M 4,-84 C 10,-92 20,-94 28,-90", "#ff8a80", 2.5)
            p.body = crest + p.body
            p.y0 = min(p.y0, CREST_TOP - 4)
        ps.append(p)
    return ps


def build(rig, att):
    skeleton.build(rig, att)
