#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/tween/Tween.hpp"

class Transform;

// A pooled floating number: rises, sinks back while fading, returns to the pool.
class FloatingDamageController : public Component {
public:
    static constexpr float kRise = 100.f;           // canvas units
    static constexpr float kRiseSeconds = 0.5f;
    static constexpr float kFallSeconds = 0.6f;
    static constexpr float kFadeSeconds = 0.5f;

    int32_t damageText = 0;

    void Start() override;
    void OnEnable() override;
    void SetDamage(int32_t damage, Transform* target);

private:
    Sequence motion_;
};

// The critical-hit number: a quick rise, then a shake; no fade.
class FloatingDamageCritController : public Component {
public:
    static constexpr float kRise = 100.f;  // canvas units
    static constexpr float kRiseSeconds = 0.2f;
    static constexpr float kShakeSeconds = 1.f;
    static constexpr float kShakeStrength = 10.f;
    static constexpr int kShakeVibrato = 20;
    static constexpr float kShakeRandomness = 90.f;

    int32_t damageText = 0;

    void SetDamage(int32_t damage, Transform* target);

private:
    Sequence motion_;
};
