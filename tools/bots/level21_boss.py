#!/usr/bin/env python3
"""Finds an input script that plays Level21 from its start and beats the Buddha, by trial headless.

The hero has the starting skin and no upgrades; the save only says level 21 is open, so the level
is played at its own difficulty. The approach is played by a few rules (jump the spikes and the
pit, pick up the potions); in the arena every decision tries a handful of short moves on replays
of the whole run so far and keeps the one that hurts the Buddha most for the least damage taken.
The Buddha floats above the hero's reach for much of its drift, so the moves include jumps that
strike at the top. The game is deterministic, so the final script replays exactly.

    python3 tools/bots/level21_boss.py build/rel/zorvan tests/replays/Level21.txt
"""
import concurrent.futures as cf
import sys

import play
from play import Script

SAVE = {"LastestLevel": 21}
STEP = 24        # frames per decision in the arena
LOOK = 54        # frames each candidate is played ahead
MAX_FRAMES = 16000


def report(binary, script, frames):
    return play.run(binary, "Level21", script.events, frames, save=SAVE)


def boss_of(r):
    for e in r.get("enemies") or []:
        if e.get("kind") == "Buddha":
            return e
    return None


def approach(binary):
    """Runs right into the arena, jumping the spikes and the burning pit."""
    s = Script()
    f = 0
    jumps = [-46.0, -40.2]
    s.hold(0, {"right"})
    while f < 3000:
        f += 6
        r = report(binary, s, f)
        x = r["hero"]["x"]
        if x > -13.5:
            s.hold(f, set())
            return s, f
        if jumps and x >= jumps[0]:
            jumps.pop(0)
            s.tap(f, "jump", 8)
            s.tap(f + 18, "jump", 8)  # and again in the air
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
        add(f"jump {d}", lambda c, d=d: (c.hold(f, {d}), c.tap(f, "jump", 10), c.tap(f + 16, "jump", 10)))

    def blows(c, facing):
        c.hold(f, {facing})
        c.hold(f + 1, set())
        for k in range(0, STEP, 6):
            c.tap(f + 2 + k, "attack")
    add("strike toward", lambda c: blows(c, toward))
    add("strike away", lambda c: blows(c, away))

    def leap(c, double):
        c.hold(f, {toward})
        c.hold(f + 1, set())
        c.tap(f + 1, "jump", 10)
        if double:
            c.tap(f + 14, "jump", 10)
        for k in range(8, STEP + 14, 6):
            c.tap(f + k, "attack")
    add("leap strike", lambda c: leap(c, False))
    add("high leap strike", lambda c: leap(c, True))

    def throw(c):
        c.hold(f, {toward})
        c.hold(f + 1, set())
        c.tap(f + 1, "jump", 10)
        c.tap(f + 12, "fire")
    add("jump throw", throw)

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
    # Between blows, keep near the Buddha: it only comes low enough to hit for short spells.
    near = abs(after["hero"]["x"] - b1["x"]) if b1 else 0
    return 3 * dealt - 2 * taken - 0.3 * near


def fight(binary, s, f):
    with cf.ThreadPoolExecutor(max_workers=6) as pool:
        while f < MAX_FRAMES:
            now = report(binary, s, f)
            b = boss_of(now)
            if "WinPopup" in (now.get("popups") or []):
                return s, f, now
            if now["hero"]["hp"] <= 0:
                raise SystemExit(f"the hero died at frame {f}")
            if b is None or b["hp"] <= 0:
                s.hold(f, set())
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
    header = (f"# Level21 from its start to the Buddha's death, found by tools/bots/level21_boss.py.\n"
              f"# The win popup is open by frame {end}; the hero ends with {won['hero']['hp']} HP.")
    with open(out, "w") as fh:
        fh.write(play.render(s.events, header))
    print("won at frame", f, "hero hp", won["hero"]["hp"])


if __name__ == "__main__":
    main()
