#include "enemies/ChumController.hpp"

#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "engine/core/GameObject.hpp"
#include "services/SoundManager.hpp"

void ChumController::Start() {
    InitMonster();
    OnMonsterHit = [this] { OnHit(); };
    OnMonsterDead = [this] { OnDead(); };
    if (const Prefab* p = PrefabsManager::Instance()->GetPrefabs("FX_LoBatQuai_Explosion")) exFx = *p;
}

void ChumController::OnHit() {
    idle.Kill();
    PlayStateAnim("Hit", false);
    SoundManager::Instance()->PlaySound(SoundID::Smash);
    idle = Tween::DelayedCall(kIdleAfterHit, [this] { PlayStateAnim("Idle", true); }).SetTarget(this);
}

void ChumController::OnDead() {
    idle.Kill();
    if (exFx) {
        ObjectPool* pool = ObjectPool::Instance();
        if (GameObject* ex = pool->GetObject(*exFx)) {
            ex->transform()->SetPosition(transform()->position());
            Ref<GameObject> exRef = ex;
            Ref<ObjectPool> poolRef = pool;
            Tween::DelayedCall(kExplosionSeconds, [exRef, poolRef] {
                if (exRef && poolRef) poolRef->RemoveObject(exRef.Get());
            }, true);
        }
    }
    isCreateCoin = true;
    gameObject()->SetActive(false);
}
