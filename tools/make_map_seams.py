#!/usr/bin/env python3
"""Writes assets/art/map/seam_<left>_<right>.svg: the soft band that hides where two worlds of the
level map meet (snow mist between forest and peaks, sand haze between peaks and desert, smoke
between desert and volcano). Run from the repository root."""
import random

W, H = 200, 1100
SEAMS = {
    ("forest", "peaks"): ("#eef4fb", "#c9d8ec"),
    ("peaks", "desert"): ("#f6e4bc", "#e0c08a"),
    ("desert", "volcano"): ("#8a6a62", "#4a3638"),
}


def seam(light, dark, seed):
    rnd = random.Random(seed)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}" width="{W}" height="{H}">',
           "<defs>",
           '<linearGradient id="band" x1="0%" y1="0%" x2="100%" y2="0%">'
           f'<stop offset="0%" stop-color="{light}" stop-opacity="0"/>'
           f'<stop offset="38%" stop-color="{light}" stop-opacity="0.9"/>'
           f'<stop offset="50%" stop-color="{light}" stop-opacity="1"/>'
           f'<stop offset="62%" stop-color="{light}" stop-opacity="0.9"/>'
           f'<stop offset="100%" stop-color="{light}" stop-opacity="0"/></linearGradient>',
           '<linearGradient id="deep" x1="0%" y1="0%" x2="0%" y2="100%">'
           f'<stop offset="0%" stop-color="{dark}" stop-opacity="0"/>'
           f'<stop offset="100%" stop-color="{dark}" stop-opacity="0.55"/></linearGradient>',
           "</defs>",
           f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#band)"/>']
    # Puffs along the seam break its straight edges.
    y = -40
    while y < H + 40:
        r = rnd.uniform(36, 64)
        x = W / 2 + rnd.uniform(-22, 22)
        out.append(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{r * 1.15:.1f}" ry="{r:.1f}" fill="{light}" opacity="0.5"/>')
        y += rnd.uniform(44, 70)
    out.append(f'<rect x="{W * 0.3:.0f}" y="{H * 0.55:.0f}" width="{W * 0.4:.0f}" height="{H * 0.45:.0f}" fill="url(#deep)" opacity="0.6"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


for i, ((a, b), (light, dark)) in enumerate(SEAMS.items()):
    with open(f"assets/art/map/seam_{a}_{b}.svg", "w") as f:
        f.write(seam(light, dark, i + 1))
    print(f"assets/art/map/seam_{a}_{b}.svg")
