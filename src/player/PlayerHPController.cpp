#include "player/PlayerHPController.hpp"

#include "core/Constants.hpp"
#include "engine/core/Time.hpp"

void PlayerHPController::Start() {
    maxHP = currentHP = Constants::BaseHealth + Constants::HealthPerLevel * (hpUpgradeLevel - 1);
    maxEnergy = Constants::BaseEnergy + Constants::EnergyPerLevel * (energyUpgradeLevel - 1);
    currentEnergy = static_cast<float>(maxEnergy);
    energySpeed = Constants::BaseEnergyRegen + Constants::EnergyRegenPerLevel * float(energyUpgradeLevel - 1);
    isImmortal = false;
}

void PlayerHPController::Update() {
    if (currentEnergy <= static_cast<float>(maxEnergy)) currentEnergy += Time::deltaTime() * energySpeed;
    if (currentHP < 0) currentHP = 0;
}

void PlayerHPController::OnSwordDamage(int32_t damage) {
    if (isImmortal) return;
    currentHP -= GameHelper::GetRandomDamage(damage, 3);
}
