#include "world/EndlessScore.hpp"

#include <string>

#include "core/GameManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "ui/LanguageController.hpp"

void EndlessScore::Update() {
    const int32_t score = GameManager::Instance()->currentScore;
    if (score == shown_) return;
    shown_ = score;
    if (Text* t = GetComponent<Text>()) t->SetText(LanguageController::GetRightText(std::to_string(score)));
}
