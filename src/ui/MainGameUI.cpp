#include "ui/MainGameUI.hpp"

#include <vector>

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "ui/LanguageController.hpp"

void MainGameUI::Start() {
    if (!Setting::isIran) return;
    const std::string& font = LanguageController::Instance()->iranFont;
    std::vector<Text*> texts;
    gameObject()->GetComponentsInChildren<Text>(texts, true);
    for (Text* t : texts) t->SetFont(font);
}
