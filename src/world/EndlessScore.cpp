/*
 * Polls the score and the language generation, so a language switch alone also redraws an
 * unchanged number.
 */
#include "world/EndlessScore.hpp"

#include <string>

#include "core/GameManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LanguageSwitch.hpp"

void EndlessScore::Update() {
    const int32_t score = GameManager::Instance()->currentScore;
    // `shown_` starts at -1, so a first score of 0 is still written.
    if (score == shown_ && language_ == LanguageSwitch::Generation()) return;
    shown_ = score;
    language_ = LanguageSwitch::Generation();
    if (Text* t = GetComponent<Text>()) t->SetText(LanguageController::GetRightText(std::to_string(score)));
}
