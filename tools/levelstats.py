#!/usr/bin/env python3
"""What a story level holds, read from its Tiled map, so that levels are compared on content
rather than on how one bot run went.

    python3 tools/levelstats.py [--json] [Level2 Level3 ... | path/to/map.tmj ...]

With no level named, every map in assets/levels whose name starts with "Level" (and the
tutorial) is listed in play order. Per level: width (units from the spawn to the finish),
enemies by kind with their hit points as the game gives them at that level (trolls and demon
birds grow 10 % per level number, every enemy's blows hit 10 % harder per level number), the
total of those hit points, traps (spike traps, fireball launchers, poison vents), hazards
(water, lava, spike pits), open pits (gaps in the ground that kill), coins and potions.
"load" is a rough single number for the fight: enemy HP times the level's damage factor plus
a fixed weight per trap, hazard and pit; it is for ordering levels, not a prediction.
Boss levels (6, 10, 16, 21; Level16's boss is its orcs) are marked and left out of the curve
check printed at the end: every other level should carry more load than the one before it."""
import argparse
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = os.path.join(ROOT, "assets", "levels")
PROJECT = os.path.join(LEVELS, "zorvan.tiled-project")

ENEMIES = ("Skeleton", "SkeletonKnight", "Troll", "DemonTree", "DemonBird", "Orc")
BOSSES = ("Taurus", "Necro", "Buddha")
SCALED_HP = ("Troll", "DemonBird")  # these raise their HP with the level number when they wake
TRAPS = ("SpikeTrap", "FireballLauncher", "PoisonVent")
HAZARDS = ("Water", "Lava", "SpikePit")
COINS = ("CoinSilver", "CoinGolden", "Diamond", "RedDiamond")
POTIONS = ("HealthPotion", "EnergyPotion")
BOSS_LEVELS = (6, 10, 16, 21)  # judged by their boss fight, so they stand apart from the curve
LEVEL_FACTOR = 0.1   # per level number, on enemy damage and on scaled HP
TRAP_WEIGHT = 15.0   # load per trap, hazard or open pit, in enemy-HP units
WALL_WIDTH = 1.5     # units: a Terrain this thin and tall is a wall, not ground
T = 32.0             # pixels per unit unless the map says otherwise


def defaults():
    """maxHP defaults per enemy kind, from the exported Tiled project."""
    with open(PROJECT) as f:
        project = json.load(f)
    out = {}
    for t in project.get("propertyTypes", []):
        for m in t.get("members", []):
            if m["name"] == "maxHP":
                out[t["name"]] = float(m["value"])
    return out


def props(o):
    return {p["name"]: p["value"] for p in o.get("properties", [])}


def span(o, ppu):
    """x range of an object in units (polygons by their points)."""
    pts = o.get("polygon") or o.get("polyline")
    if pts:
        xs = [o["x"] + p["x"] for p in pts]
        return min(xs) / ppu, max(xs) / ppu
    return o["x"] / ppu, (o["x"] + o.get("width", 0)) / ppu


def level_number(name):
    m = re.match(r"Level(\d+)$", name)
    return int(m.group(1)) if m else 0


def stats(path, hp_defaults):
    with open(path) as f:
        m = json.load(f)
    name = os.path.splitext(os.path.basename(path))[0]
    mp = {p["name"]: p["value"] for p in m.get("properties", [])}
    ppu = float(mp.get("pixelsPerUnit", T))
    objs = [o for layer in m.get("layers", []) for o in layer.get("objects", [])]
    number = level_number(name)
    factor = 1.0 + LEVEL_FACTOR * number

    kinds, enemy_hp = {}, 0.0
    for o in objs:
        if o["type"] in ENEMIES:
            hp = float(props(o).get("maxHP", hp_defaults.get(o["type"], 0.0)))
            if o["type"] in SCALED_HP:
                hp *= factor
            k = kinds.setdefault(o["type"], {"count": 0, "hp": 0.0})
            k["count"] += 1
            k["hp"] += hp
            enemy_hp += hp

    def count(types):
        return {t: sum(1 for o in objs if o["type"] == t) for t in types if any(o["type"] == t for o in objs)}

    spawn = next((o["x"] / ppu for o in objs if o["type"] == "SpawnPoint"), 0.0)
    finish = next((o["x"] / ppu for o in objs if o["type"] == "LevelEnd"), None)
    if finish is None:  # a boss level: the arena's far side
        finish = next((span(o, ppu)[1] for o in objs if o["type"] == "BossZone"), (m["width"] - 1) * m["tilewidth"] / ppu)

    # Open pits: stretches between spawn and finish that no ground, plank or hazard covers.
    covered = []
    for o in objs:
        if o["type"] in ("Terrain", "OneWayPlatform") or o["type"] in HAZARDS:
            x0, x1 = span(o, ppu)
            if o["type"] == "Terrain" and x1 - x0 < WALL_WIDTH and o.get("height", 0) / ppu > 10:
                continue  # a wall
            if o["type"] == "OneWayPlatform":
                continue  # a plank over a pit is a way across, not a floor
            covered.append((x0, x1))
    covered.sort()
    pits, reach = [], spawn
    for x0, x1 in covered:
        if x0 > reach + 0.05 and reach < finish:
            pits.append(round(min(x0, finish) - reach, 1))
        reach = max(reach, x1)

    traps, hazards = count(TRAPS), count(HAZARDS)
    n_threats = sum(traps.values()) + sum(hazards.values()) + len(pits)
    bosses = [o["type"] for o in objs if o["type"] in BOSSES]
    scripting = count(("Barrier", "Reveal", "MonsterZone", "Wave", "BossZone"))
    return {
        "level": name,
        "theme": mp.get("theme"),
        "width": round(finish - spawn, 1),
        "enemies": sum(k["count"] for k in kinds.values()),
        "kinds": {k: {"count": v["count"], "hp": round(v["hp"])} for k, v in sorted(kinds.items())},
        "enemyHp": round(enemy_hp),
        "damageFactor": round(factor, 2),
        "bosses": bosses,
        "bossLevel": number in BOSS_LEVELS,
        "pots": sum(1 for o in objs if o["type"] == "Chum"),
        "traps": traps,
        "hazards": hazards,
        "pits": pits,
        "coins": count(COINS),
        "potions": count(POTIONS),
        "scripting": scripting,
        "load": round(enemy_hp * factor + TRAP_WEIGHT * n_threats),
    }


def order(name):
    return (0, 0) if name == "Tutorial" else (1, level_number(name))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("levels", nargs="*", help="level names or .tmj paths")
    ap.add_argument("--json", action="store_true", help="one JSON object per level")
    args = ap.parse_args()
    paths = []
    for a in args.levels:
        paths.append(a if a.endswith(".tmj") else os.path.join(LEVELS, a + ".tmj"))
    if not paths:
        names = [f[:-4] for f in os.listdir(LEVELS) if f.endswith(".tmj") and (f.startswith("Level") or f == "Tutorial.tmj")]
        paths = [os.path.join(LEVELS, n + ".tmj") for n in sorted(names, key=order)]
    hp = defaults()
    rows = []
    for p in paths:
        try:
            rows.append(stats(p, hp))
        except (OSError, ValueError, KeyError) as e:
            sys.exit(f"{p}: {e}")
    if args.json:
        for r in rows:
            print(json.dumps(r))
        return

    def short(d):
        return " ".join(f"{k}{v}" for k, v in d.items()) or "-"

    abbrev = {"Skeleton": "Sk", "SkeletonKnight": "Kn", "Troll": "Tr", "DemonTree": "Tree", "DemonBird": "Bird",
              "Orc": "Orc", "SpikeTrap": "spk", "FireballLauncher": "fire", "PoisonVent": "vent", "Water": "water",
              "Lava": "lava", "SpikePit": "spit", "CoinSilver": "s", "CoinGolden": "g", "Diamond": "d",
              "RedDiamond": "r", "HealthPotion": "hp", "EnergyPotion": "en"}

    def ab(d):
        return short({abbrev.get(k, k) + ":": v for k, v in d.items()}).replace(": ", ":")

    print(f"{'level':9} {'width':>5} {'foes':>4} {'foeHP':>5} {'dmg':>4} {'load':>5} {'pots':>4}  kinds (count/HP)  | traps | hazards | pits | coins | potions")
    for r in rows:
        kinds = " ".join(f"{abbrev[k]}{v['count']}/{v['hp']}" for k, v in r["kinds"].items()) or "-"
        boss = (" +" + "+".join(r["bosses"])) if r["bosses"] else ""
        if r["bossLevel"]:
            boss += " (boss level)"
        print(f"{r['level']:9} {r['width']:5.0f} {r['enemies']:4} {r['enemyHp']:5} x{r['damageFactor']:<3} {r['load']:5} {r['pots']:4}  "
              f"{kinds}{boss} | {ab(r['traps'])} | {ab(r['hazards'])} | {len(r['pits'])}{(' (' + ','.join(f'{w:g}' for w in r['pits']) + ')') if r['pits'] else ''} | {ab(r['coins'])} | {ab(r['potions'])}")

    curve = [r for r in rows if r["level"].startswith("Level") and not r["bossLevel"]]
    dips = [f"{b['level']} {b['load']} <= {a['level']} {a['load']}" for a, b in zip(curve, curve[1:]) if b["load"] <= a["load"]]
    if len(curve) > 1:
        print("curve: " + ("; ".join(dips) if dips else "every story level outside the boss levels carries more load than the one before"))


if __name__ == "__main__":
    main()
