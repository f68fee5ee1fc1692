/*
 * Turns the visible layers of a map into drawn objects and colliders, one layer at a time with a
 * rising sorting order. Tile layers and untyped tile objects have their tile ids checked, then
 * their collision shapes gathered as world outlines in a list of Solid, which ends as collider
 * objects under the layer's own object. With create false the same walk stops short of making
 * objects, so bad ids and unreadable images are still reported. The first failure ends the walk,
 * with its message in error.
 */
#include "world/LevelTiles.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "engine/tiled/TileLayerRenderer.hpp"
#include "world/Layers.hpp"

namespace {
constexpr const char* kOneWayClass = "OneWayPlatform";
constexpr int kFirstTileOrder = -100;  // behind the painted ground (-3) and everything on it
constexpr int kEllipseSides = 12;

std::string MapName(const TiledMap& map) { return std::filesystem::path(map.path).filename().string(); }

// One solid outline in world units.
struct Solid {
    std::vector<Vec2> points;  // a polygon, or empty for a box
    Vec2 lo, hi;               // the box
    bool oneWay = false;
};

// A tile's picture size: what it is drawn at when it stands in a cell.
bool PictureSize(const TiledTileset& ts, int local, float& w, float& h) {
    int x = 0, y = 0, iw = 0, ih = 0;
    if (!ts.SourceRect(local, x, y, iw, ih)) return false;
    w = float(iw), h = float(ih);
    return true;
}

// Tile pixels (from its picture's top-left) with the cell's flips, as Tiled shows them.
Vec2 Flip(Vec2 p, uint32_t gid, float w, float h) {
    // The diagonal flip swaps the axes and has to come first, since the two mirrors act on its
    // result. On a 16 by 16 tile with diagonal and horizontal flips, (4, 0) becomes (0, 4) and
    // then (16, 4), a quarter turn clockwise. The w and h ratios keep a swapped point inside a
    // picture that is not square: at 32 by 16, (32, 0) becomes (0, 16).
    if (gid & TiledGid::kFlipDiagonal) p = {p.y * w / std::max(h, 1.f), p.x * h / std::max(w, 1.f)};
    if (gid & TiledGid::kFlipHorizontal) p.x = w - p.x;
    if (gid & TiledGid::kFlipVertical) p.y = h - p.y;
    return p;
}

// The collision shapes of the tile at `topLeft` (map pixels) as world outlines.
void TileSolids(const TiledMap& map, const TiledTile& tile, uint32_t gid, Vec2 topLeft, float w, float h,
                std::vector<Solid>& out) {
    const bool oneWay = tile.type == kOneWayClass;
    for (const TiledObject& s : tile.shapes) {
        if (s.point || !s.polyline.empty()) continue;  // no inside
        std::vector<Vec2> local;
        if (!s.polygon.empty()) {
            // Polygon points are relative to the shape's own position, so that is added to bring
            // them into picture pixels.
            for (Vec2 p : s.polygon) local.push_back(Vec2{s.x, s.y} + p);
        } else if (s.ellipse) {
            for (int i = 0; i < kEllipseSides; ++i) {
                // Twelve points at steps of 30 degrees. A 16 by 8 ellipse at (0, 0) starts at (16,
                // 4) and has its fourth point at (8, 8).
                const float a = float(i) * 2 * Mathf::PI / kEllipseSides;
                local.push_back({s.x + s.width * 0.5f * (1 + std::cos(a)), s.y + s.height * 0.5f * (1 + std::sin(a))});
            }
        } else {
            // The negated comparisons drop NaN sizes along with zero and negative ones.
            if (!(s.width > 0) || !(s.height > 0)) continue;
            local = {{s.x, s.y}, {s.x + s.width, s.y}, {s.x + s.width, s.y + s.height}, {s.x, s.y + s.height}};
        }
        // The shape turns about its own x and y, not its middle; with y pointing down, a positive
        // angle is clockwise. This comes before Flip, so a flipped tile mirrors the shape as
        // already turned.
        if (s.rotation != 0) {
            const float r = s.rotation * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
            for (Vec2& p : local) {
                const Vec2 d = p - Vec2{s.x, s.y};
                p = Vec2{s.x, s.y} + Vec2{cs * d.x - sn * d.y, sn * d.x + cs * d.y};
            }
        }
        Solid solid;
        solid.oneWay = oneWay;
        for (Vec2 p : local) solid.points.push_back(map.ToWorld(topLeft + Flip(p, gid, w, h)));
        // Only an unturned rectangle may become a box. Flips can reorder its corners but keep its
        // sides along the axes, so the minimum and maximum of the corners recover it.
        const bool box = s.polygon.empty() && !s.ellipse && s.rotation == 0;
        if (box) {
            solid.lo = solid.hi = solid.points[0];
            for (Vec2 p : solid.points) {
                solid.lo = {std::min(solid.lo.x, p.x), std::min(solid.lo.y, p.y)};
                solid.hi = {std::max(solid.hi.x, p.x), std::max(solid.hi.y, p.y)};
            }
            // Empty points is what marks a Solid as a box for MergeRuns and MakeSolids.
            solid.points.clear();
        }
        out.push_back(std::move(solid));
    }
}

// Boxes of one row that touch end to end and share top and bottom become one: the hero runs
// over a floor of tiles without catching on the seams.
void MergeRuns(std::vector<Solid>& solids) {
    // Each box is compared only with the last one written, so the input has to run left to right
    // within a row, as TileLayer gathers it. Rows are not joined with each other.
    std::vector<Solid> merged;
    for (Solid& s : solids) {
        // A polygon passes through unchanged and ends the run; the next box starts a new one.
        if (!s.points.empty() || merged.empty() || !merged.back().points.empty()) {
            merged.push_back(std::move(s));
            continue;
        }
        Solid& last = merged.back();
        constexpr float kTouch = 1e-4f;  // world units
        // Boxes spanning x 0 to 1 and 1 to 2 at equal heights become one from 0 to 2, while a next
        // box at 3 stays separate. One-way and solid boxes never join, as a merged box can carry
        // only one of the two behaviours.
        if (last.oneWay == s.oneWay && std::fabs(last.hi.x - s.lo.x) < kTouch && std::fabs(last.lo.y - s.lo.y) < kTouch &&
            std::fabs(last.hi.y - s.hi.y) < kTouch) {
            last.hi.x = s.hi.x;
        } else {
            merged.push_back(std::move(s));
        }
    }
    solids = std::move(merged);
}

// Makes one child object per outline and counts it in out by kind. A polygon that cannot be
// decomposed is skipped without being counted, and is not treated as an error.
bool MakeSolids(GameObject* parent, const std::vector<Solid>& solids, LevelMap::Result& out) {
    for (const Solid& s : solids) {
        std::vector<Vec2> rel;
        if (!s.points.empty()) {
            // The first point becomes the object's position further down, so the collider's points
            // are stored relative to it.
            for (Vec2 p : s.points) rel.push_back(p - s.points[0]);
            std::vector<std::vector<Vec2>> pieces;
            if (!PolygonCollider2D::Decompose(rel, pieces)) continue;  // a sliver: nothing to stand on
        }
        GameObject* go = GameObject::Create(s.oneWay ? "TilePlank" : "TileGround");
        go->transform()->SetParent(parent->transform());
        go->SetTag(Constants::TerrainsTag);
        go->SetLayer(Layers::Terrain);
        Collider2D* col = nullptr;
        if (s.points.empty()) {
            const Vec2 c = (s.lo + s.hi) * 0.5f;
            go->transform()->SetPosition(Vec3{c.x, c.y, 0});
            auto* box = go->AddComponent<BoxCollider2D>();
            box->SetSize(s.hi - s.lo);
            col = box;
        } else {
            go->transform()->SetPosition(Vec3{s.points[0].x, s.points[0].y, 0});
            auto* poly = go->AddComponent<PolygonCollider2D>();
            poly->SetPoints(rel);
            col = poly;
        }
        if (s.oneWay) {
            go->AddComponent<PlatformEffector2D>();
            col->SetUsedByEffector(true);
            ++out.oneWays;
        } else {
            ++out.solids;
        }
    }
    return true;
}

// Callers use the tileset and picture size of the same gid without testing them again, so this
// check has to pass first.
bool CheckGid(const TiledMap& map, uint32_t gid, const std::string& where, std::string& error) {
    int local = 0;
    const TiledTileset* ts = map.TilesetOf(gid, local);
    float w = 0, h = 0;
    if (!ts || !PictureSize(*ts, local, w, h)) {
        error = where + ": tile " + std::to_string(TiledGid::Id(gid)) + " is in no tileset with a picture of it";
        return false;
    }
    return true;
}

bool TileLayer(const TiledMap& map, const TiledLayer& layer, int order, LevelMap::Result& out, std::string& error,
               bool create) {
    const std::string where = MapName(map) + ": layer '" + layer.name + "'";
    std::vector<Solid> solids;
    for (const TiledChunk& c : layer.chunks)
        for (int row = 0; row < c.height; ++row)
            for (int col = 0; col < c.width; ++col) {
                // Cells are stored row by row: in a chunk 16 wide, row 2, column 3 is index 35. An
                // id of 0, once the flip bits are left aside, is an empty cell.
                const uint32_t gid = c.gids[size_t(row) * size_t(c.width) + size_t(col)];
                if (TiledGid::Id(gid) == 0) continue;
                if (!CheckGid(map, gid, where, error)) return false;
                int local = 0;
                const TiledTileset* ts = map.TilesetOf(gid, local);
                const TiledTile* tile = ts->Find(local);
                if (!tile || tile->shapes.empty()) continue;
                float w = 0, h = 0;
                PictureSize(*ts, local, w, h);
                // The bottom-left corner of the cell, where the picture stands; a picture taller
                // than the cell reaches upwards. With 16 pixel cells and no offsets, column 2, row
                // 3 gives (32, 64), and a picture 32 high has its top-left at (32, 32).
                const Vec2 foot{float(c.x + col) * float(map.tileWidth) + layer.offsetX + float(ts->offsetX),
                                float(c.y + row + 1) * float(map.tileHeight) + layer.offsetY + float(ts->offsetY)};
                TileSolids(map, *tile, gid, foot - Vec2{0, h}, w, h, solids);
            }
    // A check ends here, with the gathered outlines discarded.
    if (!create) return true;
    MergeRuns(solids);
    GameObject* go = GameObject::Create("Tiles " + layer.name);
    auto* tiles = go->AddComponent<TileLayerRenderer>();
    tiles->SetSortingOrder(order);
    if (!tiles->AddLayer(map, layer, error)) return false;
    return MakeSolids(go, solids, out);
}

bool ImageLayer(const TiledMap& map, const TiledLayer& layer, int order, std::string& error, bool create) {
    if (layer.image.empty()) return true;
    // The file is read in both modes: a check needs to know it loads, and a build needs its pixel
    // size. The surface itself is released at once, after its size has been copied.
    SDL_Surface* s = IMG_Load(layer.image.c_str());
    if (!s) {
        error = MapName(map) + ": layer '" + layer.name + "': cannot read its image '" + layer.image + "'";
        return false;
    }
    const int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!create) return true;
    GameObject* go = GameObject::Create("Image " + layer.name);
    auto* r = go->AddComponent<TileLayerRenderer>();
    r->SetSortingOrder(order);
    r->AddImage(map, layer, w, h);
    return true;
}

// Untyped tile objects are pictures (solid where their tile has shapes); typed ones belong to
// their kind.
bool TileObjects(const TiledMap& map, const TiledLayer& layer, int order, LevelMap::Result& out, std::string& error,
                 bool create) {
    TileLayerRenderer* tiles = nullptr;
    GameObject* holder = nullptr;
    std::vector<Solid> solids;
    for (const TiledObject& o : map.objects) {
        if (o.layer != layer.name || !o.gid || !o.visible || !o.type.empty()) continue;
        const std::string where = MapName(map) + ": layer '" + layer.name + "', object " + std::to_string(o.id);
        if (!CheckGid(map, o.gid, where, error)) return false;
        int local = 0;
        const TiledTileset* ts = map.TilesetOf(o.gid, local);
        // A turned object is still drawn but gets no collider, because the shapes are only scaled
        // here, not rotated with the object.
        if (const TiledTile* tile = ts->Find(local); tile && !tile->shapes.empty() && o.rotation == 0) {
            float w = 0, h = 0;
            PictureSize(*ts, local, w, h);
            // An object may be stretched: one 32 wide with a picture 16 wide gives a factor of 2.
            // A size of zero keeps the picture's own size.
            const float sx = o.width > 0 ? o.width / w : 1, sy = o.height > 0 ? o.height / h : 1;
            // Scaling works on a copy, since the tileset's tile is shared by its other uses.
            TiledTile scaled = *tile;
            for (TiledObject& s : scaled.shapes) {
                s.x *= sx, s.y *= sy, s.width *= sx, s.height *= sy;
                for (Vec2& p : s.polygon) p = {p.x * sx, p.y * sy};
            }
            // A tile object's position is its bottom-left corner, so the drawn height is
            // subtracted to reach the top: y 100 with a 16 high picture at factor 2 gives 68.
            TileSolids(map, scaled, o.gid, Vec2{o.x, o.y - h * sy}, w * sx, h * sy, solids);
        }
        if (!create) continue;
        // The holder is made at the first drawn object, so a layer without any leaves no empty
        // object behind.
        if (!tiles) {
            holder = GameObject::Create("TileObjects " + layer.name);
            tiles = holder->AddComponent<TileLayerRenderer>();
            tiles->SetSortingOrder(order);
            tiles->parallaxX = layer.parallaxX, tiles->parallaxY = layer.parallaxY;
            tiles->opacity = layer.opacity;
        }
        if (!tiles->AddTileObject(map, o, error)) return false;
    }
    return !create || !holder || MakeSolids(holder, solids, out);
}
}  // namespace

bool LevelTiles::Build(const TiledMap& map, LevelMap::Result& out, std::string& error, bool create) {
    int order = kFirstTileOrder;
    for (const TiledLayer& layer : map.layers) {
        if (!layer.visible) continue;
        bool ok = true;
        // Only a handled, visible layer uses up an order: the first gets -100, the next -99. That
        // leaves room for 97 layers, down to -4, before one would reach the painted ground at -3.
        if (layer.type == "tilelayer") ok = TileLayer(map, layer, order++, out, error, create);
        else if (layer.type == "imagelayer") ok = ImageLayer(map, layer, order++, error, create);
        else if (layer.type == "objectgroup") ok = TileObjects(map, layer, order++, out, error, create);
        if (!ok) return false;
    }
    return true;
}
