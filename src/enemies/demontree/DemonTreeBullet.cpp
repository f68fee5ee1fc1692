/*
 * Moves a pooled poison ball in one of two ways. After Arm, a rolling ball is driven by Update,
 * while a falling one is carried by the tweens that RiseAndFall starts. Both end in Burst, which
 * shows the explosion and calls Return. The enabled flag marks a ball in flight, so a late trigger
 * or callback cannot finish it twice.
 */
#include "enemies/demontree/DemonTreeBullet.hpp"

#include <cmath>

#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/HeroLink.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/tween/Tween.hpp"

void DemonTreeBullet::Arm(bool rolling, bool right) {
    SetEnabled(true);
    isMoveHorizontal = rolling;
    isRight = right;
    if (!player)
        if (GameObject* hero = HeroLink::FindHero()) player = hero->transform();
    liveTime = float(Time::time());
    if (!poisonBallEx) poisonBallEx = PrefabsManager::Instance()->GetPrefabs("FX_PoisonBall_Explosion");
}

void DemonTreeBullet::RiseAndFall(Vec3 apex, float riseSeconds, float fallBelow, float fallSpeed) {
    Tween::Move(transform(), apex, riseSeconds).OnComplete([this, fallBelow, fallSpeed] {
        // A ball that hit the hero during its climb is already disabled and must not start to
        // fall.
        if (!enabled()) return;
        const Vec3 at = transform()->position();
        const Vec2 hero = player ? player->position().xy() : at.xy();
        transform()->SetPosition({hero.x, at.y, 0});
        // With the hero at y 0, the ball at 15 and fallBelow 5, endY is -5, and 20 units at 5 per
        // second take 4 seconds.
        const float endY = hero.y - fallBelow;
        // A hero who climbed above the ball gets no upward "fall".
        const float seconds = std::fmax(0.f, at.y - endY) / fallSpeed;
        Tween::Move(transform(), {hero.x, endY, 0}, seconds).SetEase(Ease::Linear).OnComplete([this] { Burst(); });
    });
}

void DemonTreeBullet::Update() {
    if (!isMoveHorizontal) return;
    const Vec2 axis = transform()->TransformDirection({isRight ? 1.f : -1.f, 0});
    transform()->Translate(Vec3(axis * (speed * Time::deltaTime())));
    // At 10 units per second a ball that meets nothing rolls about 30 units before it bursts.
    if (float(Time::time()) - liveTime > kRollSeconds) Burst();
}

void DemonTreeBullet::Burst() {
    if (!enabled()) return;
    if (poisonBallEx) {
        ObjectPool* pool = ObjectPool::Instance();
        if (GameObject* ex = pool->GetObject(*poisonBallEx)) {
            ex->transform()->SetPosition(transform()->position());
            ex->transform()->SetRotation(transform()->rotation());
            Ref<GameObject> exRef = ex;
            Tween::DelayedCall(kBurstSeconds, [exRef] {
                if (exRef) ObjectPool::Instance()->RemoveObject(exRef.Get());
            }, true);
        }
    }
    Return();
}

void DemonTreeBullet::OnTriggerEnter2D(Collider2D* other) {
    if (!enabled() || !other) return;
    if (other->CompareTag(Constants::PlayerTag)) {
        HeroLink::OnBulletDamage(other->gameObject(), kDamage);
        Burst();
    } else if (isMoveHorizontal && other->CompareTag(Constants::TerrainsTag)) {
        Burst();
    }
}

void DemonTreeBullet::Return() {
    SetEnabled(false);
    // Without this, a tween left on the transform could go on moving the ball after the pool has
    // handed it out again.
    Tween::Kill(transform());
    ObjectPool::Instance()->RemoveObject(gameObject());
}
