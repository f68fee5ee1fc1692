#pragma once
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/RecycledStorage.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"

// The demon bird's fireball: flies straight at where the hero was when it was shot and bursts on
// him or on terrain. The bird arms it on a pooled fireball for one shot; on its way back to the
// pool it is switched off again (other shooters use the same fireball).
// Added to a pooled fireball the first time a bird shoots it: its storage is made with the level.
class DemonBirdBullet : public Component, public RecycledStorage<DemonBirdBullet> {
public:
    static constexpr float kBurstSeconds = 1.f;  // real time, then the burst goes back
    static constexpr int32_t kDamage = 10;       // before level scaling
    // A fireball that meets nothing is taken back once far out of anyone's sight, so that shots
    // into the open sky do not pile up for the rest of the level.
    static constexpr float kMaxFlight = 40.f;    // units

    Ref<Transform> player;
    Vec2 dir{0, 0};
    float speed = 8;  // units per second
    const Prefab* fireballEx = nullptr;  // the registry's own, which lives for the run

    void Arm();
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void Burst();
    void Return();
    float flown_ = 0;
};
