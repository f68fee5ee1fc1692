#!/usr/bin/env python3
"""Finds a winning input script for a ruins, fortress or volcano level by trial headless, with the
weight of combat on (hit-stop, push-back).

It plays like desert_run.py (runs right, jumps the traps, pits and blocks of the map, fights by
trying short moves ahead on replays of the run so far) and adds two things:
- lava crossed on ferries: at the ledge it tries boarding a little later each time until one
  boarding lands on the ferry unhurt, then tries stepping off until one reaches the far ledge.
  Hit-stops hold the ferries too, so their timing is found by trial rather than worked out;
- going back when the hero dies: the run returns to a point a few seconds earlier and plays on
  with a different look-ahead, further back each time the same stretch fails.
The game is deterministic, so the final script replays exactly.

    python3 tools/bots/weight_run.py build/rel/zorvan Level18 tests/replays/Level18.txt
"""
import concurrent.futures as cf
import copy
import os
import sys

import play
from play import Script
import desert_run as D
from volcano_run import ferries, RUN

STEP = D.STEP
RUN_STEP = D.RUN_STEP
MAX_FRAMES = 14000
LOOKS = [int(os.environ.get("BOT_LOOK", 42)), 30, 54, 36, 66, 48, 24]
CHECKPOINT = 60      # frames between the points the run can go back to
BACK = 150           # frames to go back after the first death at a place
MAX_RETRIES = int(os.environ.get("BOT_RETRIES", 40))
WORKERS = int(os.environ.get("BOT_WORKERS", 3))


class State:
    def __init__(self):
        self.s = Script()
        self.f = RUN_STEP
        self.last_x, self.last_move = 0.0, 0
        self.shut_at = None
        self.dead = 0
        self.engaged = {}
        self.ignore = {}
        self.jump = 0       # index of the next obstacle to take off at
        self.crossing = 0   # index of the next ferry
        self.look = LOOKS[0]
        self.failed = False
        self.hp = 0         # the hero's HP at the last decision


def main(binary, scene, out, map_file=None):
    save = {"LastestLevel": int(scene[5:])}
    path = map_file or D.map_path(scene)
    jumps = D.obstacles(path)
    crossings = ferries(path)

    def report(script, frames):
        return play.run(binary, scene, script.events, frames, save=save, map_file=map_file)

    st = State()
    st.s.hold(0, {"right"})
    checkpoints = [copy.deepcopy(st)]
    retries, deaths = 0, {}
    pool = cf.ThreadPoolExecutor(max_workers=WORKERS)

    def first(options, frames, ok):
        """The first option (in order) whose run passes `ok`, trying a few at a time."""
        for i in range(0, len(options), WORKERS * 2):
            batch = options[i:i + WORKERS * 2]
            runs = list(pool.map(lambda o: (o, report(o[1], o[2])), [(o[0], o[1], frames(o[0])) for o in batch]))
            for (key, script, _), r in runs:
                if ok(key, r):
                    return key, script, r
        return None

    def cross(st, r, fy):
        """Boards ferry `fy` from the near ledge and steps off at the far one; False if no timing
        worked."""
        f, x, y0 = st.f, r["hero"]["x"], r["hero"]["y"]
        # Lava takes 25 a touch; a little less may be a shot from ahead, which is no reason to
        # wait for the next trip.
        hp = r["hero"]["hp"] - 20
        st.s.hold(f, set())
        run_in = int(max(0.0, fy.near - x) / RUN * 60) + 2
        boards = []
        for k in range(0, 720, 4):
            c = st.s.copy()
            c.hold(f + k, {"right"})
            if fy.top > 0.2:
                c.tap(f + k, "jump", 10)
            c.hold(f + k + run_in, set())
            boards.append((k, c))

        def on_board(k, rr):
            h = rr["hero"]
            return (h["hp"] > hp and not rr.get("isGameOver") and h.get("state") == "OnGround"
                    and h["y"] > y0 - 0.5 and fy.near - fy.half + 0.8 < h["x"] < fy.far + fy.half + 0.2 and h["x"] > x + 0.5)
        got = first(boards, lambda k: f + k + run_in + 30, on_board)
        if not got:
            return False
        k, s1, _ = got
        f1 = f + k + run_in + 30
        # Off just far enough to stand on the far ledge: it may be a pillar before the next lake.
        run_off = int((fy.half * 2 + 1.2) / RUN * 60) + 2
        offs = []
        for j in range(0, 900, 4):
            c = s1.copy()
            c.hold(f1 + j, {"right"})
            if fy.top > 0.2:
                c.tap(f1 + j, "jump", 10)
            c.hold(f1 + j + run_off, set())
            offs.append((j, c))

        def off(j, rr):
            h = rr["hero"]
            return (h["hp"] > hp and not rr.get("isGameOver") and h["x"] > fy.far + fy.half + 0.3
                    and h.get("state") == "OnGround" and h["y"] > y0 - 0.5)
        got = first(offs, lambda j: f1 + j + 45, off)
        if not got:
            return False
        j, s2, _ = got
        st.s = s2
        st.f = f1 + j + 45
        st.last_move = st.f
        print(f"  ferry at x {fy.near:.1f}: boards at {f + k}, steps off at {f1 + j}", file=sys.stderr, flush=True)
        return True

    while st.f < MAX_FRAMES:
        f = st.f
        r = report(st.s, f)
        if "WinPopup" in (r.get("popups") or []):
            break
        if r.get("isGameOver") or (r["hero"]["hp"] or 0) <= 0 or st.failed:
            deaths[f // 300] = deaths.get(f // 300, 0) + 1
            retries += 1
            if retries > MAX_RETRIES:
                raise SystemExit(f"the hero died at frame {f}, out of retries")
            back = BACK * deaths[f // 300]
            keep = [c for c in checkpoints if c.f <= f - back] or checkpoints[:1]
            checkpoints = keep
            st = copy.deepcopy(keep[-1])
            st.failed = False
            st.look = LOOKS[retries % len(LOOKS)]
            print(f"the hero died at frame {f}: back to frame {st.f}, look {st.look}", file=sys.stderr, flush=True)
            continue
        if f - checkpoints[-1].f >= CHECKPOINT:
            checkpoints.append(copy.deepcopy(st))
        x, y = r["hero"]["x"], r["hero"]["y"]
        with open(out + ".partial", "w") as fh:
            fh.write(play.render(st.s.events))
        if abs(x - st.last_x) > 1.0:
            st.last_x, st.last_move = x, f
        while st.jump < len(jumps) and x >= jumps[st.jump][0] + 3:
            st.jump += 1
        if (r["hero"]["hp"] or 0) < st.hp:
            st.ignore.clear()  # whatever was left alone is hurting him: fight it after all
        st.hp = r["hero"]["hp"] or 0
        foes = D.alive(r)
        near = [e for e in foes if abs(e["x"] - x) < D.FIGHT_RANGE and abs(e.get("y", y) - y) < 4
                and st.ignore.get(e["name"], 0) <= f]
        fallen = sum(1 for e in r.get("enemies") or [] if e["hp"] <= 0)
        if fallen > st.dead:
            st.dead, st.shut_at, st.last_move = fallen, None, f
        if st.shut_at is None and f - st.last_move > 90:
            st.shut_at = x
        elif st.shut_at is not None and x > st.shut_at + 2:
            st.shut_at = None
        stuck = st.shut_at is not None
        if near:
            # A pot only stands in the way; whatever fights back comes first.
            foe = min(near, key=lambda e: (e.get("kind") == "Chum", abs(e["x"] - x)))
            met = st.engaged.get(foe["name"])
            if met is None or foe["hp"] < met[1]:
                st.engaged[foe["name"]] = (f, foe["hp"])
            elif f - met[0] > 240:
                st.ignore[foe["name"]] = f + 300
                st.engaged.pop(foe["name"])
            toward = "right" if foe["x"] >= x else "left"
            options = D.candidates(st.s, f, toward)
            look = st.look
            results = list(pool.map(lambda o: (o[0], o[1], report(o[1], f + look)), options))
            name, st.s, _ = max(results, key=lambda t: D.score(r, t[2], 0 if stuck else 1, foe["name"]))
            print(f"frame {f}: x {x:.1f} hp {r['hero']['hp']} {name} vs {foe['name']} {foe['hp']:.0f} {foe.get('state')}",
                  file=sys.stderr, flush=True)
            st.f += STEP
            continue
        if f % 120 < RUN_STEP:
            print(f"frame {f}: x {x:.1f} y {y:.1f} hp {r['hero']['hp']}{' stuck' if stuck else ''}",
                  file=sys.stderr, flush=True)
        if st.crossing < len(crossings) and x >= crossings[st.crossing].near - crossings[st.crossing].half - 2.0 \
                and not stuck and r["hero"].get("state") == "OnGround":
            fy = crossings[st.crossing]
            st.crossing += 1
            if x < fy.far:  # not already over it
                if not cross(st, r, fy):
                    print(f"no way found over the ferry at x {fy.near:.1f}", file=sys.stderr, flush=True)
                    st.failed = True  # as good as a fall: go back and come again otherwise
                    continue
                checkpoints.append(copy.deepcopy(st))
                continue
        if stuck and foes:
            foe = min(foes, key=lambda e: abs(e["x"] - x))
            way = {"right" if foe["x"] >= x else "left"}
            if st.s.held != way:
                st.s.hold(f, way)
            if f - st.last_move > 60 and (f - st.last_move) % 60 < RUN_STEP:
                st.s.tap(f, "jump", 10)
                st.s.tap(f + 14, "jump", 10)
        elif st.jump < len(jumps) and x >= jumps[st.jump][0]:
            _, double = jumps[st.jump]
            st.jump += 1
            st.s.hold(f, {"right"})
            st.s.tap(f, "jump", 10)
            if double:
                st.s.tap(f + 14, "jump", 10)
        elif st.s.held != {"right"}:
            st.s.hold(f, {"right"})
        st.f += RUN_STEP
    else:
        raise SystemExit("no win within the frame budget")
    pool.shutdown()
    f = st.f
    st.s.hold(f, set())
    r = report(st.s, f + 30)
    header = (f"# {scene}: runs right{', rides the ferries' if crossings else ''}, fights by trying short moves "
              f"ahead and goes back when the hero falls; found by tools/bots/weight_run.py.")
    with open(out, "w") as fh:
        fh.write(play.render(st.s.events, header))
    print(f"{scene}: won by frame {f}, HP {r['hero']['hp']}/{r['hero']['maxHp']}, earned {r['coins']['earned']}")


if __name__ == "__main__":
    main(*sys.argv[1:5])
