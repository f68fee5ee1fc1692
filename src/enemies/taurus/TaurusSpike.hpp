#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/RecycledStorage.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

class TaurusController;

// A rock spike of the Taurus: it rises over the boss, swings aside and back, hovers shaking, then
// flies through where the hero stands. It hurts only once launched.
// Added at each spawn and destroyed with its use: its storage is kept for the next.
class TaurusSpike : public Component, public RecycledStorage<TaurusSpike> {
public:
    static constexpr int32_t kDamage = 20;           // not scaled by level
    static constexpr float kRiseSeconds = 1.6f;
    static constexpr float kSwingSeconds = 0.75f;    // out, then the same back
    static constexpr float kShakeBase = 1.5f, kShakePerSpike = 0.5f;
    static constexpr float kShakeStrength = 0.1f;
    static constexpr int kShakeVibrato = 20;
    static constexpr float kShakeRandomness = 10.f;
    static constexpr float kOvershoot = 5.f;         // units past the hero
    static constexpr float kSecondsPerUnit = 0.125f;

    Ref<Transform> player;
    Ref<TaurusController> owner;  // counts the spikes still to come
    bool canAttack = false;

    void Start() override;
    // Rises to `topY` while swinging to `swingX` and back to `restX`, hovers `hover` seconds,
    // then flies.
    void Rise(float topY, float swingX, float restX, float hover);
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void Fly();
    TweenHandle shake_, flight_;
};
