#!/usr/bin/env python3
"""Finds a winning input script for a story level by trial headless, one short move at a time.

The hero has the starting skin and no upgrades; the save only says the level is open. At every
decision the bot plays a handful of short moves (run, jump, double jump, wait, strike either way,
step back) on replays of the whole run so far, looks a little further ahead with the hero idle,
and keeps the move that gains the most ground and damage for the least harm. Moving platforms,
barriers and waves need no special rules: waiting and striking are moves like any other. The game
is deterministic, so the final script replays exactly.

    python3 tools/bots/greedy_run.py build/test/zorvan Level7 tests/replays/Level7.txt [--boss Necro]
"""
import argparse
import concurrent.futures as cf

import play
from play import Script

STEP = 24        # frames per decision
AHEAD = 36       # frames played idle after a move, to see where it leads
MAX_FRAMES = 12000


def moves(s, f, boss):
    """The short moves the hero can make from frame f, as copies of the script."""
    out = []

    def add(name, build):
        c = s.copy()
        build(c)
        out.append((name, c))

    add("wait", lambda c: c.hold(f, set()))
    for d in ("right", "left"):
        add(f"run {d}", lambda c, d=d: c.hold(f, {d}))
        add(f"jump {d}", lambda c, d=d: (c.hold(f, {d}), c.tap(f, "jump", 12)))
        add(f"double jump {d}", lambda c, d=d: (c.hold(f, {d}), c.tap(f, "jump", 10), c.tap(f + 14, "jump", 10)))

        def strike(c, d=d):
            c.hold(f, {d})
            c.hold(f + 1, set())
            for k in range(0, STEP, 6):
                c.tap(f + 2 + k, "attack")
        add(f"strike {d}", strike)
    add("hop right", lambda c: (c.hold(f, {"right"}), c.tap(f, "jump", 4), c.hold(f + 10, set())))
    add("step right", lambda c: (c.hold(f, {"right"}), c.hold(f + 8, set())))
    add("climb", lambda c: (c.hold(f, set()), c.tap(f, "jump", STEP - 1)))
    add("climb right", lambda c: (c.hold(f, {"right"}), c.tap(f, "jump", STEP - 1)))
    for d in ("right", "left"):
        add(f"skill {d}", lambda c, d=d: (c.hold(f, {d}), c.hold(f + 1, set()), c.tap(f + 2, "skill")))
        add(f"fire {d}", lambda c, d=d: (c.hold(f, {d}), c.hold(f + 1, set()), c.tap(f + 2, "fire")))
    return out


def foes_hp(r):
    return sum(max(0.0, e["hp"]) for e in r.get("enemies") or [])


def target(r, hunt=False):
    """The nearest awake foe within reach of a few steps, on about the hero's level; when hunting
    (the way on is shut), the nearest living foe anywhere."""
    h = r["hero"]
    near = [e for e in r.get("enemies") or [] if e.get("activity") == "active" and e["hp"] > 0
            and abs(e["x"] - h["x"]) < 9 and abs(e["y"] - h["y"]) < 3.5]
    if not near and hunt:
        near = [e for e in r.get("enemies") or [] if e.get("activity") != "hidden" and e["hp"] > 0
                and abs(e["y"] - h["y"]) < 3.5]
    return min(near, key=lambda e: abs(e["x"] - h["x"])) if near else None


def wounds(r):
    """Damage dealt so far: an enemy's HP may be raised to the level's strength when it wakes."""
    return sum(e["maxHp"] - max(0.0, e["hp"]) for e in r.get("enemies") or [])


def score(before, after, ground_y, boss, hunt=False):
    if "WinPopup" in (after.get("popups") or []):
        return 1e9
    h0, h1 = before["hero"], after["hero"]
    dead = after.get("isGameOver") or (h1["hp"] or 0) <= 0 or "SaveMePopup" in (after.get("popups") or [])
    if dead:
        return -1e6
    dealt = wounds(after) - wounds(before)
    taken = (h0["hp"] or 0) - (h1["hp"] or 0)
    fallen = 1 if h1["y"] < ground_y - 4 else 0
    gain = 0 if boss else h1["x"] - h0["x"]
    if boss:  # keep near the boss, or the fight never ends
        bosses = [e for e in before.get("enemies") or [] if e["maxHp"] >= 200 and e["hp"] > 0]
        if bosses:
            b0 = bosses[0]
            b1 = {e["name"]: e for e in after.get("enemies") or []}.get(b0["name"], b0)
            gain = 0.5 * (max(abs(b0["x"] - h0["x"]), 2) - max(abs(b1["x"] - h1["x"]), 2))
    foe = target(before, hunt)
    if foe and not boss:  # a foe close by comes first: close in on it instead of running on
        later = {e["name"]: e for e in after.get("enemies") or []}.get(foe["name"], foe)
        gain = 3 * (max(abs(foe["x"] - h0["x"]), 1.2) - max(abs(later["x"] - h1["x"]), 1.2))  # no standoffs
    settled = h1.get("state") == "FreedomState"  # climbing a ladder
    rise = max(0.0, h1["y"] - h0["y"]) if settled and not boss else 0.0
    coins = after["coins"]["earned"] - before["coins"]["earned"]
    care = 2.0 if boss else 1.0  # a boss hits hard: the fight is long, the hero's HP is not
    return 1.0 * gain + 0.4 * rise + 1.5 * dealt - care * taken - 500 * fallen + 0.05 * coins


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("scene")
    ap.add_argument("out")
    ap.add_argument("--boss", action="store_true", help="a boss level: damage counts, ground does not")
    ap.add_argument("--boss-x", type=float, default=None, help="from this hero x on, fight like in a boss arena")
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--resume", help="a script saved on the way (OUT.partial): go on from its last frame")
    args = ap.parse_args()
    save = {"LastestLevel": int(args.scene[5:])}

    def report(script, frames):
        for attempt in range(3):
            try:
                return play.run(args.binary, args.scene, script.events, frames, save=save)
            except (ValueError, OSError):  # the run died (a busy machine): try again, then keep its script
                if attempt == 2:
                    with open(args.out + ".failed", "w") as fh:
                        fh.write(play.render(script.events))
                    raise

    s = Script()
    f = 0
    now = report(s, 1)
    if args.resume:
        with open(args.resume) as fh:
            for line in fh:
                if line.startswith("# frame "):
                    f = int(line.split()[2])
                elif line.strip() and line[0].isdigit():
                    frame, what = line.split(None, 1)
                    s.events.append((int(frame), what.strip()))
        s.held = set()
        for _, e in s.events:  # what is still held at the end
            verb, button = e.split()[:2]
            (s.held.add if verb == "press" else s.held.discard)(button)
    ground_y = now["hero"]["y"] - 1.3  # the spawn's ground, a fall far below it is a loss
    lowest = ground_y
    best_x, best_f = -1e9, 0
    with cf.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        while f < MAX_FRAMES:
            now = report(s, f) if f else now
            if "WinPopup" in (now.get("popups") or []):
                break
            boss = args.boss or (args.boss_x is not None and now["hero"]["x"] >= args.boss_x)
            lowest = min(lowest, now["hero"]["y"] - 1.3)
            options = moves(s, f, boss)
            if now["hero"]["x"] > best_x + 0.5:
                best_x, best_f = now["hero"]["x"], f
            hunt = f - best_f > 240  # no headway for a while: a gate waits for a foe left behind
            foe = None if boss or (now["hero"]["hp"] or 0) < 40 and not hunt else target(now, hunt)  # low on HP: run for it
            if foe:  # a foe close by: go at it and strike, no running up walls out of its way
                toward = "right" if foe["x"] >= now["hero"]["x"] else "left"
                close = abs(foe["x"] - now["hero"]["x"]) < 2.2
                away = "left" if toward == "right" else "right"
                keep = {f"strike {toward}", f"skill {toward}", f"fire {toward}", f"run {away}"}
                if not close:
                    keep |= {f"run {toward}", "wait"}
                options = [o for o in options if o[0] in keep]
            results = list(pool.map(lambda o: (o[0], o[1], report(o[1], f + STEP + AHEAD)), options))
            name, best, after = max(results, key=lambda t: score(now, t[2], min(lowest, now["hero"]["y"] - 1.3), boss, hunt))
            if score(now, after, lowest, boss) <= -1e6:
                raise SystemExit(f"no move survives at frame {f}")
            s = best
            f += STEP
            with open(args.out + ".partial", "w") as fh:
                fh.write(play.render(s.events, f"# frame {f}"))
            print(f, name, "x %.1f y %.1f hp %s" % (now["hero"]["x"], now["hero"]["y"], now["hero"]["hp"]),
                  "foes %.0f" % foes_hp(now), flush=True)
        else:
            raise SystemExit("no win within the frame budget")
    s.hold(f, set())
    end = f + 30
    r = report(s, end)
    header = f"# {args.scene}: found by tools/bots/greedy_run.py; the win popup is open by frame {end}."
    with open(args.out, "w") as fh:
        fh.write(play.render(s.events, header))
    print(f"{args.scene}: won by frame {f}, HP {r['hero']['hp']}/{r['hero']['maxHp']}, earned {r['coins']['earned']}")


if __name__ == "__main__":
    main()
