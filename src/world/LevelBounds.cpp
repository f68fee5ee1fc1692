/*
 * Closes a level in. Measure takes the extremes of the spawn point, the map's objects and the
 * map's rectangle; Build turns them into three solid boxes, a kill line and barriers stretched to
 * the ceiling. Build needs the level's objects to exist already, since it finds the barriers
 * through their TiledEntity. From then on KillZone compares the hero's feet with the line at each
 * fixed step and, after a fall, holds him until he has health again.
 */
#include "world/LevelBounds.hpp"

#include <algorithm>
#include <limits>

#include "core/Constants.hpp"
#include "core/GameManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "player/PlayerHPController.hpp"
#include "world/Layers.hpp"
#include "world/TiledEntity.hpp"

namespace {
// `min` is the lower left corner and `max` the upper right. The object stands at their midpoint,
// so the collider needs no offset: {-4, 0} to {0, 10} gives a 4 by 10 box centred at (-2, 5).
GameObject* Solid(const char* name, Transform* parent, Vec2 min, Vec2 max) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetTag(Constants::TerrainsTag);
    go->SetLayer(Layers::Terrain);
    go->transform()->SetPosition(Vec3((min + max) * 0.5f));
    go->AddComponent<BoxCollider2D>()->SetSize(max - min);
    return go;
}

// A barrier's wall keeps its foot and reaches up to the ceiling, so no jump goes over it.
void RaiseBarrier(GameObject* barrier, float ceiling) {
    for (Transform* child : barrier->transform()->children()) {
        GameObject* wall = child->gameObject();
        auto* box = wall->GetComponent<BoxCollider2D>();
        // Triggers and children off the terrain layer keep their size; only the part that blocks
        // the hero grows.
        if (!box || box->isTrigger() || wall->layer() != Layers::Terrain) continue;
        const Vec2 size = box->size();
        const float bottom = child->position().y + box->offset().y - size.y * 0.5f;
        // With its foot at 2 under a ceiling at 20, a wall 3 high becomes 18 high and its centre
        // moves to 11. A wall that already reaches above the ceiling is not cut down.
        const float height = std::max(size.y, ceiling - bottom);
        const Vec2 h{size.x * 0.5f, height * 0.5f};
        const Vec2 offset{box->offset().x, bottom + h.y - child->position().y};
        box->SetSize({size.x, height});
        box->SetOffset(offset);
        // The drawn shape has its own points and does not follow the collider, so it gets the same
        // rectangle.
        if (auto* look = wall->GetComponent<ShapeRenderer>())
            look->SetPoints({{offset.x - h.x, offset.y - h.y}, {offset.x + h.x, offset.y - h.y},
                             {offset.x + h.x, offset.y + h.y}, {offset.x - h.x, offset.y + h.y}});
    }
}
}  // namespace

LevelBounds::Frame LevelBounds::Measure(const TiledMap& map, const LevelMap::Result& level) {
    // The spawn point is added first, so the extremes are finite even for a map without objects.
    const float inf = std::numeric_limits<float>::infinity();
    float minX = inf, maxX = -inf, minY = inf, maxY = -inf;
    auto add = [&](Vec2 p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    add(level.spawn);
    for (const TiledObject& o : map.objects) {
        add(map.WorldCenter(o));
        for (Vec2 p : map.WorldOutline(o)) add(p);
        for (Vec2 p : map.WorldPoints(o)) add(p);
    }
    // The map's own rectangle sets the edges and the top wherever its objects stay inside it.
    const Vec2 mapMin = map.ToWorld({0, float(map.height * map.tileHeight)});
    const Vec2 mapMax = map.ToWorld({float(map.width * map.tileWidth), 0});
    Frame f;
    f.left = std::min(minX, mapMin.x);
    f.right = std::max(maxX, mapMax.x);
    f.ceiling = std::max(maxY, mapMax.y) + kHeadroom;
    // The map's rectangle has no say here: with the lowest object or spawn at -2 the line lies at
    // -5, however far down the map itself reaches.
    f.killY = minY - kFallDepth;
    return f;
}

LevelBounds::Frame LevelBounds::Build(const TiledMap& map, const LevelMap::Result& level) {
    const Frame f = Measure(map, level);
    GameObject* root = GameObject::Create("LevelBounds");
    const float t = kThickness;
    // The side walls go one thickness below the kill line, so a hero falling along the edge cannot
    // slip under them before his feet cross it.
    const float floor = f.killY - t;
    Solid("BoundLeft", root->transform(), {f.left - t, floor}, {f.left, f.ceiling + t});
    Solid("BoundRight", root->transform(), {f.right, floor}, {f.right + t, f.ceiling + t});
    Solid("BoundTop", root->transform(), {f.left - t, f.ceiling}, {f.right + t, f.ceiling + t});
    root->AddComponent<KillZone>()->killY = f.killY;

    for (const auto& [id, ref] : level.objects) {
        GameObject* go = ref.Get();
        const TiledEntity* e = go ? go->GetComponent<TiledEntity>() : nullptr;
        if (e && e->data.type == "Barrier") RaiseBarrier(go, f.ceiling);
    }
    return f;
}

void KillZone::Start() {
    if (GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag)) {
        hp_ = hero->GetComponent<PlayerHPController>();
        motor_ = hero->GetComponent<PlatformerMotor2D>();
        // Stands in as the revive spot until he has first touched firm ground.
        safe_ = hero->transform()->position().xy();
        hasSafe_ = true;
    }
}

void KillZone::FixedUpdate() {
    PlatformerMotor2D* motor = motor_.Get();
    PlayerHPController* hp = hp_.Get();
    if (!motor || !hp) return;
    const Vec2 at = motor->transform()->position().xy();
    const GameManager* gm = GameManager::IsActive() ? GameManager::Instance() : nullptr;

    if (fallen_) {
        // Revived: back on his feet where he last stood.
        if (hp->currentHP > 0 && gm && !gm->isGameOver) {
            fallen_ = false;
            // Gravity comes back before the move, and the speed is cleared so that he starts from
            // rest.
            motor->gravityMultiplier = savedGravity_;
            motor->SetVelocity({});
            if (auto* body = motor->GetComponent<Rigidbody2D>()) body->SetPosition(safe_);
        } else {
            motor->SetVelocity({});
        }
        return;
    }
    // A spot on a platform he is connected to does not count, as the platform may be elsewhere by
    // the time he is revived.
    if (motor->IsOnGround() && !motor->connectedPlatform()) safe_ = at;
    const auto* box = motor->GetComponent<BoxCollider2D>();
    // The transform is at the hero's centre: at y -4.5 with a box 2 high his feet are at -5.5,
    // already below a line at -5.
    const float feet = at.y - (box ? box->size().y * 0.5f : 0.f);
    if (feet >= killY || (gm && (gm->isGameOver || gm->isGamePause))) return;
    // Fallen out: dead whatever shields him, held where he is until a revive.
    fallen_ = true;
    // Saved once for each fall: while `fallen_` is set the branch above returns early, so the zero
    // written next is never saved over the real value.
    savedGravity_ = motor->gravityMultiplier;
    motor->gravityMultiplier = 0;
    motor->SetVelocity({});
    hp->currentHP = 0;
}
