#!/usr/bin/env python3
"""Writes Level1's replay the way a first-time player plays it: run right, hop the spikes and the
pit, break the pots of the ambush, ride the ferry over the pond, break the two guards that hold
the gate, take the treasure, hop the last spikes to the finish. Each step only finds the frame
where a person would press; the presses themselves are few and in a human rhythm (a blow every
20 frames, jumps held for a fifth of a second).

    python3 tools/bots/level1_walk.py build/rel/zorvan tests/replays/Level1.txt
"""
import sys

import play
from play import Script

SAVE = {"LastestLevel": 1}
LOOK = 4           # frames between looks at the hero while running
BLOW_EVERY = 20    # frames between attack presses
REACH = 1.6        # units: close enough to a pot to strike it
JUMP_HOLD = 12     # frames a jump is held


class Walk:
    def __init__(self, binary):
        self.binary = binary
        self.s = Script()
        self.f = 0

    def report(self, frames=None):
        return play.run(self.binary, "Level1", self.s.events, frames or self.f + 1, save=SAVE)

    def run_to(self, x, limit=900):
        """Holds right until the hero's x reaches `x`."""
        self.s.hold(self.f, {"right"})
        for _ in range(limit // LOOK):
            r = self.report()
            if r["hero"]["x"] >= x or "WinPopup" in (r.get("popups") or []):
                return r
            self.f += LOOK
        raise SystemExit(f"the hero did not reach x {x} (stuck at {r['hero']['x']:.1f}, frame {self.f})")

    def jump(self, double=False, run=True):
        self.s.hold(self.f, {"right"} if run else set())
        self.s.tap(self.f, "jump", JUMP_HOLD)
        if double:
            self.s.tap(self.f + JUMP_HOLD + 4, "jump", JUMP_HOLD)
        self.f += 2 * JUMP_HOLD + 8 if double else JUMP_HOLD + 4

    def break_pot(self, pot_x, limit=600):
        """Walks up to the pot at `pot_x` and strikes it until it breaks."""
        self.run_to(pot_x - REACH)
        self.s.hold(self.f, set())
        for _ in range(limit // BLOW_EVERY):
            r = self.report(self.f + 1)
            pots = [e for e in r.get("enemies") or [] if abs(e["x"] - pot_x) < 0.5]
            if not pots or pots[0]["hp"] <= 0:
                return
            self.s.tap(self.f, "attack")
            self.f += BLOW_EVERY
        raise SystemExit(f"the pot at {pot_x} did not break")

    def wait(self, frames):
        self.s.hold(self.f, set())
        self.f += frames


def main(binary, out):
    w = Walk(binary)
    w.run_to(25.2)
    w.jump()                    # the first spikes
    w.run_to(32.4)
    w.jump(double=True)         # the spike pit
    w.break_pot(80.0)           # the ambush
    w.break_pot(84.0)
    w.run_to(86.0)
    w.jump(double=True)         # the poison vent
    w.run_to(90.6)
    w.jump(double=True)         # onto the ferry and over the pond
    w.break_pot(114.0)          # the gate's guards
    w.break_pot(118.0)
    w.run_to(134.0)
    w.jump(double=True)         # the last spikes, over the steps
    w.break_pot(144.0)
    r = w.run_to(1e9)
    end = w.f + 60
    w.s.hold(w.f, set())
    r = play.run(binary, "Level1", w.s.events, end, save=SAVE)
    header = ("# Level1: run, break the two guards that hold the gate, take the treasure, cross the spikes to the finish.\n"
              "# Played like a first-time player; frames found by tools/bots/level1_walk.py.")
    with open(out, "w") as fh:
        fh.write(play.render(w.s.events, header))
    print(f"Level1: popups {r['popups']} by frame {end}, HP {r['hero']['hp']}/{r['hero']['maxHp']}, earned {r['coins']['earned']}")


if __name__ == "__main__":
    main(*sys.argv[1:3])
