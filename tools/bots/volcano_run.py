#!/usr/bin/env python3
"""Finds a winning input script for a volcano level by trial headless.

Like forest_run.py it runs right, jumps the spike traps and pits and fights whatever comes within
reach; over a lava pit it waits at the ledge for the ferry, steps on when it docks, rides it and
steps off when it docks on the far side (the ferries' motion is worked out from the map, as the
game moves them: a fixed step of 0.02 s). The game is deterministic, so the script replays exactly.

    python3 tools/bots/volcano_run.py build/test/zorvan Level17 tests/replays/Level17.txt
"""
import json
import math
import os
import sys

import play
from forest_run import REACH, Script, hazards, map_path

STEP = 6
MAX_FRAMES = 9000
T = 32.0
DT = 0.02          # the game's fixed step, seconds
SKILL_ENERGY = 30  # energy a special blow takes
RUN = 8.0          # the hero's ground speed, units per second


class Ferry:
    """A platform going back and forth along its path, simulated step by step."""

    def __init__(self, centre, points, speed, wait, half_width, top):
        self.points = [(centre[0] + p[0] - points[0][0], centre[1] + p[1] - points[0][1]) for p in points]
        self.speed, self.wait, self.half, self.top = speed, wait, half_width, top
        self.track = []  # (x, waiting) after each fixed step
        pos, target, direction, waiting = list(self.points[0]), 1, 1, 0.0
        for _ in range(int(MAX_FRAMES / 60 / DT) + 10):
            if waiting > 0:
                waiting -= DT
            else:
                tx, ty = self.points[target]
                dx, dy = tx - pos[0], ty - pos[1]
                dist = math.hypot(dx, dy)
                if dist <= speed * DT:
                    pos = [tx, ty]
                    if not 0 <= target + direction < len(self.points):
                        direction = -direction
                    target += direction
                    waiting = wait
                else:
                    pos[0] += dx / dist * speed * DT
                    pos[1] += dy / dist * speed * DT
            self.track.append((pos[0], pos[1], waiting))

    def at(self, frame):
        return self.track[min(len(self.track) - 1, max(0, frame * 5 // 6 - 1))]

    def docked(self, frame, x_end):
        """First frame >= `frame` at which the ferry waits at the end whose centre is x_end with at
        least half its wait left."""
        f = frame
        while f < MAX_FRAMES:
            x, _, waiting = self.at(f)
            if abs(x - x_end) < 0.05 and waiting >= self.wait * 0.5:
                return f
            f += 1
        return None


def ferries(path):
    with open(path) as f:
        m = json.load(f)
    objs = {o["id"]: o for layer in m["layers"] for o in layer.get("objects", [])}
    out = []
    for o in objs.values():
        if o["type"] != "MovingPlatform":
            continue
        props = {p["name"]: p["value"] for p in o.get("properties", [])}
        line = objs[props["path"]]
        pts = [((line["x"] + p["x"]) / T, -(line["y"] + p["y"]) / T) for p in line["polyline"]]
        centre = ((o["x"] + o["width"] / 2) / T, -(o["y"] + o["height"] / 2) / T)
        fy = Ferry(centre, pts, props["speed"], props.get("waitTime", 0), o["width"] / 2 / T, -o["y"] / T)
        xs = [p[0] for p in fy.points]
        if max(xs) - min(xs) < 1:
            continue  # a lift: not crossed this way
        fy.near, fy.far = min(xs), max(xs)
        out.append(fy)
    return sorted(out, key=lambda f: f.near)


def main(binary, scene, out, map_file=None):
    save = {"LastestLevel": int(scene[5:])}
    path = map_file or map_path(scene)
    jumps = hazards(path)
    crossings = ferries(path)
    s = Script()
    s.hold(0, {"right"})
    f = 0
    last_attack = -100
    step = STEP
    riding = None
    looking = "right"
    last_x = -1e9
    hunting = False
    while f < MAX_FRAMES:
        f += step
        r = play.run(binary, scene, s.events, f, save=save, map_file=map_file)
        if "WinPopup" in (r.get("popups") or []):
            break
        if r.get("isGameOver") or (r["hero"]["hp"] or 0) <= 0:
            raise SystemExit(f"the hero died at frame {f} at x {r['hero']['x']:.1f}")
        x, y = r["hero"]["x"], r["hero"]["y"]
        if riding:
            fy, phase, when = riding
            if f < when:
                step = min(STEP, when - f)
                continue
            if phase == "board":
                s.hold(f, set())  # stand in the middle of the platform
                arrive = fy.docked(f + 30, fy.far)
                riding = (fy, "ride", arrive)
                step = max(1, arrive - f)
                print(f"  riding from frame {f}, docks at {arrive}")
                continue
            if phase == "ride":
                s.hold(f, {"right"})
                looking = "right"
                if fy.top > 0.2:
                    s.tap(f, "jump", 10)
                riding = None
                step = STEP
                continue
        while jumps and x >= jumps[0] + 3:
            jumps.pop(0)
        awake = [e for e in r.get("enemies") or [] if e["hp"] > 0 and e.get("activity") != "hidden"]
        near = [abs(e["x"] - x) for e in awake] + [abs(j - x) for j in jumps[:1]]
        near += [abs(c.near - c.half - x) for c in crossings[:1]]
        step = STEP if near and min(near) < 7 else 3 * STEP
        foes = [e for e in awake if abs(e["x"] - x) < REACH and abs(e.get("y", y) - y) < 2.5]
        if foes:
            foe = min(foes, key=lambda e: abs(e["x"] - x))
            facing = "right" if foe["x"] >= x else "left"
            if f - last_attack >= 6:
                # Turn only when needed: pressing the way he already faces again dashes him
                # into the foe.
                if facing != looking:
                    s.hold(f, {facing})
                    s.hold(f + 1, set())
                    looking = facing
                else:
                    s.hold(f, set())
                # The special blow while energy lasts, on what takes more than a few blows.
                strong = (r["hero"]["energy"] or 0) >= SKILL_ENERGY and foe["hp"] > 40
                s.tap(f + 2, "skill" if strong else "attack")
                last_attack = f
            continue
        # Held up (a barrier) while its guards live: go and fight them, until none is left near.
        stuck = s.held == {"right"} and abs(x - last_x) < 0.05 and f > 60
        last_x = x
        hunt = [e for e in awake if abs(e["x"] - x) < 14 and abs(e.get("y", y) - y) < 4]
        hunting = bool(hunt) and (stuck or hunting)
        if hunting:
            foe = min(hunt, key=lambda e: abs(e["x"] - x))
            way = "right" if foe["x"] >= x else "left"
            if s.held != {way}:
                s.hold(f, {way})
            looking = way
            step = STEP
            continue
        if crossings and x >= crossings[0].near - crossings[0].half - 1.0:
            fy = crossings.pop(0)
            s.hold(f, set())
            dock = fy.docked(f + 12, fy.near)
            s.hold(dock, {"right"})
            looking = "right"
            if fy.top > 0.2:
                s.tap(dock, "jump", 10)
            board = dock + int((fy.near - x) / RUN * 60) + 2
            riding = (fy, "board", board)
            step = board - f
            print(f"  ferry at x {fy.near:.1f}: waits from {f}, boards at {dock}")
            continue
        if jumps and x >= jumps[0]:
            jumps.pop(0)
            s.hold(f, {"right"})
            looking = "right"
            s.tap(f, "jump", 10)
            continue
        if s.held != {"right"}:
            s.hold(f, {"right"})
            looking = "right"
    else:
        raise SystemExit("no win within the frame budget")
    end = f + 30
    r = play.run(binary, scene, s.events, end, save=save, map_file=map_file)
    header = f"# {scene}: run right, ride the ferries, fight what comes near; found by tools/bots/volcano_run.py."
    with open(out, "w") as fh:
        fh.write(play.render(s.events, header))
    print(f"{scene}: won by frame {f}, HP {r['hero']['hp']}/{r['hero']['maxHp']}, earned {r['coins']['earned']}")


if __name__ == "__main__":
    main(*sys.argv[1:5])
