"""SVG helpers for the enemies' parts, in the hero's style: flat fills with soft gradients and a
dark, slightly thick outline.

Every part is authored around its joint at (0, 0) in SVG units (100 units = 1 world unit), y
down. `Part` turns that into a file with a positive viewBox and the pivot fractions the rig needs.
"""

OUTLINE = "#1e1428"
OW = 4.5  # outline width, SVG units


class Part:
    def __init__(self, name, body, box, defs=""):
        self.name, self.body, self.defs = name, body, defs
        self.x0, self.y0, self.x1, self.y1 = box

    @property
    def w(self):
        return self.x1 - self.x0

    @property
    def h(self):
        return self.y1 - self.y0

    def svg(self):
        w, h = self.w, self.h
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w:g} {h:g}" width="{w:g}" height="{h:g}">\n'
            f"  <defs>\n{self.defs}  </defs>\n"
            f'  <g transform="translate({-self.x0:g} {-self.y0:g})">\n{self.body}  </g>\n</svg>\n'
        )

    def attachment(self, path):
        return {
            "image": path,
            "width": round(self.w / 100, 4),
            "height": round(self.h / 100, 4),
            "pivotX": round(-self.x0 / self.w, 4),
            "pivotY": round(self.y1 / self.h, 4),
        }


def _stops(stops):
    out = ""
    for st in stops:
        o, c = st[0], st[1]
        a = f' stop-opacity="{st[2]}"' if len(st) > 2 else ""
        out += f'      <stop offset="{o}%" stop-color="{c}"{a}/>\n'
    return out


def lin(id_, stops, x1="0%", y1="0%", x2="0%", y2="100%"):
    return (f'    <linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">\n'
            f"{_stops(stops)}    </linearGradient>\n")


def rad(id_, stops, cx="50%", cy="50%", r="50%"):
    return f'    <radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}">\n{_stops(stops)}    </radialGradient>\n'


def path(d, fill, stroke=OUTLINE, sw=OW, opacity=1.0):
    st = f' stroke="{stroke}" stroke-width="{sw:g}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    op = f' opacity="{opacity:g}"' if opacity < 1 else ""
    return f'    <path d="{d}" fill="{fill}"{st}{op}/>\n'


def line(d, stroke, sw, opacity=1.0):
    op = f' opacity="{opacity:g}"' if opacity < 1 else ""
    return (f'    <path d="{d}" fill="none" stroke="{stroke}" stroke-width="{sw:g}" stroke-linecap="round" '
            f'stroke-linejoin="round"{op}/>\n')


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=OW, opacity=1.0):
    st = f' stroke="{stroke}" stroke-width="{sw:g}"' if stroke else ""
    op = f' opacity="{opacity:g}"' if opacity < 1 else ""
    return f'    <ellipse cx="{cx:g}" cy="{cy:g}" rx="{rx:g}" ry="{ry:g}" fill="{fill}"{st}{op}/>\n'


def capsule(x, y0, y1, w0, w1):
    """A limb from (x, y0) down to (x, y1), width w0 at the top and w1 at the bottom, round ends."""
    a, b = w0 / 2, w1 / 2
    return (f"M {x - a:g},{y0:g} C {x - a:g},{y0 - a * 1.3:g} {x + a:g},{y0 - a * 1.3:g} {x + a:g},{y0:g} "
            f"L {x + b:g},{y1:g} C {x + b:g},{y1 + b * 1.3:g} {x - b:g},{y1 + b * 1.3:g} {x - b:g},{y1:g} Z")


def bone_shape(length, w, knob):
    """A long bone hanging from (0, 0) to (0, length): a shaft with knobbly ends."""
    k = knob
    L = length
    return (f"M {-w/2:g},{k*0.6:g} C {-k:g},{-k*0.2:g} {-k*0.6:g},{-k*1.2:g} 0,{-k*0.5:g} "
            f"C {k*0.6:g},{-k*1.2:g} {k:g},{-k*0.2:g} {w/2:g},{k*0.6:g} "
            f"L {w/2:g},{L - k*0.6:g} C {k:g},{L + k*0.2:g} {k*0.6:g},{L + k*1.2:g} 0,{L + k*0.5:g} "
            f"C {-k*0.6:g},{L + k*1.2:g} {-k:g},{L + k*0.2:g} {-w/2:g},{L - k*0.6:g} Z")
