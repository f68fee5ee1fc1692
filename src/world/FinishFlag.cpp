/*
 * Builds a pole and a cloth inside a finish zone, waves the cloth and raises it when the hero
 * enters. Build finds the ground and stores its height relative to the zone's centre, and the
 * raise later measures from that same height. Waving changes only the cloth's scale and raising
 * only its position, so the two can run together.
 */
#include "world/FinishFlag.hpp"

#include <cmath>

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "world/Layers.hpp"

namespace {
constexpr float kPoleScale = 0.8f;    // the pole's art is 1 x 4 units
constexpr float kClothScale = 0.62f;  // the cloth's art is 2.2 x 1.5 units
constexpr float kWaveSpeed = 5.f;     // radians per second
constexpr float kWaveDepth = 0.05f;   // share of the cloth's height
constexpr float kEdgeInset = 0.7f;    // units in from the zone's near edge
constexpr float kGroundSearch = 3.f;  // units below the zone the ground may lie

SpriteRenderer* Sprite(const char* name, Transform* parent, const char* image, Vec3 local, float scale, Vec2 pivot,
                       int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* s = go->AddComponent<SpriteRenderer>();
    s->SetImage(image);
    s->pivot = pivot;
    s->SetSortingOrder(order);
    return s;
}
}  // namespace

FinishFlag* FinishFlag::Build(GameObject* zone, Vec2 zoneSize) {
    auto* flag = zone->AddComponent<FinishFlag>();
    // At the zone's near edge, standing on the ground there (or on the zone's floor).
    const float x = -zoneSize.x * 0.5f + kEdgeInset;
    const Vec2 centre = zone->transform()->position().xy();
    flag->floorY_ = -zoneSize.y * 0.5f;
    // Brings the physics up to date with the transforms, so the ray below meets terrain where it
    // now stands.
    Physics2D::SyncTransforms();
    // Cast from the zone's top: a zone 4 high gives a ray of 7 units from +2, ending 3 below its
    // floor at -2.
    const RaycastHit2D ground = Physics2D::Raycast(centre + Vec2{x, zoneSize.y * 0.5f}, {0, -1}, zoneSize.y + kGroundSearch,
                                                   Layers::Mask(Layers::Terrain));
    // A ray that began inside terrain says nothing about the ground's surface, so the zone's floor
    // stays in use.
    if (ground && !ground.startedInside) flag->floorY_ = ground.point.y - centre.y;
    Sprite("FinishPole", zone->transform(), "art/world/finish_pole.svg", {x, flag->floorY_, 0}, kPoleScale, {0.5f, 0}, -6);
    SpriteRenderer* cloth = Sprite("FinishCloth", zone->transform(), "art/world/finish_flag.svg",
                                   {x + 0.08f, flag->floorY_ + kLoweredAt, 0}, kClothScale, {0.02f, 0.93f}, -7);
    flag->cloth = cloth->transform();
    return flag;
}

void FinishFlag::Update() {
    Transform* t = cloth.Get();
    if (!t) return;
    // The factor runs from 0.95 to 1.05, so the height scale stays between 0.589 and 0.651.
    const float wave = 1.f + kWaveDepth * std::sin(float(Time::time()) * kWaveSpeed);
    t->SetLocalScale({kClothScale, kClothScale * wave, 1});
}

void FinishFlag::OnTriggerEnter2D(Collider2D* other) {
    if (reached || !other || !other->CompareTag(Constants::PlayerTag)) return;
    reached = true;
    Transform* t = cloth.Get();
    if (!t) return;
    Vec3 top = t->localPosition();
    // With the floor at -2 the cloth ends at 0.75 in the zone's local space.
    top.y = floorY_ + kRaisedAt;
    Tween::LocalMove(t, top, kRaiseSeconds).SetEase(Ease::OutBack).SetTarget(gameObject());
}
