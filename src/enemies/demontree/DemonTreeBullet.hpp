#pragma once
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"

// A poison ball of the demon tree. A rolling ball runs along its own x axis, bursts on the hero
// or on terrain and fades after a while; a falling one is steered by the tree and passes through
// terrain. It lives in the pool: Arm readies it for one flight.
class DemonTreeBullet : public Component {
public:
    static constexpr float kRollSeconds = 3.f;    // game seconds a rolling ball lasts
    static constexpr float kBurstSeconds = 1.f;   // real time, then the burst goes back
    static constexpr int32_t kDamage = 10;        // the same at every level

    Ref<Transform> player;
    float speed = 10;  // units per second
    bool isMoveHorizontal = false;
    bool isRight = false;
    const Prefab* poisonBallEx = nullptr;  // the registry's own, which lives for the run
    float liveTime = 0;  // game seconds

    void Arm(bool rolling, bool right);
    // A falling ball: climbs to `apex` over `riseSeconds`, then drops from over the hero's
    // current place to `fallBelow` under him at `fallSpeed`, and bursts.
    void RiseAndFall(Vec3 apex, float riseSeconds, float fallBelow, float fallSpeed);
    // The burst where the ball is, then the ball back to the pool.
    void Burst();

    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void Return();
};
