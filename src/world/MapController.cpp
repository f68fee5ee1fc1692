/*
 * Runs a level's scripted events from the deaths of listed enemies. Awake hides the waiting waves
 * and gives each trigger zone its enemies; Update then tests the guards of every list and, once an
 * entry's guards are all dead, removes the entry and opens a barrier, reveals objects or activates
 * a wave. While the level loads, a planner reserves landing effects for the largest reveal, and
 * Reveal draws on that reserve.
 */
#include "world/MapController.hpp"

#include <algorithm>

#include "core/PrefabsManager.hpp"
#include "enemies/Monster.hpp"
#include "enemies/MonsterTrigger.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PrefabReserve.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/tween/Tween.hpp"

namespace {
// The scan stops at the first living enemy.
bool IsDeadEnemy(const Ref<GameObject>& ref) {
    GameObject* go = ref.Get();
    // A guard that no longer exists, or an object that is no enemy at all, cannot hold anything.
    if (!go) return true;
    const Monster* m = go->GetComponentInChildren<Monster>(true);
    return !m || m->currentHP <= 0;
}
}  // namespace

namespace {
// Made while the level loads: the flash under each enemy a cleared area releases, all at once.
void PlanReveals(const Scene& scene, PrefabReserve&) {
    // The largest single entry counts, not the sum: entries of 2, 5 and 3 objects reserve 5
    // effects.
    size_t most = 0;
    scene.ForEachObject([&](GameObject* go) {
        if (const MapController* m = go->GetComponent<MapController>())
            for (const TriggerMoving& t : m->movingTriggers) most = std::max(most, t.objectTriggers.size());
        return false;
    });
    if (most > 0) PrefabsManager::Reserve("FX_AppearLand", int(most));
}
// Initialising this constant is what registers the planner, so no other code has to call it.
const bool kPlanned = PrefabReserve::AddPlanner(PlanReveals);
}  // namespace

bool MapController::AllDead(const std::vector<Ref<GameObject>>& monsters) {
    for (const Ref<GameObject>& m : monsters)
        if (!IsDeadEnemy(m)) return false;
    return true;
}

void MapController::Awake() {
    // Before any frame (and before the released enemies' own set-up), so that they start hidden.
    if (setUp_) return;
    // Makes a repeated call do nothing, so zones are not handed their enemies a second time.
    setUp_ = true;
    // Without the prefab the effect stays unset, and Reveal then shows its objects with no flash.
    if (const Prefab* p = PrefabsManager::Instance()->GetPrefabs("FX_AppearLand")) appearLandFx = *p;
    for (TriggerMonster& t : monsterTriggers) {
        GameObject* zone = t.trigger.Get();
        if (!zone) continue;
        MonsterTrigger* mt = zone->GetComponent<MonsterTrigger>();
        if (!mt) mt = zone->AddComponent<MonsterTrigger>();
        mt->SetMonsters(t.monsterToAdd);
    }
    for (TriggerKillMonster& t : monsterKillTriggers)
        for (const Ref<GameObject>& m : t.monsterToAdd)
            if (GameObject* go = m.Get()) go->SetActive(false);
}

void MapController::OpenBarrier(TriggerKill& entry) {
    GameObject* barrier = entry.trigger.Get();
    if (!barrier) return;
    // The collider goes off at once, so the way is open while the barrier is still sliding.
    if (Transform* first = barrier->transform()->GetChild(0))
        if (BoxCollider2D* box = first->gameObject()->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    // The barrier may be destroyed during the slide; the callback therefore holds a Ref it can
    // test, not a raw pointer.
    Ref<GameObject> ref = barrier;
    // The distance is relative: a barrier at x 12 ends at 42 and is then deactivated.
    Tween::MoveX(barrier->transform(), kBarrierSlide, kBarrierSlideSeconds)
        .SetRelative(true)
        .SetEase(Ease::Linear)
        .OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
}

void MapController::Reveal(TriggerMoving& entry) {
    for (const Ref<GameObject>& ref : entry.objectTriggers) {
        GameObject* go = ref.Get();
        if (!go) continue;
        go->SetActive(true);
        if (!appearLandFx) continue;
        Ref<GameObject> fx = PrefabReserve::InstantiateReserved(*appearLandFx, go->transform()->position());
        Tween::DelayedCall(kAppearFxSeconds, [fx] { if (fx) PrefabReserve::DestroyReserved(fx.Get()); }, true);
    }
}

void MapController::Update() {
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (!AllDead(triggers[i].monsterNeedKills)) continue;
        // The entry is moved out before the erase, which would otherwise destroy the data
        // OpenBarrier needs. Leaving the loop afterwards keeps the shifted indices out of play;
        // another ready entry waits for the next frame.
        TriggerKill entry = std::move(triggers[i]);
        triggers.erase(triggers.begin() + std::ptrdiff_t(i));
        OpenBarrier(entry);
        break;
    }
    for (size_t i = 0; i < movingTriggers.size(); ++i) {
        if (!AllDead(movingTriggers[i].monsterNeedKills)) continue;
        TriggerMoving entry = std::move(movingTriggers[i]);
        movingTriggers.erase(movingTriggers.begin() + std::ptrdiff_t(i));
        Reveal(entry);
        break;
    }
    for (size_t i = 0; i < monsterKillTriggers.size(); ++i) {
        if (!AllDead(monsterKillTriggers[i].monsterNeedKills)) continue;
        TriggerKillMonster entry = monsterKillTriggers[i];
        monsterKillTriggers.erase(monsterKillTriggers.begin() + std::ptrdiff_t(i));
        for (const Ref<GameObject>& m : entry.monsterToAdd)
            if (GameObject* go = m.Get()) go->SetActive(true);
        break;
    }
}
