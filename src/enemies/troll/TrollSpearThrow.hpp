#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/tween/Tween.hpp"

// A thrown spear: launched at 45 degrees so that its arc ends at the hero, turning its point
// along its flight; it hurts the hero once and flies through terrain. It lives in the pool:
// Launch arms it for one flight, and it goes back there on a hit or after its lifetime.
class TrollSpearThrow : public Component {
public:
    static constexpr float kLifetime = 3.f;   // s
    static constexpr float kTurnRate = 5.f;   // fraction of the turn per second

    float power = 3;  // gravity scale and factor of the launch speed
    Ref<Transform> player;

    void Launch();
    // The launch velocity from `from` towards `target` under gravity `g` times `power`.
    static Vec2 LaunchVelocity(Vec2 from, Vec2 target, float g, float power);

    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void Return();
    TweenHandle life_;
};
