#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class PlatformerMotor2D;

// The hero's hit points and energy (the part the motor and the run report use: amounts, energy
// regeneration, immunity and the damage intake without its effects).
class PlayerHPController : public Component {
public:
    int32_t maxHP = 0;
    int32_t currentHP = 0;
    int32_t maxEnergy = 0;
    float currentEnergy = 0;
    bool isImmortal = false;
    float energySpeed = 0.5f;

    // Upgrade levels the amounts come from (1 = not upgraded).
    int32_t hpUpgradeLevel = 1;
    int32_t energyUpgradeLevel = 1;

    void Start() override;
    void Update() override;

    void OnSwordDamage(int32_t damage);
    void OnBulletDamage(int32_t damage) { OnSwordDamage(damage); }
    bool isDie() const { return currentHP <= 0; }
    void RecoverHP() { currentHP = maxHP; }
};
