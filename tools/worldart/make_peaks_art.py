#!/usr/bin/env python3
"""Writes the backdrop layers of the snow peaks and the crypt (assets/art/worlds/peaks, .../crypt).

Each layer is 800 px wide (8 units at 100 px a unit) and tiles seamlessly: its outline starts and
ends at the same height. Seeded, so the art is reproducible."""
import os
import random
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else "assets/art/worlds"
OUTLINE = "#2a1430"


def svg(w, h, defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">\n'
            f'  <defs>\n{defs}  </defs>\n{body}</svg>\n')


def grad(id_, top, bottom):
    return (f'    <linearGradient id="{id_}" x1="0%" y1="0%" x2="0%" y2="100%">\n'
            f'      <stop offset="0%" stop-color="{top}"/>\n      <stop offset="100%" stop-color="{bottom}"/>\n'
            f'    </linearGradient>\n')


def radial(id_, inner, outer, opacity_outer=0):
    return (f'    <radialGradient id="{id_}" cx="50%" cy="50%" r="50%">\n'
            f'      <stop offset="0%" stop-color="{inner}"/>\n'
            f'      <stop offset="100%" stop-color="{outer}" stop-opacity="{opacity_outer}"/>\n'
            f'    </radialGradient>\n')


def ridge(rng, w, base, peaks, lo, hi):
    """Peak points across the width, the first and last at the same height."""
    pts = [(0, base)]
    step = w / peaks
    for i in range(peaks):
        x0 = i * step
        top = (x0 + step * rng.uniform(0.35, 0.65), rng.uniform(lo, hi))
        valley = (x0 + step, base - rng.uniform(0, (base - hi) * 0.35)) if i < peaks - 1 else (w, base)
        pts += [top, valley]
    return pts


def path(pts, h):
    d = "M" + " L".join(f"{x:.0f} {y:.0f}" for x, y in pts)
    return d + f" L{pts[-1][0]:.0f} {h} L0 {h} Z"


def caps(pts, depth, fill):
    """Snow on each peak: a jagged cap hanging `depth` below its tip."""
    out = []
    for i in range(1, len(pts) - 1, 2):
        (xl, yl), (xt, yt), (xr, yr) = pts[i - 1], pts[i], pts[i + 1]
        d = min(depth, (yl - yt) * 0.45, (yr - yt) * 0.45)
        a = (xt + (xl - xt) * d / (yl - yt), yt + d)
        b = (xt + (xr - xt) * d / (yr - yt), yt + d)
        m1 = (a[0] + (xt - a[0]) * 0.4, yt + d * 0.7)
        m2 = (xt + (b[0] - xt) * 0.15, yt + d * 1.15)
        m3 = (xt + (b[0] - xt) * 0.6, yt + d * 0.75)
        q = [a, m1, (xt - (xt - a[0]) * 0.1, yt + d * 1.1), m2, m3, b, (xt, yt)]
        out.append(f'  <path d="M{" L".join(f"{x:.0f} {y:.0f}" for x, y in q)} Z" fill="{fill}"/>\n')
    return "".join(out)


def pine(x, y, s, fill, snow):
    """A fir with three tiers and snow on each, base at (x, y), s its height."""
    w = s * 0.42
    body = f'  <rect x="{x - s * 0.04:.0f}" y="{y - s * 0.14:.0f}" width="{s * 0.08:.0f}" height="{s * 0.16:.0f}" fill="#4a2c1c" stroke="{OUTLINE}" stroke-width="3"/>\n'
    for k, (t, b, ww) in enumerate(((0.0, 0.45, 0.55), (0.22, 0.7, 0.8), (0.42, 0.9, 1.0))):
        ty, by, hw = y - s + t * s, y - s * (1 - b) - s * 0.1, w * ww
        body += (f'  <path d="M{x:.0f} {ty:.0f} L{x + hw:.0f} {by:.0f} L{x - hw:.0f} {by:.0f} Z" fill="{fill}" '
                 f'stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>\n')
        sy = ty + (by - ty) * 0.45
        body += (f'  <path d="M{x:.0f} {ty + 2:.0f} L{x + hw * 0.45:.0f} {sy:.0f} L{x + hw * 0.15:.0f} {sy - 5:.0f} '
                 f'L{x:.0f} {sy + 4:.0f} L{x - hw * 0.2:.0f} {sy - 4:.0f} L{x - hw * 0.45:.0f} {sy:.0f} Z" fill="{snow}"/>\n')
    return body


def peaks_far(rng):
    w, h = 800, 420
    pts = ridge(rng, w, 330, 4, 70, 150)
    defs = grad("far", "#b9c9e6", "#cbd9f0") + grad("snow", "#ffffff", "#dfe8f7")
    body = f'  <path d="{path(pts, h)}" fill="url(#far)"/>\n' + caps(pts, 70, "url(#snow)")
    return svg(w, h, defs, body)


def peaks_mid(rng):
    w, h = 800, 380
    pts = ridge(rng, w, 300, 3, 90, 170)
    defs = grad("rock", "#8390b3", "#56608a") + grad("snow", "#ffffff", "#c8d6ee")
    body = f'  <path d="{path(pts, h)}" fill="url(#rock)"/>\n' + caps(pts, 80, "url(#snow)")
    # a few darker clefts for volume
    for i in range(1, len(pts) - 1, 2):
        (xt, yt), (xr, yr) = pts[i], pts[i + 1]
        body += (f'  <path d="M{xt:.0f} {yt + 40:.0f} L{xt + (xr - xt) * 0.5:.0f} {yt + (yr - yt) * 0.7:.0f} '
                 f'L{xt + (xr - xt) * 0.35:.0f} {yt + (yr - yt) * 0.72:.0f} Z" fill="#4a5378" opacity="0.45"/>\n')
    return svg(w, h, defs, body)


def peaks_near(rng):
    w, h = 800, 340
    defs = grad("land", "#e8f1fb", "#a9bfdc") + grad("fir", "#2e5d6e", "#244a5a")
    body = ""
    xs = [40, 130, 175, 300, 380, 470, 530, 640, 700, 770]
    for x in xs:
        s = rng.uniform(120, 200)
        body += pine(x, 250 + rng.uniform(-6, 6), s, "url(#fir)", "#f4f9ff")
    body += ('  <path d="M0 250 C100 236 200 262 300 248 C400 234 500 258 600 246 C700 236 760 252 800 250 '
             f'L800 {h} L0 {h} Z" fill="url(#land)" stroke="{OUTLINE}" stroke-width="4"/>\n')
    return svg(w, h, defs, body)


def moon():
    defs = radial("glow", "#f4f8ff", "#c9dcff") + grad("disc", "#ffffff", "#d8e4fa")
    body = ('  <circle cx="100" cy="100" r="96" fill="url(#glow)" opacity="0.35"/>\n'
            f'  <circle cx="100" cy="100" r="46" fill="url(#disc)" stroke="#6f7fa8" stroke-width="3"/>\n'
            '  <circle cx="84" cy="90" r="9" fill="#c3d0ea"/><circle cx="114" cy="116" r="6" fill="#c3d0ea"/>\n'
            '  <circle cx="116" cy="84" r="4" fill="#c3d0ea"/>\n')
    return svg(200, 200, defs, body)


def crypt_far(rng):
    w, h = 800, 420
    pts = ridge(rng, w, 320, 3, 90, 170)
    defs = grad("far", "#3c3858", "#4c4768")
    body = f'  <path d="{path(pts, h)}" fill="url(#far)"/>\n'
    # a ruined chapel on the ridge, its windows lit green
    body += ('  <path d="M470 330 L470 230 L520 180 L570 230 L570 330 Z" fill="#2f2b46"/>\n'
             '  <rect x="512" y="140" width="16" height="44" fill="#2f2b46"/><rect x="502" y="152" width="36" height="12" fill="#2f2b46"/>\n'
             '  <path d="M508 300 L508 255 C508 240 532 240 532 255 L532 300 Z" fill="#7df0c0" opacity="0.55"/>\n')
    return svg(w, h, defs, body)


def crypt_mid(rng):
    w, h = 800, 400
    defs = grad("stone", "#48445f", "#2a2640") + grad("dark", "#0e0b16", "#171324")
    body = f'  <rect x="0" y="60" width="{w}" height="{h - 60}" fill="url(#dark)"/>\n'
    for i in range(4):  # a colonnade of arches, 200 px apart so it tiles
        x = i * 200
        body += (f'  <path d="M{x} 60 L{x + 200} 60 L{x + 200} {h} L{x + 170} {h} L{x + 170} 190 '
                 f'C{x + 170} 110 {x + 30} 110 {x + 30} 190 L{x + 30} {h} L{x} {h} Z" fill="url(#stone)" '
                 f'stroke="{OUTLINE}" stroke-width="4"/>\n')
        body += (f'  <rect x="{x + 92}" y="66" width="16" height="26" fill="#6d6a86" stroke="{OUTLINE}" stroke-width="3"/>\n')
    body += f'  <rect x="0" y="40" width="{w}" height="24" fill="#3a3654" stroke="{OUTLINE}" stroke-width="4"/>\n'
    return svg(w, h, defs, body)


def torch(x, y):
    return (f'  <circle cx="{x}" cy="{y - 30}" r="60" fill="url(#glow)"/>\n'
            f'  <rect x="{x - 5}" y="{y - 22}" width="10" height="40" fill="#5a3a26" stroke="{OUTLINE}" stroke-width="3"/>\n'
            f'  <path d="M{x - 12} {y - 22} L{x + 12} {y - 22} L{x + 8} {y - 12} L{x - 8} {y - 12} Z" fill="#6d6a86" stroke="{OUTLINE}" stroke-width="3"/>\n'
            f'  <path d="M{x} {y - 62} C{x + 14} {y - 44} {x + 14} {y - 26} {x} {y - 24} C{x - 14} {y - 26} {x - 14} {y - 44} {x} {y - 62} Z" '
            f'fill="url(#flame)" stroke="#7a2a10" stroke-width="2"/>\n')


def crypt_near(rng):
    w, h = 800, 320
    defs = (grad("wall", "#3f3b58", "#2a2640") + grad("flame", "#fff3a0", "#ff7a2a")
            + radial("glow", "#ffb45a", "#ff8a3a", 0) + grad("grave", "#7a7698", "#4a4666"))
    body = f'  <rect x="0" y="120" width="{w}" height="{h - 120}" fill="url(#wall)"/>\n'
    for i in range(9):  # stone courses
        y = 140 + i * 22
        off = (i % 2) * 40
        body += f'  <path d="M0 {y} L{w} {y}" stroke="#24203a" stroke-width="3"/>\n'
        for x in range(off, w, 80):
            body += f'  <path d="M{x} {y} L{x} {y + 22}" stroke="#24203a" stroke-width="3"/>\n'
    body += f'  <path d="M0 120 L{w} 120" stroke="{OUTLINE}" stroke-width="5"/>\n'
    for x in (200, 600):
        body += torch(x, 200)
    for x, s in ((80, 1.0), (360, 0.8), (470, 1.1), (720, 0.9)):
        gw, gh = 44 * s, 64 * s
        body += (f'  <path d="M{x - gw / 2:.0f} 320 L{x - gw / 2:.0f} {320 - gh + gw / 2:.0f} '
                 f'C{x - gw / 2:.0f} {320 - gh - 6:.0f} {x + gw / 2:.0f} {320 - gh - 6:.0f} {x + gw / 2:.0f} {320 - gh + gw / 2:.0f} '
                 f'L{x + gw / 2:.0f} 320 Z" fill="url(#grave)" stroke="{OUTLINE}" stroke-width="4"/>\n')
        body += (f'  <path d="M{x} {320 - gh + 10:.0f} L{x} {320 - gh + 34:.0f} M{x - 8} {320 - gh + 18:.0f} L{x + 8} {320 - gh + 18:.0f}" '
                 f'stroke="#2e2a44" stroke-width="4"/>\n')
    return svg(w, h, defs, body)


def main():
    rng = random.Random(7)
    files = {
        "peaks/peaks_far.svg": peaks_far(rng), "peaks/peaks_mid.svg": peaks_mid(rng),
        "peaks/peaks_near.svg": peaks_near(rng), "peaks/moon.svg": moon(),
        "crypt/crypt_far.svg": crypt_far(rng), "crypt/crypt_mid.svg": crypt_mid(rng),
        "crypt/crypt_near.svg": crypt_near(rng),
    }
    for name, text in files.items():
        path_ = os.path.join(OUT, name)
        os.makedirs(os.path.dirname(path_), exist_ok=True)
        with open(path_, "w") as f:
            f.write(text)
        print(path_)


if __name__ == "__main__":
    main()
