#!/usr/bin/env python3
"""Writes the volcano world's backdrop art into assets/art/worlds/volcano/.

Each layer is 1200 x 600 px (12 x 6 units before scaling), its foot on the bottom edge; both side
edges meet the frame at the same height so that copies tile without a seam."""
import math
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "worlds", "volcano")
W, H = 1200, 600
INK = "#12060c"


def svg(name, defs, body, w=W, h=H):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">\n')
        f.write(f"<defs>{defs}</defs>\n{body}\n</svg>\n")
    print(name)


def vgrad(id_, top, bottom, o1=1, o2=1):
    return (f'<linearGradient id="{id_}" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0%" stop-color="{top}" stop-opacity="{o1}"/>'
            f'<stop offset="100%" stop-color="{bottom}" stop-opacity="{o2}"/></linearGradient>')


def rgrad(id_, inner, outer, o1=1, o2=0):
    return (f'<radialGradient id="{id_}" cx="50%" cy="50%" r="50%">'
            f'<stop offset="0%" stop-color="{inner}" stop-opacity="{o1}"/>'
            f'<stop offset="100%" stop-color="{outer}" stop-opacity="{o2}"/></radialGradient>')


def path(pts, close=True):
    d = "M" + " L".join(f"{x:.0f} {y:.0f}" for x, y in pts)
    return d + (" Z" if close else "")


def ridge(rng, edge, peaks, jag):
    """A skyline from x=0 to x=W at `edge` height on both sides through `peaks` [(x, y, half)]."""
    pts = [(0, edge)]
    x = 0
    while x < W:
        x = min(W, x + rng.uniform(30, 60))
        y = edge
        for px, py, half in peaks:
            t = 1 - abs(x - px) / half
            if t > 0:
                y = min(y, edge - (edge - py) * t)
        if 0 < x < W:
            y += rng.uniform(-jag, jag)
        pts.append((x, y))
    pts[-1] = (W, edge)
    return pts


def far():
    rng = random.Random(17)
    defs = (vgrad("rock", "#4a2234", "#220e1a") + vgrad("lava", "#ffe07a", "#ff4a1a")
            + rgrad("glow", "#ff7a2a", "#ff3a1a", 0.75, 0) + vgrad("smoke", "#5a4a58", "#3a2a38", 0.8, 0.15))
    body = []
    cones = [(300, 170, 300, 46), (860, 120, 360, 58)]
    for cx, top, half, crater in cones:
        body.append(f'<ellipse cx="{cx}" cy="{top + 10}" rx="{crater * 2.6:.0f}" ry="{crater * 1.6:.0f}" fill="url(#glow)"/>')
    # Smoke rising from the craters, leaning with the wind.
    for cx, top, half, crater in cones:
        for i in range(6):
            r = 26 + i * 12
            body.append(f'<circle cx="{cx + i * 22 + rng.uniform(-8, 8):.0f}" cy="{top - 30 - i * 34:.0f}" r="{r}" '
                        f'fill="url(#smoke)" opacity="{0.85 - i * 0.1:.2f}"/>')
    pts = [(0, 430)]
    for cx, top, half, crater in cones:
        pts += [(cx - half, 440), (cx - crater - 18, top + 26), (cx - crater, top), (cx - crater * 0.4, top + 14),
                (cx + crater * 0.4, top + 12), (cx + crater, top), (cx + crater + 20, top + 30), (cx + half, 440)]
    pts += [(W, 430), (W, H), (0, H)]
    body.append(f'<path d="{path(pts)}" fill="url(#rock)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    for cx, top, half, crater in cones:
        body.append(f'<path d="M{cx - crater * 0.4:.0f} {top + 14} L{cx + crater * 0.4:.0f} {top + 12} '
                    f'L{cx + crater * 0.7:.0f} {top + 6} L{cx - crater * 0.7:.0f} {top + 6} Z" fill="url(#lava)"/>')
        x, y = cx + rng.uniform(-10, 10), top + 14
        flow = [(x, y)]
        while y < 430:
            y += rng.uniform(30, 50)
            x += rng.uniform(-22, 22)
            flow.append((x, y))
        body.append(f'<path d="{path(flow, False)}" fill="none" stroke="#ff7a2a" stroke-width="9" '
                    f'stroke-linecap="round" stroke-linejoin="round" opacity="0.9"/>')
        body.append(f'<path d="{path(flow, False)}" fill="none" stroke="#ffd86a" stroke-width="3" '
                    f'stroke-linecap="round" stroke-linejoin="round"/>')
    svg("volcano_far.svg", "".join(defs), "\n".join(body))


def mid():
    rng = random.Random(23)
    defs = vgrad("basalt", "#3a2028", "#1a0c12") + vgrad("fall", "#ffd24a", "#ff5a1f") + vgrad("pool", "#ff9a3a", "#c8321a")
    pts = ridge(rng, 380, [(180, 250, 220), (640, 210, 260), (1020, 280, 200)], 12)
    body = [f'<path d="{path(pts + [(W, H), (0, H)])}" fill="url(#basalt)" stroke="{INK}" stroke-width="6" '
            f'stroke-linejoin="round"/>']
    # Lava falls from two notches, pooling at the foot.
    for x0 in (420, 860):
        top = min(y for x, y in pts if abs(x - x0) < 40) + 8
        body.append(f'<path d="M{x0 - 10} {top:.0f} C{x0 - 16} {top + 80:.0f}, {x0 + 14} {top + 160:.0f}, {x0 - 6} 560 '
                    f'L{x0 + 18} 560 C{x0 + 30} {top + 160:.0f}, {x0 + 6} {top + 80:.0f}, {x0 + 12} {top:.0f} Z" '
                    f'fill="url(#fall)" stroke="#5a1408" stroke-width="3"/>')
        body.append(f'<ellipse cx="{x0 + 4}" cy="566" rx="70" ry="14" fill="url(#pool)" stroke="#5a1408" stroke-width="3"/>')
    # Ash on the crests.
    for i in range(1, len(pts) - 1):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        if y1 < 300 and y0 < 300:
            body.append(f'<path d="M{x0:.0f} {y0:.0f} L{x1:.0f} {y1:.0f}" stroke="#6a5a62" stroke-width="5" '
                        f'stroke-linecap="round"/>')
    svg("volcano_mid.svg", defs, "\n".join(body))


def near():
    rng = random.Random(31)
    defs = vgrad("col", "#2c1a20", "#120a0e") + vgrad("face", "#3c2430", "#1a0e14") + vgrad("crack", "#ffd86a", "#ff4a1a")
    body = []
    # Basalt columns in clusters: flat hexagonal tops, a lit face, a few glowing seams.
    x = -20
    heights = []
    while x < W + 20:
        w = rng.uniform(46, 80)
        heights.append((x, w, rng.uniform(120, 330)))
        x += w - 4
    # Edges tile: the first and last column share one height.
    x0, w0, _ = heights[0]
    heights[0] = (x0, w0, 200)
    xl, wl, _ = heights[-1]
    heights[-1] = (xl, wl, 200)
    for x, w, h in heights:
        top = H - h
        body.append(f'<path d="M{x:.0f} {H} L{x:.0f} {top + 10:.0f} L{x + w * 0.3:.0f} {top:.0f} L{x + w * 0.75:.0f} '
                    f'{top + 2:.0f} L{x + w:.0f} {top + 12:.0f} L{x + w:.0f} {H} Z" fill="url(#col)" stroke="{INK}" '
                    f'stroke-width="5" stroke-linejoin="round"/>')
        body.append(f'<path d="M{x + w * 0.3:.0f} {top + 4:.0f} L{x + w * 0.75:.0f} {top + 6:.0f} L{x + w * 0.75:.0f} '
                    f'{H} L{x + w * 0.3:.0f} {H} Z" fill="url(#face)" opacity="0.8"/>')
        body.append(f'<path d="M{x + 4:.0f} {top + 12:.0f} L{x + w * 0.3:.0f} {top + 3:.0f} L{x + w * 0.75:.0f} '
                    f'{top + 5:.0f}" fill="none" stroke="#7a6a70" stroke-width="4" stroke-linecap="round"/>')
        if rng.random() < 0.45:
            cx = x + w * rng.uniform(0.35, 0.65)
            y = top + rng.uniform(40, 90)
            seam = [(cx, y)]
            for _ in range(3):
                y += rng.uniform(24, 44)
                cx += rng.uniform(-10, 10)
                seam.append((cx, y))
            body.append(f'<path d="{path(seam, False)}" fill="none" stroke="#ff5a1f" stroke-width="8" opacity="0.45" '
                        f'stroke-linecap="round"/>')
            body.append(f'<path d="{path(seam, False)}" fill="none" stroke="url(#crack)" stroke-width="3" '
                        f'stroke-linecap="round"/>')
    svg("volcano_near.svg", defs, "\n".join(body))


def sky_pieces():
    svg("glow.svg", rgrad("g", "#ff8a3a", "#ff3a1a", 0.55, 0), '<circle cx="300" cy="300" r="300" fill="url(#g)"/>', 600, 600)
    defs = vgrad("ash", "#5a3a48", "#2a1620", 0.85, 0.6)
    blobs = [(90, 70, 60), (160, 50, 70), (240, 66, 56), (300, 80, 40), (50, 90, 36)]
    body = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#ash)"/>' for x, y, r in blobs)
    body += '<path d="M20 110 C80 120 260 124 340 108" fill="none" stroke="#1a0a12" stroke-width="5" stroke-opacity="0.5"/>'
    svg("ash_cloud.svg", defs, body, 360, 140)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    far()
    mid()
    near()
    sky_pieces()
