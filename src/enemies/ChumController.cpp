/*
 * Reacts to the hit and death callbacks that Start installs on the Monster base. A hit plays a
 * short flinch and schedules the return to idle; death shows a pooled explosion and deactivates
 * the enemy.
 */
#include "enemies/ChumController.hpp"

#include <algorithm>

#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PrefabReserve.hpp"
#include "services/SoundManager.hpp"

namespace {
// Made while the level loads: the burst each of these enemies dies in (a few die close together).
constexpr int kBursts = 3;
// Two such enemies in the scene reserve two bursts, ten reserve three, and none reserves nothing.
void PlanBursts(const Scene& scene, PrefabReserve&) {
    const int n = PrefabsManager::CountIn<ChumController>(scene);
    if (n > 0) PrefabsManager::Reserve("FX_LoBatQuai_Explosion", std::min(n, kBursts));
}
// The constant exists for its initializer, which registers the planner during static
// initialization.
const bool kPlanned = PrefabReserve::AddPlanner(PlanBursts);
}  // namespace

void ChumController::Start() {
    InitMonster();
    OnMonsterHit = [this] { OnHit(); };
    OnMonsterDead = [this] { OnDead(); };
    exFx = PrefabsManager::Instance()->GetPrefabs("FX_LoBatQuai_Explosion");
}

void ChumController::OnHit() {
    // Drops the timer of an earlier hit, which would otherwise cut this flinch short.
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
            // The scene may end during the two-second wait, so the callback holds references it
            // can test instead of raw pointers.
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
