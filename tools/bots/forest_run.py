#!/usr/bin/env python3
"""Finds a winning input script for a forest level by trial headless.

The hero has the starting skin and no upgrades; the save only says the level is open. It runs
right, jumps each spike trap and pit of the map, and stops to fight whatever enemy comes within
reach (turning to face it). The game is deterministic, so the final script replays exactly.

    python3 tools/bots/forest_run.py build/test/zorvan Level2 tests/replays/Level2.txt
"""
import json
import os
import sys

import play
from play import Script

STEP = 6
MAX_FRAMES = 6000
REACH = 2.0      # units in front of the hero where a blow lands
SKILL_REACH = 3.5  # units: where the special attack is worth its energy
SKILL_COST = 20    # energy
T = 32.0


def map_path(scene):
    return os.path.join(os.path.dirname(__file__), "..", "..", "assets", "levels", scene + ".tmj")


def hazards(path):
    """x (units) of the spike traps and pits to jump, from the map."""
    with open(path) as f:
        m = json.load(f)
    xs = []
    for layer in m["layers"]:
        for o in layer.get("objects", []):
            if o["type"] == "SpikeTrap":
                xs.append(o["x"] / T - 2.6)
            elif o["type"] == "SpikePit":
                xs.append(o["x"] / T - 1.2)
    return sorted(xs)


def main(binary, scene, out, map_file=None):
    """With `map_file` the draft map is played in place of the committed level."""
    save = {"LastestLevel": int(scene[5:])}
    jumps = hazards(map_file or map_path(scene))
    s = Script()
    s.hold(0, {"right"})
    f = 0
    last_attack = last_skill = -100
    step = STEP
    best_x, since = -1e9, 0
    while f < MAX_FRAMES:
        f += step
        r = play.run(binary, scene, s.events, f, save=save, map_file=map_file)
        if "WinPopup" in (r.get("popups") or []):
            break
        if r.get("isGameOver") or (r["hero"]["hp"] or 0) <= 0:
            raise SystemExit(f"the hero died at frame {f}")
        x, y = r["hero"]["x"], r["hero"]["y"]
        if os.environ.get("BOT_VERBOSE"):
            print(f, round(x, 2), round(y, 2), r["hero"]["hp"], file=sys.stderr)
        while jumps and x >= jumps[0] + 3:
            jumps.pop(0)  # already past it
        awake = [e for e in r.get("enemies") or [] if e["hp"] > 0 and e.get("activity") != "hidden"]
        near = [abs(e["x"] - x) for e in awake] + [abs(j - x) for j in jumps[:1]]
        step = STEP if near and min(near) < 7 else 3 * STEP  # look often only when something is close
        foes = [e for e in r.get("enemies") or [] if e["hp"] > 0 and e.get("activity") != "hidden" and abs(e["x"] - x) < REACH
                and abs(e.get("y", y) - y) < 2.5]
        # The special attack when energy allows: it carries further and hits harder than a blow.
        skill_foes = [e for e in awake if abs(e["x"] - x) < SKILL_REACH and abs(e.get("y", y) - y) < 3.5]
        if skill_foes and (r["hero"].get("energy") or 0) >= SKILL_COST and f - last_skill >= 45:
            foe = min(skill_foes, key=lambda e: abs(e["x"] - x))
            s.hold(f, {"right" if foe["x"] >= x else "left"})
            s.hold(f + 1, set())
            s.tap(f + 2, "skill")
            last_skill = f
            continue
        if foes:
            foe = min(foes, key=lambda e: abs(e["x"] - x))
            facing = "right" if foe["x"] >= x else "left"
            if f - last_attack >= 6:
                s.hold(f, {facing})
                s.hold(f + 1, set())
                s.tap(f + 2, "attack")
                last_attack = f
            continue
        # Held up (a gate whose guards are still up): go back for the nearest enemy left standing.
        if x > best_x + 0.5:
            best_x, since = x, f
        if f - since > 90 and awake:
            foe = min(awake, key=lambda e: abs(e["x"] - x))
            s.hold(f, {"right" if foe["x"] >= x else "left"})
            step = STEP
            continue
        if jumps and x >= jumps[0]:
            jumps.pop(0)
            s.hold(f, {"right"})
            s.tap(f, "jump", 10)
            continue
        if s.held != {"right"}:
            s.hold(f, {"right"})
    else:
        raise SystemExit("no win within the frame budget")
    end = f + 30
    r = play.run(binary, scene, s.events, end, save=save, map_file=map_file)
    header = f"# {scene}: run right, jump the hazards, fight what comes near; found by tools/bots/forest_run.py."
    with open(out, "w") as fh:
        fh.write(play.render(s.events, header))
    print(f"{scene}: won by frame {f}, HP {r['hero']['hp']}/{r['hero']['maxHp']}, earned {r['coins']['earned']}")


if __name__ == "__main__":
    main(*sys.argv[1:5])
