/*
 * Runs one falling fireball from its placement to its blast. Start lifts it above the destination,
 * marks the landing point and begins the fall, so destination must be set before Start runs.
 * Touching the hero or finishing the fall each makes an explosion and destroys the ball, and
 * OnDestroy then removes the mark.
 */
#include "enemies/taurus/TaurusFireball.hpp"

#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/EnemyPrefabs.hpp"
#include "enemies/HeroLink.hpp"
#include "enemies/boss/BossParts.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "world/Layers.hpp"

void TaurusFireball::Start() {
    if (!player)
        if (GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag)) player = hero->transform();
    const Vec3 p = transform()->position();
    // The start height counts from the object's current y: at y = 1 it starts at 21.
    transform()->SetPosition(Vec3{destination.x, p.y + kStartAbove, 0});
    if (const Prefab* ex = PrefabsManager::Instance()->GetPrefabs("FX_FireBall_Explosion")) fireballEx = *ex;
    MarkLanding();
    fall_ = Tween::Move(transform(), Vec3{destination.x, destination.y, 0}, kFallSeconds)
                .SetEase(Ease::Linear)
                .OnComplete([this] { Land(); });
}

void TaurusFireball::MarkLanding() {
    const RaycastHit2D ground = Physics2D::Raycast(destination, Vec2{0, -1}, 6.f, Layers::Mask(Layers::Terrain));
    // Without terrain within 6 units below, the mark sits at the destination itself. The ball's
    // own end point does not change.
    const float y = ground ? ground.point.y : destination.y;
    GameObject* mark = GameObject::Create("FireballMark");
    mark->transform()->SetPosition(Vec3{destination.x, y, 0});
    mark->transform()->SetLocalScale(Vec3{kMarkerFrom, kMarkerFrom, 1});
    auto* sprite = mark->AddComponent<SpriteRenderer>();
    sprite->SetImage("art/fx/shadow.svg");
    sprite->SetSize(kMarkerSize);
    sprite->color = Color::FromHex(0xFF6A1ACC);
    sprite->SetSortingOrder(EnemyPrefabs::kTrapOrder + 1);
    Tween::Scale(mark->transform(), Vec3{kMarkerTo, kMarkerTo, 1}, kFallSeconds).SetEase(Ease::InQuad);
    marker_ = mark;
}

void TaurusFireball::OnDestroy() {
    // The mark is a separate object, so it would stay on the ground after the ball is gone.
    if (GameObject* mark = marker_.Get()) Destroy(mark);
}

void TaurusFireball::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag(Constants::PlayerTag) || gameObject()->destroyPending()) return;
    if (fireballEx) Destroy(Instantiate(*fireballEx, transform()->position()), kExplosionSeconds);
    if (Transform* hero = player.Get()) HeroLink::OnBulletDamage(hero->gameObject(), kDamage);
    // Otherwise the fall's completion could still call Land and make a second explosion.
    fall_.Kill();
    Destroy(gameObject());
}

void TaurusFireball::Land() {
    PooledEffect::Lend(fireballEx, transform()->position(), kExplosionSeconds);
    Destroy(gameObject());
}
