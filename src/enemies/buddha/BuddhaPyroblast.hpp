/*
 * The heavy shot: twice the fireball's damage, its own burst sound, and the slam's ring of fire as
 * its explosion.
 */
#pragma once
#include "enemies/buddha/BuddhaShot.hpp"

// The large charged blast.
class BuddhaPyroblast final : public BuddhaShot {
public:
    static constexpr int32_t kDamage = 40;
    static constexpr const char* kExplosion = "FX_BanTayDapDat";

protected:
    const char* ExplosionName() const override { return kExplosion; }
    SoundID BurstSound() const override { return SoundID::ExploseLong; }
    int32_t Damage() const override { return kDamage; }
    void ReturnToPool() override;
};
