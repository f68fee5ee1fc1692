"""Runs the game headless on an input script and reads its run report (shared by the bots)."""
import json
import os
import subprocess
import tempfile
import zlib


def seed_save(folder, values):
    """A save holding `values` (key -> int), as the game's preference store writes it."""
    os.makedirs(folder, exist_ok=True)
    body = "ZorvanPrefs 1\n" + "".join(f"{k} {v}\n" for k, v in sorted(values.items()))
    body += "end %d %08x\n" % (len(values), zlib.crc32(body.encode()) & 0xFFFFFFFF)
    with open(os.path.join(folder, "prefs.dat"), "w") as f:
        f.write(body)


def run(binary, scene, events, frames, save=None, seed=None, map_file=None):
    """Plays `events` ([(frame, line)]) for `frames` frames; returns the report. With `map_file`
    the map is played as a level instead of the scene."""
    with tempfile.TemporaryDirectory() as d:
        data = os.path.join(d, "data")
        seed_save(data, save or {})
        script = os.path.join(d, "in.txt")
        with open(script, "w") as f:
            f.write(render(events))
        report = os.path.join(d, "r.json")
        level = ["--map", map_file] if map_file else ["--scene", scene]
        cmd = [binary, "--headless", *level, "--data-dir", data, "--input", script, "--frames", str(frames),
               "--report", report]
        if seed is not None:
            cmd += ["--seed", str(seed)]
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        with open(report) as f:
            return json.load(f)


def render(events, header="", combat_weight=True):
    # Version 2 so that the script can say it was found with combat weight (hit-stop, push-back) on.
    lines = ["version 2", f"setting combat-weight {'on' if combat_weight else 'off'}"] + ([header] if header else [])
    for frame, line in sorted(events, key=lambda e: e[0]):
        lines.append(f"{frame} {line}")
    return "\n".join(lines) + "\n"


class Script:
    """The presses and releases of a script being built, by frame, and what is held now."""
    def __init__(self):
        self.events = []
        self.held = set()

    def copy(self):
        s = Script()
        s.events = list(self.events)
        s.held = set(self.held)
        return s

    def hold(self, frame, buttons):
        for b in sorted(self.held - buttons):
            self.events.append((frame, f"release {b}"))
        for b in sorted(buttons - self.held):
            self.events.append((frame, f"press {b}"))
        self.held = set(buttons)

    def tap(self, frame, button, length=2):
        if button in self.held:
            self.events.append((frame, f"release {button}"))
            self.held.discard(button)
        self.events.append((frame, f"press {button}"))
        self.events.append((frame + length, f"release {button}"))
