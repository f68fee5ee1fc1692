#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class PlayerHPController;
class Text;

// The hero's HP bar: scales its image horizontally with the HP left and labels it "HP / max".
class HeathBar : public Component {
public:
    Ref<PlayerHPController> playerHP;
    Ref<Text> text;  // optional label
    float hpPercent = 1;
    Vec3 startScale = Vec3::One();

    void Start() override;
    void Update() override;

private:
    int32_t shownCurrent_ = -1, shownMax_ = -1;
    uint32_t shownLanguage_ = 0;
};

// The same for energy; the label rounds the current energy to the nearest integer (halves to even).
class EnergyBar : public Component {
public:
    Ref<PlayerHPController> playerHP;
    Ref<Text> text;
    float energyPercent = 1;
    Vec3 startScale = Vec3::One();

    void Start() override;
    void Update() override;

private:
    int32_t shownCurrent_ = -1, shownMax_ = -1;
    uint32_t shownLanguage_ = 0;
};

namespace HudText {
// "{0} / {1}", shaped in the Persian build.
std::string BarLabel(int32_t current, int32_t max);
// Nearest integer, halves to even (36.5 -> 36, 37.5 -> 38).
int32_t RoundHalfEven(float value);
}  // namespace HudText
