#include "enemies/taurus/TaurusFireball.hpp"

#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/HeroLink.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

void TaurusFireball::Start() {
    if (!player)
        if (GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag)) player = hero->transform();
    const Vec3 p = transform()->position();
    transform()->SetPosition(Vec3{destination.x, p.y + kStartAbove, 0});
    if (const Prefab* ex = PrefabsManager::Instance()->GetPrefabs("FX_FireBall_Explosion")) fireballEx = *ex;
    fall_ = Tween::Move(transform(), Vec3{destination.x, destination.y, 0}, kFallSeconds)
                .SetEase(Ease::Linear)
                .OnComplete([this] { Land(); });
}

void TaurusFireball::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag(Constants::PlayerTag) || gameObject()->destroyPending()) return;
    if (fireballEx) Destroy(Instantiate(*fireballEx, transform()->position()), kExplosionSeconds);
    if (Transform* hero = player.Get()) HeroLink::OnBulletDamage(hero->gameObject(), kDamage);
    fall_.Kill();
    Destroy(gameObject());
}

void TaurusFireball::Land() {
    if (fireballEx) {
        ObjectPool* pool = ObjectPool::Instance();
        if (GameObject* ex = pool->GetObject(*fireballEx)) {
            ex->transform()->SetPosition(transform()->position());
            Ref<GameObject> exRef = ex;
            Ref<ObjectPool> poolRef = pool;
            Tween::DelayedCall(kExplosionSeconds, [exRef, poolRef] {
                if (exRef && poolRef) poolRef->RemoveObject(exRef.Get());
            }, true).SetTarget(pool);
        }
    }
    Destroy(gameObject());
}
