#include "enemies/buddha/BuddhaShot.hpp"

#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/HeroLink.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "services/SoundManager.hpp"

void BuddhaShot::Start() {
    if (!player)
        if (GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag)) player = hero->transform();
    if (const PrefabsManager* pm = PrefabsManager::Instance())
        if (const Prefab* p = pm->GetPrefabs(ExplosionName())) exFx = *p;
}

void BuddhaShot::OnDestroy() { flight.Kill(); }

void BuddhaShot::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag(Constants::PlayerTag) || destroyPending()) return;
    ObjectPool* pool = ObjectPool::Instance();
    if (exFx && pool)
        if (GameObject* ex = pool->GetObject(*exFx)) {
            ex->transform()->SetPosition(transform()->position());
            Ref<GameObject> exRef = ex;
            Ref<ObjectPool> poolRef = pool;
            Tween::DelayedCall(kExplosionSeconds, [exRef, poolRef] {
                if (exRef && poolRef) poolRef->RemoveObject(exRef.Get());
            }, true).SetTarget(pool);
        }
    SoundManager::Instance()->PlaySound(BurstSound());
    if (Transform* hero = player.Get()) HeroLink::OnBulletDamage(hero->gameObject(), Damage());
    flight.Kill();
    ReturnToPool();
}
