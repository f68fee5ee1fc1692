#pragma once
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/tween/Tween.hpp"

// A fireball of the Taurus's rain: it appears high above its landing point and falls onto it;
// the hero it touches on the way takes the blast.
class TaurusFireball : public Component {
public:
    static constexpr float kStartAbove = 20.f;   // units above the template's height
    static constexpr float kFallSeconds = 3.f;
    static constexpr int32_t kDamage = 20;       // not scaled by level
    static constexpr float kExplosionSeconds = 1.f;

    Vec2 destination{0, 0};
    Ref<Transform> player;
    std::optional<Prefab> fireballEx;

    static constexpr float kMarkerFrom = 0.3f, kMarkerTo = 1.f;  // scale of the landing mark
    static constexpr Vec2 kMarkerSize{1.8f, 0.45f};

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void Land();
    void MarkLanding();
    TweenHandle fall_;
    // A glow on the ground where it will land, growing as it falls.
    Ref<GameObject> marker_;
};
