#include "world/LevelShape.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// A 0..1 value fixed by a place and a salt: the looks never draw from the game's random source.
float Hash01(float x, float y, int salt) {
    uint32_t h = uint32_t(int32_t(std::lround(x * 64.f))) * 0x9E3779B1u;
    h ^= uint32_t(int32_t(std::lround(y * 64.f))) * 0x85EBCA77u;
    h ^= uint32_t(salt) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return float(h >> 8) / float(1u << 24);
}

// `c` lighter (k > 1) or darker (k < 1), alpha kept.
Color Shade(Color c, float k) {
    return {Mathf::Clamp01(c.r * k), Mathf::Clamp01(c.g * k), Mathf::Clamp01(c.b * k), c.a};
}

ShapeRenderer* Poly(GameObject* go, std::vector<Vec2> pts, Color top, Color bottom, int order, Color outline = {},
                    float outlineWidth = 0) {
    auto* r = go->AddComponent<ShapeRenderer>();
    r->SetPoints(std::move(pts));
    r->SetVerticalGradient(top, bottom);
    r->outlineWidth = outlineWidth;
    r->outlineColor = outline;
    r->SetSortingOrder(order);
    return r;
}

// A box with its corners cut by `c`: stones, rivets, pebbles.
std::vector<Vec2> Chamfered(Vec2 lo, Vec2 hi, float c) {
    c = std::min({c, (hi.x - lo.x) * 0.45f, (hi.y - lo.y) * 0.45f});
    return {{lo.x + c, lo.y}, {hi.x - c, lo.y}, {hi.x, lo.y + c}, {hi.x, hi.y - c},
            {hi.x - c, hi.y}, {lo.x + c, hi.y}, {lo.x, hi.y - c}, {lo.x, lo.y + c}};
}

constexpr float kStoneCourse = 0.9f;  // units: height of one course of a wall's stones
constexpr float kWallShape = 3.f;     // a ground box this many times taller than wide is a wall

// A tall, narrow ground box (a level's end wall, a pillar) is built of stone courses, each
// offset from the one below, in lit and shaded tones of the world's ground.
void PaintStones(GameObject* go, Vec2 half, const LevelTheme& t) {
    const Vec3 at = go->transform()->position();
    const float width = 2.f * half.x;
    const int across = std::max(1, int(std::lround(width / 1.1f)));
    const float stone = width / float(across);
    const float top = half.y - t.capDepth;  // the cap keeps the top
    const Color light = Shade(Color::Lerp(t.ground.top, t.capBottom, 0.12f), 1.18f);
    const Color dark = Shade(t.ground.bottom, 1.1f);
    int course = 0;
    for (float y = top; y > -half.y + 0.05f; y -= kStoneCourse, ++course) {
        const float y0 = std::max(-half.y, y - kStoneCourse);
        // Every other course starts half a stone in, so the joints never line up.
        const float shift = course % 2 ? stone * 0.5f : 0.f;
        for (float x = -half.x - shift; x < half.x - 0.05f; x += stone) {
            const float x0 = std::max(-half.x, x), x1 = std::min(half.x, x + stone);
            if (x1 - x0 < 0.15f) continue;
            const float k = 0.9f + 0.2f * Hash01(at.x + x, at.y + y, 11);
            Poly(go, Chamfered({x0 + 0.04f, y0 + 0.04f}, {x1 - 0.04f, y - 0.04f}, 0.12f), Shade(light, k), Shade(dark, k),
                 kGroundOrder + 1, t.ground.outline, 0.05f);
        }
    }
}

// Planks lashed into a raft: plank joints, a lit top edge and two rope bindings.
void PaintRaft(GameObject* go, Vec2 half, const LevelTheme& t) {
    const LevelTheme::Surface& wood = t.plank;
    Poly(go, {{-half.x, half.y - 0.1f}, {half.x, half.y - 0.1f}, {half.x, half.y}, {-half.x, half.y}},
         Shade(wood.top, 1.25f), Shade(wood.top, 1.25f), 1);
    const int planks = std::max(2, int(std::lround(2.f * half.x / 0.55f)));
    const float step = 2.f * half.x / float(planks);
    for (int i = 1; i < planks; ++i) {
        const float x = -half.x + step * float(i);
        Poly(go, {{x - 0.025f, -half.y}, {x + 0.025f, -half.y}, {x + 0.025f, half.y - 0.1f}, {x - 0.025f, half.y - 0.1f}},
             wood.outline, wood.outline, 1);
    }
    for (float side : {-1.f, 1.f}) {
        const float x = side * half.x * 0.62f;
        Poly(go, Chamfered({x - 0.09f, -half.y - 0.03f}, {x + 0.09f, half.y + 0.03f}, 0.04f),
             Color::FromHex(0xE8D3A0FF), Color::FromHex(0xA8895AFF), 2, wood.outline, 0.035f);
    }
}

// An ice floe: snow on top, a darker submerged underside and a few cracks.
void PaintFloe(GameObject* go, Vec2 half, const LevelTheme& t) {
    const LevelTheme::Surface& ice = t.plank;
    const float snow = std::min(0.16f, half.y * 0.6f);
    Poly(go, {{-half.x, -half.y}, {half.x, -half.y}, {half.x * 0.96f, -half.y + 0.1f}, {-half.x * 0.96f, -half.y + 0.1f}},
         Shade(ice.bottom, 0.85f), Shade(ice.bottom, 0.75f), 1);
    Poly(go, {{-half.x, half.y - snow}, {half.x, half.y - snow}, {half.x, half.y}, {-half.x, half.y}}, t.capTop, t.capBottom,
         2, ice.outline, 0.03f);
    const Vec3 at = go->transform()->position();
    const int cracks = std::max(1, int(2.f * half.x / 1.3f));
    for (int i = 0; i < cracks; ++i) {
        const float x = -half.x + (float(i) + 0.3f + 0.4f * Hash01(at.x, at.y, i)) * 2.f * half.x / float(cracks);
        const float lean = (Hash01(at.x + x, at.y, 41) - 0.5f) * 0.2f;
        Poly(go, {{x - 0.02f, -half.y + 0.1f}, {x + 0.02f, -half.y + 0.1f}, {x + lean + 0.015f, half.y - snow},
                  {x + lean - 0.015f, half.y - snow}},
             Shade(ice.outline, 1.6f), Shade(ice.outline, 1.6f), 1);
    }
}

// An iron deck: a lit top edge, a shaded underside and a row of rivets.
void PaintIronDeck(GameObject* go, Vec2 half, const LevelTheme& t) {
    const LevelTheme::Surface& iron = t.metal;
    Poly(go, {{-half.x, half.y - 0.09f}, {half.x, half.y - 0.09f}, {half.x, half.y}, {-half.x, half.y}},
         Shade(iron.top, 1.3f), Shade(iron.top, 1.3f), 1);
    Poly(go, {{-half.x, -half.y}, {half.x, -half.y}, {half.x, -half.y + 0.12f}, {-half.x, -half.y + 0.12f}},
         Shade(iron.bottom, 0.8f), Shade(iron.bottom, 0.7f), 1);
    const int rivets = std::max(2, int(std::lround(2.f * half.x / 0.6f)));
    const float step = 2.f * half.x / float(rivets);
    const float y = half.y * 0.2f;
    for (int i = 0; i < rivets; ++i) {
        const float x = -half.x + step * (float(i) + 0.5f);
        Poly(go, Chamfered({x - 0.07f, y - 0.07f}, {x + 0.07f, y + 0.07f}, 0.03f), Shade(iron.top, 1.35f),
             Shade(iron.bottom, 0.9f), 2, iron.outline, 0.03f);
    }
}

void Fill(ShapeRenderer* r, const LevelTheme::Surface& s) {
    r->SetVerticalGradient(s.top, s.bottom);
    r->outlineColor = s.outline;
}
}  // namespace

void LevelShape::PaintPondBed(GameObject* water, float width, const LevelTheme& t) {
    constexpr int kBedOrder = 0;  // over the ground's cap, under the water and the hero
    const float hw = width * 0.5f, depth = t.capDepth + 0.06f;
    const Color mud = Color::Lerp(t.ground.top, t.ground.bottom, 0.35f);
    Poly(water, {{-hw, -depth}, {hw, -depth}, {hw, 0.06f}, {-hw, 0.06f}}, Shade(mud, 1.08f), Shade(mud, 0.85f),
         kBedOrder);
    const Vec3 at = water->transform()->position();
    const int pebbles = std::max(2, int(width / 0.9f));
    for (int i = 0; i < pebbles; ++i) {
        const float x = -hw + (float(i) + 0.2f + 0.6f * Hash01(at.x, at.y, i)) * width / float(pebbles);
        const float w = 0.14f + 0.16f * Hash01(at.x + x, at.y, 31), h = w * 0.6f;
        if (x - w < -hw || x + w > hw) continue;
        const Color stone = Shade(Color::Lerp(t.ground.top, t.capRim, 0.25f), 0.9f + 0.25f * Hash01(x, at.y, 37));
        Poly(water, Chamfered({x - w, -0.02f}, {x + w, h * 2.f - 0.02f}, w * 0.45f), stone, Shade(stone, 0.7f), kBedOrder,
             t.ground.outline, 0.03f);
    }
}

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
        if (s.box && s.size.y >= kWallShape * s.size.x) PaintStones(go, s.size * 0.5f, theme);
        if (theme.groundDetail) theme.groundDetail(go, pts);
        break;
    case Look::Plank:
        Fill(r, theme.plank);
        break;
    case Look::Metal:
        Fill(r, theme.ferry == LevelTheme::Ferry::Deck ? theme.metal : theme.plank);
        if (!s.box) break;
        switch (theme.ferry) {
        case LevelTheme::Ferry::Deck: PaintIronDeck(go, s.size * 0.5f, theme); break;
        case LevelTheme::Ferry::Raft: PaintRaft(go, s.size * 0.5f, theme); break;
        case LevelTheme::Ferry::Floe: PaintFloe(go, s.size * 0.5f, theme); break;
        }
        break;
    case Look::Ladder:
        r->fill = false;
        r->outlineWidth = 0.1f;
        r->outlineColor = theme.ladder;
        break;
    }
}
