#!/usr/bin/env python3
"""Writes assets/art/fx/screen/BrokenGlass.svg: four crack patterns in a 2 x 2 atlas, each a
1280 x 720 picture scaled into its quadrant (small chip, medium star, heavy cracks, shattered)."""
import math
import random
import sys

W, H = 1280, 720
# (impact x, impact y, radial cracks, reach in screen heights, rings, branches, shard faces)
PATTERNS = [
    (0.10, 0.86, 6, 0.16, 1, 2, 0),
    (0.26, 0.30, 9, 0.38, 2, 5, 2),
    (0.70, 0.60, 12, 0.70, 3, 9, 4),
    (0.63, 0.42, 17, 1.60, 4, 16, 7),
]


def jagged(rng, x0, y0, angle, length, steps):
    pts = [(x0, y0)]
    x, y = x0, y0
    for i in range(steps):
        a = angle + rng.uniform(-0.22, 0.22)
        seg = length / steps * rng.uniform(0.7, 1.3)
        x += math.cos(a) * seg
        y += math.sin(a) * seg
        pts.append((x, y))
    return pts


def path(pts):
    return "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts)


def pattern(rng, layout):
    ix, iy, cracks, reach, rings, branches, faces = layout
    cx, cy = ix * W, iy * H
    lines, glints, fills = [], [], []
    angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(cracks))
    spokes = []
    for a in angles:
        length = reach * H * rng.uniform(0.55, 1.0)
        pts = jagged(rng, cx, cy, a, length, 9)
        spokes.append(pts)
        lines.append(path(pts))
        glints.append(path([(x + 1.6, y + 1.2) for x, y in pts[: max(3, len(pts) // 2)]]))
    # rings join neighbouring spokes at growing distances
    for r in range(rings):
        t = (r + 1) / (rings + 1.5)
        ring = []
        for pts in spokes:
            k = min(len(pts) - 1, max(1, int(t * (len(pts) - 1))))
            ring.append(pts[k])
        for i in range(len(ring)):
            if rng.random() < 0.25:
                continue
            a, b = ring[i], ring[(i + 1) % len(ring)]
            mx = (a[0] + b[0]) / 2 + rng.uniform(-6, 6)
            my = (a[1] + b[1]) / 2 + rng.uniform(-6, 6)
            lines.append(path([a, (mx, my), b]))
    for _ in range(branches):
        pts = rng.choice(spokes)
        k = rng.randrange(1, len(pts))
        x, y = pts[k]
        a = math.atan2(y - cy, x - cx) + rng.choice([-1, 1]) * rng.uniform(0.5, 1.1)
        lines.append(path(jagged(rng, x, y, a, reach * H * rng.uniform(0.08, 0.2), 4)))
    # a few shard faces catch the light
    for _ in range(faces):
        i = rng.randrange(len(spokes))
        a, b = spokes[i], spokes[(i + 1) % len(spokes)]
        k0 = rng.randrange(1, len(a) - 2)
        k1 = min(len(a) - 1, k0 + 2)
        poly = [a[k0], a[k1], b[min(len(b) - 1, k1)], b[k0]]
        fills.append("M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in poly) + " Z")
    return cx, cy, lines, glints, fills


def main(out):
    rng = random.Random(7)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {2 * W} {2 * H}" width="{2 * W}" height="{2 * H}">',
             "  <!-- written by tools/make_broken_glass.py -->",
             "  <defs>",
             '    <radialGradient id="impact" cx="50%" cy="50%" r="50%">',
             '      <stop offset="0%" stop-color="#ffffff" stop-opacity="0.55"/>',
             '      <stop offset="35%" stop-color="#dfe8f5" stop-opacity="0.25"/>',
             '      <stop offset="100%" stop-color="#dfe8f5" stop-opacity="0"/>',
             "    </radialGradient>",
             "  </defs>"]
    for q, layout in enumerate(PATTERNS):
        ox, oy = (q % 2) * W, (q // 2) * H
        cx, cy, lines, glints, fills = pattern(rng, layout)
        parts.append(f'  <g transform="translate({ox} {oy})">')
        for f in fills:
            parts.append(f'    <path d="{f}" fill="#eaf2ff" fill-opacity="0.10"/>')
        r = 26 + 14 * q
        parts.append(f'    <circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r}" fill="url(#impact)"/>')
        for d in lines:
            parts.append(f'    <path d="{d}" fill="none" stroke="#0c1118" stroke-opacity="0.55" stroke-width="2.6" stroke-linejoin="round"/>')
        for d in lines:
            parts.append(f'    <path d="{d}" fill="none" stroke="#f2f7ff" stroke-opacity="0.75" stroke-width="1.1" stroke-linejoin="round"/>')
        for d in glints:
            parts.append(f'    <path d="{d}" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="0.8"/>')
        parts.append("  </g>")
    parts.append("</svg>")
    with open(out, "w") as f:
        f.write("\n".join(parts) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/art/fx/screen/BrokenGlass.svg")
