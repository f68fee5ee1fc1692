#!/usr/bin/env python3
"""Finds a winning input script for a level of the ruins by trial headless.

The hero has the starting skin and no upgrades; the save only says the level is open. Between
fights it runs right, jumps the spike traps, vents and pits of the map and double-jumps onto the
sandstone blocks in its way. When an enemy is near, every decision tries a handful of short moves
on replays of the whole run so far and keeps the one that hurts the enemies most for the least
damage taken (like level6_boss.py). The game is deterministic, so the final script replays exactly.

    python3 tools/bots/desert_run.py build/test/zorvan Level11 tests/replays/Level11.txt
"""
import concurrent.futures as cf
import json
import os
import sys

import play
from play import Script

STEP = 12        # frames per decision in a fight
LOOK = int(os.environ.get("BOT_LOOK", 42))  # frames each candidate is played ahead (try others if it loses)
RUN_STEP = 6     # frames per decision between fights
MAX_FRAMES = 12000
FIGHT_RANGE = 5.5  # units: an awake enemy this close starts a fight
T = 32.0
GROUND_ROW = 24    # the ground line of the layout scripts


def map_path(scene):
    return os.path.join(os.path.dirname(__file__), "..", "..", "assets", "levels", scene + ".tmj")


def obstacles(path):
    """(x to take off at, double?) for the traps, pits and blocks of the map, left to right. A
    point object named "Jump..." marks a take-off of its own ("...2": a double jump)."""
    with open(path) as f:
        m = json.load(f)
    out = []
    for layer in m["layers"]:
        for o in layer.get("objects", []):
            x, y, w, h = o["x"] / T, o["y"] / T, o["width"] / T, o["height"] / T
            kind = o["type"]
            if kind == "SpikeTrap":
                out.append((x - 2.6, False))
            elif kind == "PoisonVent":
                out.append((x - 2.4, True))
            elif kind in ("SpikePit", "Water") and y > GROUND_ROW - 0.1:
                out.append((x - 1.2, w > 4.5))
            elif kind == "Terrain" and GROUND_ROW - 5 < y < GROUND_ROW and y + h <= GROUND_ROW + 0.01 and w < 20:
                out.append((x - 2.2, y < GROUND_ROW - 1.4))
            elif o["name"].startswith("BotJump"):
                out.append((x, o["name"].endswith("2")))
    return sorted(out)


def alive(r):
    return [e for e in r.get("enemies") or [] if e["hp"] > 0 and e.get("activity") != "hidden"
            and e.get("state") not in ("Dead", "None")]


def candidates(s, f, toward):
    out = []
    away = "left" if toward == "right" else "right"

    def add(name, build):
        c = s.copy()
        build(c)
        out.append((name, c))

    add("wait", lambda c: c.hold(f, set()))
    for d in ("left", "right"):
        add(f"run {d}", lambda c, d=d: c.hold(f, {d}))
        add(f"jump {d}", lambda c, d=d: (c.hold(f, {d}), c.tap(f, "jump", 10)))

    def blows(c, facing):
        c.hold(f, {facing})
        c.hold(f + 1, set())
        for k in range(0, STEP, 6):
            c.tap(f + 2 + k, "attack")
    add("strike toward", lambda c: blows(c, toward))
    add("strike away", lambda c: blows(c, away))

    def press(c, button):
        c.hold(f, {toward})
        c.hold(f + 1, set())
        c.tap(f + 2, button)
    add("skill", lambda c: press(c, "skill"))
    add("throw", lambda c: press(c, "fire"))
    return out


def score(before, after, onward, foe):
    hp0 = {e["name"]: e["hp"] for e in before.get("enemies") or []}
    dealt = sum(max(0, hp0.get(e["name"], e["hp"]) - e["hp"]) for e in after.get("enemies") or [])
    taken = before["hero"]["hp"] - after["hero"]["hp"]
    if after["hero"]["hp"] <= 0 or after.get("isGameOver"):
        taken += 1000
    h = after["hero"]
    if h.get("state") == "Falling" and abs(h.get("vy") or 0) < 0.01:
        taken += 200  # perched on an enemy's body, where the hero can get stuck
    gap = min((abs(e["x"] - after["hero"]["x"]) for e in after.get("enemies") or [] if e["name"] == foe), default=0)
    return 3 * dealt - 4 * taken + 0.5 * onward * (after["hero"]["x"] - before["hero"]["x"]) - 0.3 * max(0, gap - 1.2)


def main(binary, scene, out, map_file=None):
    save = {"LastestLevel": int(scene[5:])}
    jumps = obstacles(map_file or map_path(scene))

    def report(script, frames):
        return play.run(binary, scene, script.events, frames, save=save, map_file=map_file)

    s = Script()
    s.hold(0, {"right"})
    f = RUN_STEP
    last_x, last_move = 0.0, 0  # for noticing that the way is shut
    shut_at = None  # x where the way was found shut, until the hero gets past it
    dead = 0        # enemies dead so far: each death may have opened the way
    engaged = {}    # name -> (frame, hp) when the hero last hurt it or first met it
    ignore = {}     # name -> frame until which a foe out of reach is left alone
    with cf.ThreadPoolExecutor(max_workers=3) as pool:
        while f < MAX_FRAMES:
            r = report(s, f)
            if "WinPopup" in (r.get("popups") or []):
                break
            if r.get("isGameOver") or (r["hero"]["hp"] or 0) <= 0:
                raise SystemExit(f"the hero died at frame {f}")
            x, y = r["hero"]["x"], r["hero"]["y"]
            with open(out + ".partial", "w") as fh:  # to look at a run that goes astray
                fh.write(play.render(s.events))
            if abs(x - last_x) > 1.0:
                last_x, last_move = x, f
            while jumps and x >= jumps[0][0] + 3:
                jumps.pop(0)  # already past it
            foes = alive(r)
            near = [e for e in foes if abs(e["x"] - x) < FIGHT_RANGE and abs(e.get("y", y) - y) < 4
                    and ignore.get(e["name"], 0) <= f]
            fallen = sum(1 for e in r.get("enemies") or [] if e["hp"] <= 0)
            if fallen > dead:
                dead, shut_at, last_move = fallen, None, f
            if shut_at is None and f - last_move > 90:
                shut_at = x
            elif shut_at is not None and x > shut_at + 2:
                shut_at = None
            stuck = shut_at is not None
            if near:
                foe = min(near, key=lambda e: abs(e["x"] - x))
                met = engaged.get(foe["name"])
                if met is None or foe["hp"] < met[1]:
                    engaged[foe["name"]] = (f, foe["hp"])
                elif f - met[0] > 240:
                    ignore[foe["name"]] = f + 300  # it keeps out of reach: go on without it
                    engaged.pop(foe["name"])
                toward = "right" if foe["x"] >= x else "left"
                options = candidates(s, f, toward)
                results = list(pool.map(lambda o: (o[0], o[1], report(o[1], f + LOOK)), options))
                name, s, _ = max(results, key=lambda t: score(r, t[2], 0 if stuck else 1, foe["name"]))
                print(f"frame {f}: x {x:.1f} hp {r['hero']['hp']} {name} vs {foe['name']} {foe['hp']:.0f} {foe.get('state')}",
                      file=sys.stderr, flush=True)
                f += STEP
                continue
            if f % 120 < RUN_STEP:
                print(f"frame {f}: x {x:.1f} y {y:.1f} hp {r['hero']['hp']}{' stuck' if stuck else ''}",
                      file=sys.stderr, flush=True)
            if stuck and foes:
                # The way is shut: go back for whoever still holds it.
                foe = min(foes, key=lambda e: abs(e["x"] - x))
                way = {"right" if foe["x"] >= x else "left"}
                if s.held != way:
                    s.hold(f, way)
                if f - last_move > 60 and (f - last_move) % 60 < RUN_STEP:
                    s.tap(f, "jump", 10)
                    s.tap(f + 14, "jump", 10)
            elif jumps and x >= jumps[0][0]:
                _, double = jumps.pop(0)
                s.hold(f, {"right"})
                s.tap(f, "jump", 10)
                if double:
                    s.tap(f + 14, "jump", 10)
            elif s.held != {"right"}:
                s.hold(f, {"right"})
            f += RUN_STEP
        else:
            raise SystemExit("no win within the frame budget")
    end = f + 30
    s.hold(f, set())
    r = report(s, end)
    header = f"# {scene}: runs and climbs right, fights by trying short moves ahead; found by tools/bots/desert_run.py."
    with open(out, "w") as fh:
        fh.write(play.render(s.events, header))
    print(f"{scene}: won by frame {f}, HP {r['hero']['hp']}/{r['hero']['maxHp']}, earned {r['coins']['earned']}")


if __name__ == "__main__":
    main(*sys.argv[1:5])
