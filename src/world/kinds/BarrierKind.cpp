#include <algorithm>
#include <cmath>

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "world/EntityKind.hpp"
#include "world/Layers.hpp"
#include "world/MapController.hpp"

namespace {
// The wall of a barrier: a solid child built of cut stone blocks in courses, each lit from above
// with a dark outline, so that it reads as masonry in the hero's style rather than a grey box.
constexpr float kCourse = 0.55f;      // height of one course of stones, world units
constexpr float kBlock = 0.95f;       // length of a whole stone
constexpr float kMortar = 0.05f;      // gap between stones
constexpr Color kStoneLit = Color::FromHex(0xB8A9BCFF), kStoneShade = Color::FromHex(0x5E4C66FF);
constexpr Color kStoneLine = Color::FromHex(0x1E1428FF), kMortarColor = Color::FromHex(0x2A1E30FF);

void Stone(Transform* wall, float x0, float x1, float y0, float y1, int course) {
    GameObject* go = GameObject::Create("Stone", wall);
    auto* look = go->AddComponent<ShapeRenderer>();
    const float bevel = std::min(0.08f, (x1 - x0) * 0.2f);
    look->SetPoints({{x0 + bevel, y0}, {x1 - bevel, y0}, {x1, y0 + bevel}, {x1, y1 - bevel}, {x1 - bevel, y1},
                     {x0 + bevel, y1}, {x0, y1 - bevel}, {x0, y0 + bevel}});
    // Every other course a touch darker: the wall keeps its rhythm from afar.
    const float k = course % 2 ? 0.9f : 1.f;
    look->SetVerticalGradient(Color{kStoneLit.r * k, kStoneLit.g * k, kStoneLit.b * k, 1}, kStoneShade);
    look->outlineWidth = 0.035f;
    look->outlineColor = kStoneLine;
    look->SetSortingOrder(1);
}

void BarrierWall(GameObject* go, Vec2 size) {
    GameObject* wall = GameObject::Create("Wall", go->transform());
    wall->SetTag(Constants::TerrainsTag);
    wall->SetLayer(Layers::Terrain);
    wall->AddComponent<BoxCollider2D>()->SetSize(size);
    auto* back = wall->AddComponent<ShapeRenderer>();
    const Vec2 h = size * 0.5f;
    back->SetPoints({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    back->SetVerticalGradient(kMortarColor, kMortarColor);
    back->outlineWidth = 0.08f;
    back->outlineColor = kStoneLine;
    const int courses = std::max(1, int(std::lround(size.y / kCourse)));
    const float course = size.y / float(courses);
    for (int c = 0; c < courses; ++c) {
        const float y0 = -h.y + float(c) * course + kMortar * 0.5f, y1 = y0 + course - kMortar;
        // Courses start half a stone apart, as masons lay them.
        float x = -h.x - (c % 2 ? kBlock * 0.5f : 0.f);
        for (; x < h.x; x += kBlock) {
            const float x0 = std::max(-h.x, x) + kMortar * 0.5f, x1 = std::min(h.x, x + kBlock) - kMortar * 0.5f;
            if (x1 - x0 > 0.1f) Stone(wall->transform(), x0, x1, y0, y1, c);
        }
    }
}

const EntityRegistration kBarrier([] {
    EntityKind k("Barrier", "a stone wall that slides away once all its guards are dead", 0x6A5A7A);
    k.shape = EntityShape::Rectangle;
    k.properties = {
        {"guard", PropertyType::ObjectList, {}, "enemies that hold it shut"},
    };
    k.build = [](EntityContext& cx) {
        BarrierWall(cx.object(), cx.Size());
        cx.Script().triggers.push_back({cx.object(), cx.Numbered("guard")});
        return true;
    };
    return k;
}());
}  // namespace
