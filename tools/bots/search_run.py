#!/usr/bin/env python3
"""Finds a winning input script for a story level by trial headless, like greedy_run.py, but it
can take a move back: every decision keeps its ranked moves, and when no move from a later
frame survives (a fall, a blow too many), the bot returns to the last decision that still has an
untried move and plays that one instead. It also looks further ahead after each move, so a jump
into a pit is seen as a fall before it is chosen.

    python3 tools/bots/search_run.py build/rel/zorvan Level7 tests/replays/Level7.txt [--boss-x X]
"""
import argparse
import concurrent.futures as cf

import play
from play import Script
import greedy_run
from greedy_run import STEP, moves, score, foes_hp, wounds
from greedy_run import target as any_target

HUNT_REACH = 15     # units: a shut way waits for a foe near it, not one left far behind


def target(r, hunt=False):
    """greedy_run's target, but a hunt only looks around where the hero is held up."""
    if not hunt:
        return any_target(r, False)
    h = r["hero"]
    return any_target(dict(r, enemies=[e for e in r.get("enemies") or [] if abs(e["x"] - h["x"]) < HUNT_REACH]), True)


greedy_run.target = target  # its score closes in on the same foe

MAX_FRAMES = 12000
MAX_BACK = 400      # decisions taken back in all before giving up
STANDOFF = 150      # frames without headway or a wound dealt: the foe in front is left for later
IGNORE = 300        # frames a foe that keeps out of reach is left alone
CHARGE = 120        # frames of going at a foe close by after a standoff


def all_moves(s, f, boss):
    """greedy_run's moves, and climbing that goes on holding jump (a ladder needs more than one step)."""
    out = moves(s, f, boss)
    for name, held in (("climb up", {"jump"}), ("climb up right", {"jump", "right"})):
        c = s.copy()
        c.hold(f, held)
        out.append((name, c))
    return out
DEAD = -1e6
MAX_DEPTH = 16      # decisions taken back at once at most


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("scene")
    ap.add_argument("out")
    ap.add_argument("--boss-x", type=float, default=None, help="from this hero x on, fight like in a boss arena")
    ap.add_argument("--ahead", type=int, default=60, help="frames played idle after a move")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--keep", type=int, default=4, help="moves kept per decision to go back to")
    ap.add_argument("--min-hp", type=int, default=0, help="a move that leaves less HP than this counts as a loss")
    ap.add_argument("--resume", help="a script saved on the way (OUT.partial): go on from its last frame")
    args = ap.parse_args()
    save = {"LastestLevel": int(args.scene[5:])}

    def report(script, frames):
        for attempt in range(3):
            try:
                return play.run(args.binary, args.scene, script.events, frames, save=save)
            except (ValueError, OSError):  # the run died (a busy machine): try again
                if attempt == 2:
                    raise

    start = report(Script(), 1)
    ground_y = start["hero"]["y"] - 1.3
    stack = []          # per decision: [frame, report before, ranked [(score, name, script)], index]
    s, f, now = Script(), 0, start
    if args.resume:
        with open(args.resume) as fh:
            for line in fh:
                if line.startswith("# frame "):
                    f = int(line.split()[2])
                elif line.strip() and line[0].isdigit():
                    frame, what = line.split(None, 1)
                    s.events.append((int(frame), what.strip()))
        for _, e in sorted(s.events, key=lambda e: e[0]):  # what is still held at the end
            verb, button = e.split()[:2]
            (s.held.add if verb == "press" else s.held.discard)(button)
        now = report(s, f)
    best_x, best_f, lowest = -1e9, 0, ground_y
    busy_f, dealt = 0, 0.0  # the last frame with headway or a wound dealt
    ignored = {}            # foe name -> frame until which it is left alone
    charge_until = -1       # frames before this one go at the foe in front, whatever it costs
    fails, dead_f = 0, -1   # dead ends met in a row around one place, and where
    backs = 0
    with cf.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        while f < MAX_FRAMES:
            if "WinPopup" in (now.get("popups") or []):
                break
            boss = args.boss_x is not None and now["hero"]["x"] >= args.boss_x
            lowest = min(lowest, now["hero"]["y"] - 1.3)
            if now["hero"]["x"] > best_x + 0.5:
                best_x, best_f, busy_f = now["hero"]["x"], f, f
            if wounds(now) > dealt + 0.5:
                busy_f = f
            dealt = max(dealt, wounds(now))
            hunt = f - best_f > 240
            options = all_moves(s, f, boss)
            if hunt:  # the way on is shut: no foe is left alone
                ignored.clear()
            seen = dict(now, enemies=[e for e in now.get("enemies") or [] if ignored.get(e["name"], -1) < f])
            foe = None if boss or (now["hero"]["hp"] or 0) < 40 and not hunt else target(seen, hunt)
            if foe and not hunt and f - busy_f > STANDOFF:
                busy_f = f
                if abs(foe["x"] - now["hero"]["x"]) < 5:  # close by but neither side steps in: charge it
                    charge_until = f + CHARGE
                else:  # it keeps out of reach: go on and let it come
                    ignored[foe["name"]] = f + IGNORE
                    seen["enemies"] = [e for e in seen["enemies"] if e["name"] != foe["name"]]
                    foe = target(seen, hunt)
            if foe:
                toward = "right" if foe["x"] >= now["hero"]["x"] else "left"
                away = "left" if toward == "right" else "right"
                keep = {f"strike {toward}", f"skill {toward}", f"fire {toward}"}
                if (now["hero"]["hp"] or 0) < 60:  # backing off only to save a life: a troll throws after him anyway
                    keep |= {f"run {away}", f"jump {away}"}
                if abs(foe["x"] - now["hero"]["x"]) >= 2.2:
                    keep |= {f"run {toward}", "wait"}
                if hunt or f < charge_until:  # held up by a gate or a standoff: charge it and strike
                    keep = ({f"run {toward}", f"jump {toward}"} if abs(foe["x"] - now["hero"]["x"]) > 1.8
                            else {f"strike {toward}", f"skill {toward}"})
                options = [o for o in options if o[0] in keep]
            results = list(pool.map(lambda o: (o[0], o[1], report(o[1], f + STEP + args.ahead)), options))
            ranked = []
            for name, script, after in results:
                sc = score(seen, dict(after, enemies=[e for e in after.get("enemies") or []
                                                      if ignored.get(e["name"], -1) < f]),
                           min(lowest, now["hero"]["y"] - 1.3), boss, hunt)
                if (after["hero"]["hp"] or 0) < args.min_hp and "WinPopup" not in (after.get("popups") or []):
                    sc = DEAD
                ranked.append((sc, name, script))
            ranked.sort(key=lambda t: -t[0])
            ranked = [t for t in ranked[:args.keep] if t[0] > DEAD]
            if not ranked:  # nothing survives from here: take back decisions, more each time it fails again
                fails = fails + 1 if f <= dead_f + 2 * STEP else 0
                depth = min(MAX_DEPTH, 2 ** (fails // 3))  # three dead ends in one place: go back further
                dead_f = max(dead_f, f) if fails else f
                for _ in range(min(depth - 1, len(stack) - 1)):
                    stack.pop()
                while stack and stack[-1][3] + 1 >= len(stack[-1][2]):
                    stack.pop()
                if not stack or backs >= MAX_BACK:
                    raise SystemExit(f"no move survives at frame {f}, nothing left to take back")
                backs += 1
                stack[-1][3] += 1
                f, now = stack[-1][0], stack[-1][1]
                sc, name, s = stack[-1][2][stack[-1][3]]
                print(f"{f} back to {name} ({backs} taken back)", flush=True)
                f += STEP
                now = report(s, f)
                continue
            stack.append([f, now, ranked, 0])
            sc, name, s = ranked[0]
            print(f, name, "x %.1f y %.1f hp %s" % (now["hero"]["x"], now["hero"]["y"], now["hero"]["hp"]),
                  "foes %.0f" % foes_hp(now), flush=True)
            f += STEP
            now = report(s, f)
            with open(args.out + ".partial", "w") as fh:
                fh.write(play.render(s.events, f"# frame {f}"))
        else:
            raise SystemExit("no win within the frame budget")
    s.hold(f, set())
    end = f + 30
    r = report(s, end)
    header = f"# {args.scene}: found by tools/bots/search_run.py; the win popup is open by frame {end}."
    with open(args.out, "w") as fh:
        fh.write(play.render(s.events, header))
    print(f"{args.scene}: won by frame {f}, HP {r['hero']['hp']}/{r['hero']['maxHp']}, earned {r['coins']['earned']}")


if __name__ == "__main__":
    main()
