#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "services/SoundID.hpp"

// A pooled projectile of the Buddha: added to the pooled object when it is launched and removed
// when it goes back. The first touch of the hero bursts it; every other collider is ignored.
class BuddhaShot : public Component {
public:
    static constexpr float kExplosionSeconds = 1.f;

    Ref<Transform> player;
    std::optional<Prefab> exFx;
    // The straight flight that carries it; it must not outlive the shot on a reused object.
    TweenHandle flight;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Collider2D* other) override;

protected:
    virtual const char* ExplosionName() const = 0;
    virtual SoundID BurstSound() const = 0;
    virtual int32_t Damage() const = 0;  // not scaled by level
    // Back to the pool, naming its own kind.
    virtual void ReturnToPool() = 0;
};
