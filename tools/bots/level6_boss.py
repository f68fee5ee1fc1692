#!/usr/bin/env python3
"""Finds an input script that plays Level6 from its start and beats the Taurus, by trial headless.

The hero has the starting skin and no upgrades; the save only says level 6 is open, so the level
is played at its own difficulty. The approach is played by a few rules (jump the hazards, break the
two guards of the gate); in the arena every decision tries a handful of short moves on replays of
the whole run so far and keeps the one that hurts the boss most for the least damage taken. The
game is deterministic, so the final script replays exactly.

    python3 tools/bots/level6_boss.py build/rel/zorvan tests/data/bosses/level6_win.txt
"""
import concurrent.futures as cf
import sys

import play
from play import Script

SAVE = {"LastestLevel": 6}
STEP = 18        # frames per decision in the arena
LOOK = 48        # frames each candidate is played ahead
MAX_FRAMES = 9000


def report(binary, script, frames):
    return play.run(binary, "Level6", script.events, frames, save=SAVE)


def boss_of(r):
    for e in r.get("enemies") or []:
        if e.get("kind") == "Taurus":
            return e
    return None


def approach(binary):
    """Runs right to the arena, jumping hazards and breaking the gate's guards."""
    s = Script()
    f = 0
    jumps = [-69.5, -65.2, -52.5]
    s.hold(0, {"right"})
    while f < 3000:
        f += 6
        r = report(binary, s, f)
        x = r["hero"]["x"]
        if x > -10.0:
            s.hold(f, set())
            return s, f
        if jumps and x >= jumps[0]:
            jumps.pop(0)
            s.tap(f, "jump", 8)
            s.tap(f + 18, "jump", 8)  # and again in the air
        guards = [e for e in r.get("enemies") or [] if -36 < e["x"] < -29 and e["hp"] > 0 and e["kind"] != "Taurus"]
        if guards and x > -37:
            target = min(guards, key=lambda e: abs(e["x"] - x))
            if target["x"] - x > 1.6:
                s.hold(f, {"right"})
            else:
                s.hold(f, set())
                s.tap(f, "attack")
        elif "right" not in s.held:
            s.hold(f, {"right"})
    raise SystemExit("the approach did not reach the arena")


def candidates(s, f, hero_x, boss_x):
    """Short moves the hero can make now, as copies of the script."""
    out = []
    toward = "right" if boss_x > hero_x else "left"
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

    def skill(c):
        c.hold(f, {toward})
        c.hold(f + 1, set())
        c.tap(f + 2, "skill")
    add("skill", skill)
    return out


def score(before, after):
    b0, b1 = boss_of(before), boss_of(after)
    dealt = (b0["hp"] - b1["hp"]) if b0 and b1 else 0
    taken = before["hero"]["hp"] - after["hero"]["hp"]
    if after["hero"]["hp"] <= 0:
        taken += 1000
    return 3 * dealt - 2 * taken


def fight(binary, s, f):
    with cf.ThreadPoolExecutor(max_workers=6) as pool:
        while f < MAX_FRAMES:
            now = report(binary, s, f)
            b = boss_of(now)
            if "WinPopup" in (now.get("popups") or []):
                return s, f, now
            if b is None:
                raise SystemExit("no boss in the report")
            if b["hp"] <= 0:
                f += 60
                continue
            options = candidates(s, f, now["hero"]["x"], b["x"])
            results = list(pool.map(lambda o: (o[0], o[1], report(binary, o[1], f + LOOK)), options))
            name, best, after = max(results, key=lambda t: score(now, t[2]))
            s = best
            f += STEP
            print(f, name, "hero", now["hero"]["hp"], "boss", b["hp"], b["state"], flush=True)
    raise SystemExit("no win within the frame limit")


def main():
    binary, out = sys.argv[1], sys.argv[2]
    s, f = approach(binary)
    print("arena reached at frame", f, flush=True)
    s, f, won = fight(binary, s, f)
    s.hold(f, set())
    end = f + 60
    header = (f"# Level6 from its start to the Taurus's death, found by tools/bots/level6_boss.py.\n"
              f"# The win popup is open by frame {end}; the hero ends with {won['hero']['hp']} HP.")
    with open(out, "w") as fh:
        fh.write(play.render(s.events, header))
    print("won at frame", f, "hero hp", won["hero"]["hp"])


if __name__ == "__main__":
    main()
