#include "world/LevelShape.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "world/LevelTheme.hpp"

bool LevelShape::Read(const TiledMap& map, const TiledObject& o, bool allowPolygon, LevelShape& s, std::string& error) {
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

Collider2D* LevelShape::AddTo(GameObject* go) const {
    const LevelShape& s = *this;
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

namespace {
constexpr float kSkyFacing = 0.45f;    // least upward share of an edge's normal that grows the cap
constexpr int kGroundOrder = -3;
constexpr float kOutlineWidth = 0.06f;  // units

void Band(GameObject* go, Vec2 a, Vec2 b, float depth, Color top, Color bottom, int order) {
    auto* band = go->AddComponent<ShapeRenderer>();
    band->SetPoints({a, b, {b.x, b.y - depth}, {a.x, a.y - depth}});
    band->SetVerticalGradient(top, bottom);
    band->SetSortingOrder(order);
}

// Every edge that faces the sky wears the world's cap (grass, snow, sand) with a lit rim.
void PaintCap(GameObject* go, const std::vector<Vec2>& pts, const LevelTheme& t) {
    float area2 = 0;  // twice the signed area: its sign tells the winding
    for (size_t i = 0; i < pts.size(); ++i) area2 += Vec2::Cross(pts[i], pts[(i + 1) % pts.size()]);
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        const Vec2 d = (b - a).Normalized();
        const Vec2 outward = area2 > 0 ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x};
        if (outward.y < kSkyFacing) continue;
        const Vec2 left = a.x < b.x ? a : b, right = a.x < b.x ? b : a;
        Band(go, left, right, t.capDepth, t.capTop, t.capBottom, kGroundOrder + 1);
        Band(go, left, right, t.rimDepth, t.capRim, t.capRim, kGroundOrder + 2);
    }
}

void Fill(ShapeRenderer* r, const LevelTheme::Surface& s) {
    r->SetVerticalGradient(s.top, s.bottom);
    r->outlineColor = s.outline;
}
}  // namespace

void LevelShape::Paint(GameObject* go, Look look, const LevelTheme& theme) const {
    const LevelShape& s = *this;
    std::vector<Vec2> pts;
    if (s.box) {
        const Vec2 h = s.size * 0.5f;
        pts = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    } else {
        pts = s.points;
    }
    if (look == Look::Ground) {
        // Ground pieces meet edge to edge. Each one's outline is drawn below every piece's
        // fill, twice as wide: its outer half shows as before, and where two pieces meet
        // their fills cover it, so the ground reads as one body with no seam line.
        auto* outline = go->AddComponent<ShapeRenderer>();
        outline->SetPoints(pts);
        outline->fill = false;
        outline->outlineWidth = 2.f * kOutlineWidth;
        outline->outlineColor = theme.ground.outline;
        outline->SetSortingOrder(kGroundOrder - 1);
    }
    auto* r = go->AddComponent<ShapeRenderer>();
    r->SetPoints(pts);
    r->outlineWidth = look == Look::Ground ? 0.f : kOutlineWidth;
    switch (look) {
    case Look::Ground:
        Fill(r, theme.ground);
        r->SetSortingOrder(kGroundOrder);
        PaintCap(go, pts, theme);
        if (theme.groundDetail) theme.groundDetail(go, pts);
        break;
    case Look::Plank:
        Fill(r, theme.plank);
        break;
    case Look::Metal:
        Fill(r, theme.metal);
        break;
    case Look::Ladder:
        r->fill = false;
        r->outlineWidth = 0.1f;
        r->outlineColor = theme.ladder;
        break;
    }
}
