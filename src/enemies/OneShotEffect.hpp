#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

// A short effect that plays again from the start each time it is enabled (pooled effects are
// re-enabled rather than rebuilt): its particle bursts restart, its sprites pop in and fade.
class OneShotEffect : public Component {
public:
    float popSeconds = 0.3f;
    float startScale = 0.4f;  // of the template's scale
    float fadeDelay = 0.15f;  // s before the sprites start to fade
    float fadeSeconds = 0.45f;

    void OnEnable() override;
    void OnReserved() override;

private:
    bool captured_ = false;
    std::vector<Vec3> baseScales_;
    // Kept between plays so that a pooled effect restarts without allocating.
    std::vector<class ParticleSystem*> systems_;
    std::vector<class SpriteRenderer*> sprites_;
};
