#pragma once
#include <optional>

#include "enemies/Monster.hpp"
#include "engine/tween/Tween.hpp"

// A destructible that only sits there: it flinches when hit and bursts when destroyed. It drops
// no coins.
class ChumController : public Monster {
public:
    static constexpr float kIdleAfterHit = 0.2f;      // s
    static constexpr float kExplosionSeconds = 2.f;   // real time, then back to the pool

    TweenHandle idle;
    const Prefab* exFx = nullptr;  // the registry's own, which lives for the run
    bool isCreateCoin = false;

    void Start() override;
    std::string KindName() const override { return "Chum"; }

private:
    void OnHit();
    void OnDead();
};
