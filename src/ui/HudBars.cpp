/*
 * Drives two HUD bars from the hero's live numbers. Start records the bar's designed scale and,
 * unless a hero was assigned, looks one up; Update then turns HP or energy into a 0 to 1 share,
 * stretches the bar and refreshes its label. Start must run first, because the scale it stores is
 * the base of each later stretch. A bar left without a hero stays as it is, since Update doesn't
 * search again.
 */
#include "ui/HudBars.hpp"

#include <cmath>
#include <string>

#include "core/GameManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "player/PlayerHPController.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LanguageSwitch.hpp"

namespace HudText {
std::string BarLabel(int32_t current, int32_t max) {
    return LanguageController::GetRightText(std::to_string(current) + " / " + std::to_string(max));
}
// nearbyint follows the current rounding mode, and the default one sends halves to even;
// std::round would turn 36.5 into 37.
int32_t RoundHalfEven(float value) { return static_cast<int32_t>(std::nearbyint(value)); }
}  // namespace HudText

namespace {
PlayerHPController* FindHero() {
    GameObject* hero = GameManager::Instance()->player.Get();
    return hero ? hero->GetComponent<PlayerHPController>() : nullptr;
}

// A max of 0 gives an empty bar instead of a division by zero; 150 of 100 is held at 1.
float Fraction(float current, float max) { return max > 0 ? Mathf::Clamp01(current / max) : 0.f; }

void ApplyBar(Transform* t, Vec3 start, float percent) { t->SetLocalScale({percent * start.x, start.y, start.z}); }

void Label(const Ref<Text>& text, int32_t current, int32_t max, int32_t& shownCurrent, int32_t& shownMax,
           uint32_t& shownLanguage) {
    Text* t = text.Get();
    const uint32_t language = LanguageSwitch::Generation();
    // The language generation is compared too, because unchanged numbers still need new digits
    // after a switch.
    if (!t || (current == shownCurrent && max == shownMax && language == shownLanguage)) return;
    shownCurrent = current, shownMax = max, shownLanguage = language;
    t->SetText(HudText::BarLabel(current, max));
}
}  // namespace

void HeathBar::Start() {
    startScale = transform()->localScale();
    if (!playerHP) playerHP = FindHero();
}

void HeathBar::Update() {
    PlayerHPController* hp = playerHP.Get();
    if (!hp) return;
    hpPercent = Fraction(float(hp->currentHP), float(hp->maxHP));
    ApplyBar(transform(), startScale, hpPercent);
    // HP may dip below 0 until the hero clamps it in his next frame; the label never shows that.
    Label(text, hp->currentHP < 0 ? 0 : hp->currentHP, hp->maxHP, shownCurrent_, shownMax_, shownLanguage_);
}

void EnergyBar::Start() {
    startScale = transform()->localScale();
    if (!playerHP) playerHP = FindHero();
}

void EnergyBar::Update() {
    PlayerHPController* hp = playerHP.Get();
    if (!hp) return;
    energyPercent = Fraction(hp->currentEnergy, float(hp->maxEnergy));
    ApplyBar(transform(), startScale, energyPercent);
    // The bar keeps the fraction that the label rounds away: 99.6 of 100 reads "100 / 100" at
    // scale 0.996.
    Label(text, HudText::RoundHalfEven(hp->currentEnergy), hp->maxEnergy, shownCurrent_, shownMax_, shownLanguage_);
}
