#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"

class GameObject;

// A barrier that opens once its guards are dead; its first child carries the blocking collider.
struct TriggerKill {
    Ref<GameObject> trigger;
    std::vector<Ref<GameObject>> monsterNeedKills;
};
// Hidden objects (platforms, bridges) that appear once their guards are dead.
struct TriggerMoving {
    std::vector<Ref<GameObject>> objectTriggers;
    std::vector<Ref<GameObject>> monsterNeedKills;
};
// A zone that releases enemies when the hero walks in.
struct TriggerMonster {
    Ref<GameObject> trigger;
    std::vector<Ref<GameObject>> monsterToAdd;
};
// The next wave, released once the previous enemies are dead.
struct TriggerKillMonster {
    std::vector<Ref<GameObject>> monsterNeedKills;
    std::vector<Ref<GameObject>> monsterToAdd;
};

// Scripts a story level: opens barriers, reveals objects and releases waves as guards die, and
// hides the enemies of trigger zones until the hero enters them. Each frame fires at most one
// entry of each list; fired entries leave their list.
class MapController : public Component {
public:
    static constexpr float kBarrierSlide = 30.f;        // world units along x
    static constexpr float kBarrierSlideSeconds = 1.5f;
    static constexpr float kAppearFxSeconds = 1.f;      // real time

    std::vector<TriggerKill> triggers;
    std::vector<TriggerMoving> movingTriggers;
    std::vector<TriggerMonster> monsterTriggers;
    std::vector<TriggerKillMonster> monsterKillTriggers;
    std::optional<Prefab> appearLandFx;

    void Awake() override;
    void Update() override;

    // Every object of the list is an enemy whose HP is gone (an empty list is satisfied).
    static bool AllDead(const std::vector<Ref<GameObject>>& monsters);

private:
    void OpenBarrier(TriggerKill& entry);
    void Reveal(TriggerMoving& entry);
    bool setUp_ = false;
};
