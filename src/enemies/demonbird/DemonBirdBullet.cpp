/*
 * Flies one pooled fireball from arming to its return. Arm fixes the direction once, Update moves
 * the ball along it and adds up the distance, and a trigger contact with the hero or terrain shows
 * the explosion before Return disables the component and hands the object to the pool. The hero's
 * damage is scaled by the current level.
 */
#include "enemies/demonbird/DemonBirdBullet.hpp"

#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "core/UserData.hpp"
#include "enemies/HeroLink.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/tween/Tween.hpp"

void DemonBirdBullet::Arm() {
    SetEnabled(true);
    flown_ = 0;
    if (!player)
        if (GameObject* hero = HeroLink::FindHero()) player = hero->transform();
    if (!fireballEx) fireballEx = PrefabsManager::Instance()->GetPrefabs("FX_FireBall_Explosion");
    dir = {0, 0};
    if (player) {
        const Vec2 d = player->position().xy() - transform()->position().xy();
        // A hero exactly at the ball's position leaves dir at zero, as there is nothing to
        // normalize. flown_ still grows in Update, so the ball is returned all the same.
        if (d.SqrLength() > 0) dir = d.Normalized();
    }
}

void DemonBirdBullet::Update() {
    const float step = speed * Time::deltaTime();
    transform()->Translate(Vec3(dir * step));
    flown_ += step;
    // At 8 units per second the 40 units are used up after about 5 seconds, and the ball goes back
    // without a burst.
    if (flown_ > kMaxFlight) Return();
}

void DemonBirdBullet::Burst() {
    if (!fireballEx) return;
    ObjectPool* pool = ObjectPool::Instance();
    GameObject* ex = pool->GetObject(*fireballEx);
    if (!ex) return;
    ex->transform()->SetPosition(transform()->position());
    Ref<GameObject> exRef = ex;
    Tween::DelayedCall(kBurstSeconds, [exRef] {
        if (exRef) ObjectPool::Instance()->RemoveObject(exRef.Get());
    }, true);
}

void DemonBirdBullet::OnTriggerEnter2D(Collider2D* other) {
    if (!enabled() || !other) return;
    if (other->CompareTag(Constants::PlayerTag)) {
        Burst();
        HeroLink::OnBulletDamage(other->gameObject(),
                                 GameHelper::GetDamgeByLevel(float(kDamage), UserData::Instance()->currentLevel));
    } else if (other->CompareTag(Constants::TerrainsTag)) {
        Burst();
    } else {
        return;
    }
    Return();
}

void DemonBirdBullet::Return() {
    SetEnabled(false);
    ObjectPool::Instance()->RemoveObject(gameObject());
}
