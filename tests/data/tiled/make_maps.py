#!/usr/bin/env python3
"""Writes the small Tiled maps the map tests read, one feature each (run from anywhere)."""
import base64, gzip, json, os, struct, subprocess, zlib

here = os.path.dirname(os.path.abspath(__file__))
T = 32


def png(name, w, h, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(os.path.join(here, name), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def tiles_pixel(x, y):
    kind, lx = x // T, x % T
    edge = lx in (0, T - 1) or y in (0, T - 1)
    if kind == 0:  # ground: grass over earth
        return (40, 30, 20, 255) if edge else ((96, 170, 70, 255) if y < 8 else (122, 82, 52, 255))
    if kind == 1:  # plank: the top quarter
        return (60, 40, 20, 255) if y in (0, 7) else ((201, 149, 91, 255) if y < 8 else (0, 0, 0, 0))
    if kind == 2:  # half block: the lower half
        return (0, 0, 0, 0) if y < 16 else ((40, 30, 20, 255) if edge or y == 16 else (140, 140, 150, 255))
    return (250, 210, 60, 255) if (lx - 16) ** 2 + (y - 16) ** 2 < 64 else (0, 0, 0, 0)  # a flower


png("tiles.png", 4 * T, T, tiles_pixel)
png("crate.png", T, T, lambda x, y: (60, 40, 20, 255) if x in (0, T - 1) or y in (0, T - 1) or x == y else (180, 120, 60, 255))
png("pillar.png", T, 2 * T, lambda x, y: (40, 40, 50, 255) if x in (0, T - 1) or y in (0, 2 * T - 1) else (150, 150, 170, 255))


def rect(id_, x, y, w, h):
    return {"id": id_, "name": "", "type": "", "x": x, "y": y, "width": w, "height": h, "rotation": 0, "visible": True}


TILESET = {"name": "tiles", "image": "tiles.png", "imagewidth": 4 * T, "imageheight": T, "tilewidth": T,
           "tileheight": T, "tilecount": 4, "columns": 4, "margin": 0, "spacing": 0,
           "tiles": [
               {"id": 0, "objectgroup": {"type": "objectgroup", "name": "", "objects": [rect(1, 0, 0, T, T)]}},
               {"id": 1, "type": "OneWayPlatform",
                "objectgroup": {"type": "objectgroup", "name": "", "objects": [rect(1, 0, 0, T, 8)]}},
               {"id": 2, "objectgroup": {"type": "objectgroup", "name": "", "objects": [rect(1, 0, 16, T, 16)]}},
           ]}

W, H = 20, 12
# Ground along row 10 (y 320..352 px), a plank at row 6, the flower above the ground.
GROUND = [0] * (W * H)
for x in range(W):
    GROUND[10 * W + x] = 1
for x in (12, 13, 14):
    GROUND[6 * W + x] = 2
GROUND[9 * W + 3] = 4


def spawn(x=2 * T, y=9 * T):
    return {"id": 100, "name": "Player", "type": "SpawnPoint", "x": x, "y": y, "width": 0, "height": 0,
            "rotation": 0, "visible": True, "point": True}


def level(layers, tilesets=None, objects=(), **extra):
    m = {"compressionlevel": -1, "width": W, "height": H, "tilewidth": T, "tileheight": T, "infinite": False,
         "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.8.2", "version": "1.8",
         "type": "map", "nextlayerid": 10, "nextobjectid": 200,
         "tilesets": tilesets if tilesets is not None else [dict(TILESET, firstgid=1)],
         "layers": layers + [{"id": 9, "name": "Level", "type": "objectgroup", "visible": True, "opacity": 1,
                              "x": 0, "y": 0, "objects": [spawn()] + list(objects)}]}
    m.update(extra)
    return m


def tile_layer(name, data, **extra):
    l = {"id": 1, "name": name, "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0, "opacity": 1,
         "visible": True, "data": data}
    l.update(extra)
    return l


def write(name, m):
    with open(os.path.join(here, name), "w") as f:
        json.dump(m, f, indent=1)


packed = b"".join(struct.pack("<I", g) for g in GROUND)
write("csv.tmj", level([tile_layer("Ground", GROUND)]))
write("base64.tmj", level([tile_layer("Ground", base64.b64encode(packed).decode(), encoding="base64")]))
write("zlib.tmj", level([tile_layer("Ground", base64.b64encode(zlib.compress(packed)).decode(), encoding="base64",
                                    compression="zlib")]))
write("gzip.tmj", level([tile_layer("Ground", base64.b64encode(gzip.compress(packed, mtime=0)).decode(),
                                    encoding="base64", compression="gzip")]))
try:
    squeezed = subprocess.run(["zstd", "-q", "-c"], input=packed, capture_output=True, check=True).stdout
    write("zstd.tmj", level([tile_layer("Ground", base64.b64encode(squeezed).decode(), encoding="base64",
                                        compression="zstd")]))
except (OSError, subprocess.CalledProcessError):
    pass  # without the zstd tool zstd.tmj stays as committed

# Infinite: two chunks of 16 x 16, the left one at negative x.
def chunk(cx, cy):
    data = [0] * 256
    for x in range(16):
        gx = cx + x
        if 0 <= gx + 16 < 16 + W:
            data[(10 - cy) * 16 + x] = 1 if 0 <= 10 - cy < 16 else 0
    return {"x": cx, "y": cy, "width": 16, "height": 16, "data": data}


inf = level([{"id": 1, "name": "Ground", "type": "tilelayer", "startx": -16, "starty": 0, "width": 32, "height": 16,
              "x": 0, "y": 0, "opacity": 1, "visible": True, "chunks": [chunk(-16, 0), chunk(0, 0)]}], infinite=True)
write("infinite.tmj", inf)

# External tileset, in Tiled's XML.
write("external.tmj", level([tile_layer("Ground", GROUND)], tilesets=[{"firstgid": 1, "source": "tiles.tsx"}]))
with open(os.path.join(here, "tiles.tsx"), "w") as f:
    f.write(f'''<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="tiles" tilewidth="{T}" tileheight="{T}" tilecount="4" columns="4">
 <image source="tiles.png" width="{4 * T}" height="{T}"/>
 <tile id="0">
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="{T}" height="{T}"/>
  </objectgroup>
 </tile>
 <tile id="1" type="OneWayPlatform">
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="{T}" height="8"/>
  </objectgroup>
 </tile>
 <tile id="2">
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="16" width="{T}" height="16"/>
  </objectgroup>
 </tile>
</tileset>
''')

# Image collection: a crate and a pillar (solid), placed as tiles and as tile objects.
COLLECTION = {"firstgid": 1, "name": "props", "tilewidth": T, "tileheight": 2 * T, "tilecount": 2, "columns": 0,
              "margin": 0, "spacing": 0, "tiles": [
                  {"id": 0, "image": "crate.png", "imagewidth": T, "imageheight": T,
                   "objectgroup": {"type": "objectgroup", "name": "", "objects": [rect(1, 0, 0, T, T)]}},
                  {"id": 1, "image": "pillar.png", "imagewidth": T, "imageheight": 2 * T,
                   "objectgroup": {"type": "objectgroup", "name": "", "objects": [rect(1, 0, 0, T, 2 * T)]}}]}
floor = [0] * (W * H)
for x in range(W):
    floor[10 * W + x] = 1
write("collection.tmj", level([tile_layer("Crates", floor)], tilesets=[COLLECTION]))

# Tile objects: a pillar standing on (x, y) = its bottom-left, solid from its tile's shape.
write("tileobject.tmj", level([tile_layer("Ground", GROUND)], tilesets=[dict(TILESET, firstgid=1), dict(COLLECTION, firstgid=5)],
                              objects=[{"id": 1, "name": "Pillar", "type": "", "gid": 6, "x": 8 * T, "y": 10 * T,
                                        "width": T, "height": 2 * T, "rotation": 0, "visible": True}]))

# Templates: a pillar and a coin from .tx files; one instance overrides the template's name.
write("template.tmj", level([tile_layer("Ground", GROUND)], tilesets=[dict(TILESET, firstgid=1)], objects=[
    {"id": 1, "template": "pillar.tx", "x": 8 * T, "y": 10 * T},
    {"id": 2, "template": "pillar.tx", "name": "Second", "x": 10 * T, "y": 10 * T},
]))
with open(os.path.join(here, "pillar.tx"), "w") as f:
    f.write(f'''<?xml version="1.0" encoding="UTF-8"?>
<template>
 <tileset firstgid="1" source="props.tsx"/>
 <object name="Pillar" gid="2" width="{T}" height="{2 * T}">
  <properties>
   <property name="note" value="from the template"/>
  </properties>
 </object>
</template>
''')
with open(os.path.join(here, "props.tsx"), "w") as f:
    f.write(f'''<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="props" tilewidth="{T}" tileheight="{2 * T}" tilecount="2" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <image width="{T}" height="{T}" source="crate.png"/>
  <objectgroup draworder="index" id="2"><object id="1" x="0" y="0" width="{T}" height="{T}"/></objectgroup>
 </tile>
 <tile id="1">
  <image width="{T}" height="{2 * T}" source="pillar.png"/>
  <objectgroup draworder="index" id="2"><object id="1" x="0" y="0" width="{T}" height="{2 * T}"/></objectgroup>
 </tile>
</tileset>
''')

# Groups: offsets add up, parallax multiplies; a hidden group hides what it holds.
write("group.tmj", level([
    {"id": 1, "name": "World", "type": "group", "offsetx": 32, "offsety": -32, "parallaxx": 0.5, "parallaxy": 1,
     "opacity": 1, "visible": True, "x": 0, "y": 0, "layers": [
         tile_layer("Ground", GROUND, offsetx=32, parallaxx=0.5),
         {"id": 3, "name": "Things", "type": "objectgroup", "offsetx": 16, "offsety": 0, "visible": True, "opacity": 1,
          "x": 0, "y": 0, "objects": [{"id": 1, "name": "Marker", "type": "", "x": 64, "y": 64, "width": 0,
                                       "height": 0, "rotation": 0, "visible": True, "point": True}]}]},
    {"id": 4, "name": "Hidden", "type": "group", "visible": False, "opacity": 1, "x": 0, "y": 0,
     "layers": [tile_layer("Buried", GROUND)]}]))

# Hidden: a hidden tile layer and a hidden terrain object are neither drawn nor solid.
write("hidden.tmj", level([tile_layer("Ground", GROUND), tile_layer("Ghost", [1] * (W * H), visible=False)],
                          objects=[{"id": 1, "name": "GhostWall", "type": "Terrain", "x": 6 * T, "y": 6 * T,
                                    "width": T, "height": 4 * T, "rotation": 0, "visible": False}]))

# Flips: half blocks (solid lower half) flipped vertically are solid in their upper half.
flipped = list(GROUND)
for x in (6, 7):
    flipped[9 * W + x] = 3 | 0x40000000
flipped[9 * W + 9] = 3 | 0x20000000  # diagonal: the right half
write("flipped.tmj", level([tile_layer("Ground", flipped)]))

# What stays unsupported: each is one error naming the map and the layer.
write("isometric.tmj", level([tile_layer("Ground", GROUND)], orientation="isometric"))
text_map = level([tile_layer("Ground", GROUND)])
text_map["layers"][-1]["objects"].append({"id": 7, "name": "Sign", "type": "", "x": 0, "y": 0, "width": 64,
                                          "height": 16, "rotation": 0, "visible": True, "text": {"text": "Hello"}})
write("text.tmj", text_map)
write("wang.tmj", level([tile_layer("Ground", GROUND)], tilesets=[dict(TILESET, firstgid=1, wangsets=[
    {"name": "ground", "type": "corner", "tile": -1, "colors": [], "wangtiles": []}])]))
