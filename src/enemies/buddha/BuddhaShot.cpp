/*
 * Carries a launched shot from its start to its burst on the hero.
 */
#include "enemies/buddha/BuddhaShot.hpp"

#include "core/Constants.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/HeroLink.hpp"
#include "enemies/boss/BossParts.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "services/SoundManager.hpp"

void BuddhaShot::Start() {
    // Launch has already passed the hero in; the tag search serves shots added without one.
    if (!player)
        if (GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag)) player = hero->transform();
    if (const PrefabsManager* pm = PrefabsManager::Instance())
        if (const Prefab* p = pm->GetPrefabs(ExplosionName())) exFx = *p;
}

void BuddhaShot::OnDestroy() { flight.Kill(); }

void BuddhaShot::OnTriggerEnter2D(Collider2D* other) {
    // A shot already being removed must not hit a second time.
    if (!other || !other->CompareTag(Constants::PlayerTag) || destroyPending()) return;
    PooledEffect::Lend(exFx, transform()->position(), kExplosionSeconds);
    SoundManager::Instance()->PlaySound(BurstSound());
    if (Transform* hero = player.Get()) HeroLink::OnBulletDamage(hero->gameObject(), Damage());
    // Stopped first, so the flight cannot drag the object through its next use.
    flight.Kill();
    ReturnToPool();
}
