/*
 * Fills in what BuddhaShot leaves open for the volley's shots: a flat 20 damage, the explosion
 * effect and the sound of the burst.
 */
#pragma once
#include "enemies/buddha/BuddhaShot.hpp"

// One of the volley's three fireballs.
class BuddhaFireball final : public BuddhaShot {
public:
    static constexpr int32_t kDamage = 20;
    static constexpr const char* kExplosion = "FX_FireBall_Explosion";

protected:
    const char* ExplosionName() const override { return kExplosion; }
    SoundID BurstSound() const override { return SoundID::Explose; }
    int32_t Damage() const override { return kDamage; }
    void ReturnToPool() override;
};
