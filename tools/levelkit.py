"""Small helpers for the level layout scripts (tools/make_level*.py).

Units: tiles of 32 px, one tile is one world unit; the ground line is row 24 (y = 768 px)."""
import json

T = 32
GROUND = 24 * T


class Level:
    def __init__(self):
        self.objects = []
        self.next_id = 1
        self.dx = 0  # tiles: everything placed from now on moves right by this much (room for a new stretch)

    def obj(self, type_, name, x, y, w=0, h=0, props=None, point=False, polygon=None, polyline=None):
        o = {"id": self.next_id, "name": name, "type": type_, "x": x + self.dx * T, "y": y, "width": w, "height": h,
             "rotation": 0, "visible": True}
        if point:
            o["point"] = True
        if polygon:
            o["polygon"] = [{"x": px, "y": py} for px, py in polygon]
        if polyline:
            o["polyline"] = [{"x": px, "y": py} for px, py in polyline]
        if props:
            o["properties"] = props
        self.objects.append(o)
        self.next_id += 1
        return o["id"]

    def ground(self, name, x0, x1, top=GROUND, depth=8 * T):
        return self.obj("Terrain", name, x0 * T, top, (x1 - x0) * T, depth)

    def coins(self, kind, x0, n, y, step=1.2, name=None):
        return [self.obj(kind, f"{name or kind}{i}", (x0 + i * step) * T, y, point=True) for i in range(n)]

    def enemy(self, kind, name, x, props=(), y=GROUND):
        return self.obj(kind, name, x * T, y, point=True, props=list(props) or None)

    def walls(self, width, height=30):
        """Walls at both ends, taller than any jump reaches."""
        self.obj("Terrain", "WallLeft", -T, -10 * T, T, (height + 10) * T)
        self.obj("Terrain", "WallRight", width * T, -10 * T, T, (height + 10) * T)

    def write(self, path, width, theme="forest", height=30):
        level = {
            "compressionlevel": -1, "height": height, "width": width + 1, "infinite": False,
            "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.8.2",
            "version": "1.8", "type": "map", "tileheight": T, "tilewidth": T, "nextlayerid": 2,
            "nextobjectid": self.next_id,
            "properties": [{"name": "pixelsPerUnit", "type": "float", "value": float(T)},
                           {"name": "theme", "type": "string", "value": theme}],
            "tilesets": [],
            "layers": [{"id": 1, "name": "Level", "type": "objectgroup", "draworder": "index", "opacity": 1,
                        "visible": True, "x": 0, "y": 0, "objects": self.objects}],
        }
        with open(path, "w") as f:
            json.dump(level, f, indent=1)
        print(path, len(self.objects), "objects")


def prop(name, value, type_="float"):
    return {"name": name, "type": type_, "value": value}
