#include "world/LevelMap.hpp"

#include <cmath>

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/MovingPlatformMotor2D.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "world/EntityRegistry.hpp"
#include "world/Layers.hpp"
#include "world/LevelAreas.hpp"
#include "world/MovingPlatformPath.hpp"
#include "world/TiledEntity.hpp"

namespace {
struct Shape {
    bool box = false;
    Vec2 center, size;
    float rotation = 0;
    Vec2 origin;                 // polygon: transform position
    std::vector<Vec2> points;    // polygon: relative to origin
};

bool ReadShape(const TiledMap& map, const TiledObject& o, bool allowPolygon, Shape& s, std::string& error) {
    if (o.ellipse) {
        error = map.ObjectError(o, "", "ellipses are not supported; use a rectangle or a polygon");
        return false;
    }
    if (!o.polyline.empty()) {
        error = map.ObjectError(o, "polyline", "a polyline has no inside; use a rectangle or a polygon");
        return false;
    }
    if (o.point) {
        error = map.ObjectError(o, "", "a point has no size; use a rectangle");
        return false;
    }
    if (!o.polygon.empty()) {
        if (!allowPolygon) {
            error = map.ObjectError(o, "polygon", "must be a rectangle");
            return false;
        }
        if (o.polygon.size() < 3) {
            error = map.ObjectError(o, "polygon", "needs at least 3 points");
            return false;
        }
        s.box = false;
        s.origin = map.ToWorld({o.x, o.y});
        for (Vec2 p : map.WorldOutline(o)) s.points.push_back(p - s.origin);
        std::vector<std::vector<Vec2>> pieces;
        if (!PolygonCollider2D::Decompose(s.points, pieces)) {
            error = map.ObjectError(o, "polygon", "is not a simple outline (it crosses itself or has no area)");
            return false;
        }
        return true;
    }
    if (!(o.width > 0) || !(o.height > 0)) {
        error = map.ObjectError(o, "width", "a rectangle needs a width and a height above 0");
        return false;
    }
    s.box = true;
    s.size = map.WorldSize(o);
    s.rotation = -o.rotation;
    const std::vector<Vec2> outline = map.WorldOutline(o);
    s.center = (outline[0] + outline[2]) * 0.5f;
    return true;
}

Collider2D* AddShape(GameObject* go, const Shape& s) {
    if (s.box) {
        go->transform()->SetPosition(Vec3{s.center.x, s.center.y, 0});
        go->transform()->SetRotation(s.rotation);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(s.size);
        return box;
    }
    go->transform()->SetPosition(Vec3{s.origin.x, s.origin.y, 0});
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->SetPoints(s.points);
    return poly;
}

// Looks of the level pieces (until the levels get their art): lit forest ground, wooden planks,
// metal platforms, rope ladders.
enum class Look { Ground, Plank, Metal, Ladder };

// Ground is earth under a band of grass with a lit rim on every edge that faces the sky.
constexpr float kGrassDepth = 0.38f;   // units
constexpr float kRimDepth = 0.07f;     // units
constexpr float kSkyFacing = 0.45f;    // least upward share of an edge's normal that grows grass
constexpr int kGroundOrder = -3;
constexpr Color kGrassTop = Color::FromHex(0x7CC24AFF);
constexpr Color kGrassBottom = Color::FromHex(0x3F7A32FF);
constexpr Color kRim = Color::FromHex(0xD8F59AFF);

void Band(GameObject* go, Vec2 a, Vec2 b, float depth, Color top, Color bottom, int order) {
    auto* band = go->AddComponent<ShapeRenderer>();
    band->SetPoints({a, b, {b.x, b.y - depth}, {a.x, a.y - depth}});
    band->SetVerticalGradient(top, bottom);
    band->SetSortingOrder(order);
}

void PaintGrass(GameObject* go, const std::vector<Vec2>& pts) {
    float area2 = 0;  // twice the signed area: its sign tells the winding
    for (size_t i = 0; i < pts.size(); ++i) area2 += Vec2::Cross(pts[i], pts[(i + 1) % pts.size()]);
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        const Vec2 d = (b - a).Normalized();
        const Vec2 outward = area2 > 0 ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x};
        if (outward.y < kSkyFacing) continue;
        const Vec2 left = a.x < b.x ? a : b, right = a.x < b.x ? b : a;
        Band(go, left, right, kGrassDepth, kGrassTop, kGrassBottom, kGroundOrder + 1);
        Band(go, left, right, kRimDepth, kRim, kRim, kGroundOrder + 2);
    }
}
void Paint(GameObject* go, const Shape& s, Look look) {
    std::vector<Vec2> pts;
    if (s.box) {
        const Vec2 h = s.size * 0.5f;
        pts = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    } else {
        pts = s.points;
    }
    auto* r = go->AddComponent<ShapeRenderer>();
    r->SetPoints(pts);
    r->outlineWidth = 0.06f;
    switch (look) {
    case Look::Ground:
        r->SetVerticalGradient(Color::FromHex(0x7A5138FF), Color::FromHex(0x2E1E1AFF));
        r->outlineColor = Color::FromHex(0x24180FFF);
        r->SetSortingOrder(kGroundOrder);
        PaintGrass(go, pts);
        break;
    case Look::Plank:
        r->SetVerticalGradient(Color::FromHex(0xC9955BFF), Color::FromHex(0x8A5A32FF));
        r->outlineColor = Color::FromHex(0x3B2414FF);
        break;
    case Look::Metal:
        r->SetVerticalGradient(Color::FromHex(0xB8C4CCFF), Color::FromHex(0x5E6A73FF));
        r->outlineColor = Color::FromHex(0x1E2428FF);
        break;
    case Look::Ladder:
        r->fill = false;
        r->outlineWidth = 0.1f;
        r->outlineColor = Color::FromHex(0x8A5A32FF);
        break;
    }
}

std::string NameOf(const TiledObject& o, const char* fallback) {
    return o.name.empty() ? std::string(fallback) + std::to_string(o.id) : o.name;
}
}  // namespace

bool LevelMap::Build(const TiledMap& map, Result& out, std::string& error, bool create) {
    out = Result{};
    Layers::Register();
    const TiledObject* spawn = nullptr;
    // Every object reference in the map must resolve.
    for (const TiledObject& o : map.objects)
        for (const TiledProperty& p : o.properties)
            if (p.type == "object") {
                const TiledObject* target = nullptr;
                if (!map.GetObjectRef(o, p.name, target, error)) return false;
            }

    for (const TiledObject& o : map.objects) {
        const std::string& type = o.type;
        if (type.empty()) continue;
        if (type == "SpawnPoint") {
            if (!spawn || (o.name == "Player" && spawn->name != "Player")) spawn = &o;
            continue;
        }
        if (type == "Terrain" || type == "OneWayPlatform") {
            Shape s;
            if (!ReadShape(map, o, true, s, error)) return false;
            float arc = 180;
            if (type == "OneWayPlatform") {
                if (!map.GetFloat(o, "surfaceArc", arc, error)) return false;
                if (!(arc > 0 && arc <= 360)) {
                    error = map.ObjectError(o, "surfaceArc", "must be between 0 and 360 degrees");
                    return false;
                }
            }
            if (!create) continue;
            GameObject* go = GameObject::Create(NameOf(o, type.c_str()));
            go->SetTag(Constants::TerrainsTag);
            go->SetLayer(Layers::Terrain);
            Collider2D* col = AddShape(go, s);
            Paint(go, s, type == "OneWayPlatform" ? Look::Plank : Look::Ground);
            if (type == "OneWayPlatform") {
                auto* eff = go->AddComponent<PlatformEffector2D>();
                eff->surfaceArc = arc;
                col->SetUsedByEffector(true);
                ++out.oneWays;
            } else {
                ++out.solids;
            }
            out.objects[o.id] = go;
            continue;
        }
        if (type == "MovingPlatform") {
            Shape s;
            if (!ReadShape(map, o, false, s, error)) return false;
            const TiledObject* pathObj = nullptr;
            if (!map.GetObjectRef(o, "path", pathObj, error, true)) return false;
            const std::vector<Vec2> path = map.WorldPoints(*pathObj);
            if (path.size() < 2) {
                error = map.ObjectError(o, "path", "must refer to a polyline or polygon with at least 2 points (object " +
                                                       std::to_string(pathObj->id) + " has " +
                                                       std::to_string(path.size()) + ")");
                return false;
            }
            float speed = 0, wait = 0;
            bool loop = false, oneWay = false;
            if (!map.GetFloat(o, "speed", speed, error, true) || !map.GetFloat(o, "waitTime", wait, error) ||
                !map.GetBool(o, "loop", loop, error) || !map.GetBool(o, "oneWay", oneWay, error))
                return false;
            if (!(speed > 0) || !std::isfinite(speed)) {
                error = map.ObjectError(o, "speed", "must be above 0 (units per second)");
                return false;
            }
            if (!(wait >= 0)) {
                error = map.ObjectError(o, "waitTime", "must not be negative");
                return false;
            }
            if (!create) continue;
            GameObject* go = GameObject::Create(NameOf(o, "MovingPlatform"));
            go->SetTag(Constants::TerrainsTag);
            go->SetLayer(Layers::MovingPlatform);
            auto* path2 = go->AddComponent<MovingPlatformPath>();
            for (Vec2 p : path) path2->points.push_back(s.center + (p - path[0]));
            path2->speed = speed;
            path2->loop = loop || pathObj->polyline.empty();  // a closed polygon goes round
            path2->waitTime = wait;
            go->AddComponent<MovingPlatformMotor2D>();
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->SetBodyType(RigidbodyType2D::Kinematic);
            Collider2D* col = AddShape(go, s);
            Paint(go, s, Look::Metal);
            if (oneWay) {
                go->AddComponent<PlatformEffector2D>();
                col->SetUsedByEffector(true);
            }
            ++out.movingPlatforms;
            out.objects[o.id] = go;
            continue;
        }
        if (type == "Ladder" || type == "FreedomArea" || type == "RestrictedArea") {
            Shape s;
            if (!ReadShape(map, o, false, s, error)) return false;
            float top = 0.5f, bottom = 0.5f;
            bool disableTop = false;
            if (type == "Ladder") {
                if (!map.GetFloat(o, "topHeight", top, error) || !map.GetFloat(o, "bottomHeight", bottom, error)) return false;
                if (!(top >= 0) || !(bottom >= 0) || top + bottom > s.size.y) {
                    error = map.ObjectError(o, top >= 0 && bottom >= 0 ? "topHeight" : (top < 0 ? "topHeight" : "bottomHeight"),
                                            "the top and bottom zones must be 0 or more and fit in the ladder's height");
                    return false;
                }
            }
            if (type == "RestrictedArea" && !map.GetBool(o, "disableTop", disableTop, error)) return false;
            if (!create) continue;
            GameObject* go = GameObject::Create(NameOf(o, type.c_str()));
            go->SetLayer(Layers::Areas);
            Collider2D* col = AddShape(go, s);
            col->SetTrigger(true);
            if (type == "Ladder") {
                Paint(go, s, Look::Ladder);
                auto* l = go->AddComponent<Ladder>();
                l->topHeight = top;
                l->bottomHeight = bottom;
            } else if (type == "FreedomArea") {
                go->AddComponent<FreedomArea>();
            } else {
                go->AddComponent<RestrictedArea>()->disableTop = disableTop;
            }
            ++out.areas;
            out.objects[o.id] = go;
            continue;
        }
        // Anything else is an entity for the game's own builders.
        if (!EntityRegistry::Check(map, o, error, false)) return false;
        if (!create) continue;
        GameObject* go = GameObject::Create(NameOf(o, type.c_str()));
        const Vec2 c = map.WorldCenter(o);
        go->transform()->SetPosition(Vec3{c.x, c.y, 0});
        auto* e = go->AddComponent<TiledEntity>();
        e->data = o;
        ++out.entities;
        out.objects[o.id] = go;
    }
    if (!spawn) {
        error = (map.path.empty() ? std::string("map") : map.path) +
                ": the map has no spawn point (add a point object of type 'SpawnPoint')";
        return false;
    }
    if (spawn->point || (spawn->width == 0 && spawn->height == 0)) {
        out.spawn = map.ToWorld({spawn->x, spawn->y});
    } else {
        const std::vector<Vec2> outline = map.WorldOutline(*spawn);
        out.spawn = {(outline[0].x + outline[2].x) * 0.5f, std::min(outline[0].y, outline[2].y)};
    }
    out.hasSpawn = true;
    if (create) {
        // Object references of entities point at what was built.
        for (auto& [id, ref] : out.objects) {
            GameObject* go = ref.Get();
            TiledEntity* e = go ? go->GetComponent<TiledEntity>() : nullptr;
            if (!e) continue;
            for (const TiledProperty& p : e->data.properties) {
                if (p.type != "object") continue;
                auto it = out.objects.find(int(p.number));
                e->references[p.name] = it == out.objects.end() ? Ref<GameObject>() : it->second;
            }
        }
    }
    return true;
}
