/*
 * Holds the small rules the result popups have in common, as free functions without state of their
 * own. They read the game, the user's data and the active scene afresh on each call.
 */
#include "ui/LevelRewards.hpp"

#include <algorithm>

#include "core/Constants.hpp"
#include "core/FadePanel.hpp"
#include "core/GameManager.hpp"
#include "core/UserData.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "ui/LanguageController.hpp"

namespace LevelRewards {

int32_t CollectedCoins() {
    const GameManager* game = GameManager::Instance();
    // With 30 earned and 45 displayed this gives 45; the zero keeps a negative count from being
    // paid out.
    return std::max({int32_t{0}, game->currentCoinEarn, game->currentCoinDisplay});
}

std::string CounterText(const std::string& caption, int32_t value) {
    const std::string number = "<color='#FFC152FF'>" + LanguageController::NumberText(std::to_string(value)) + "</color>";
    if (Setting::isIran) return number + " :" + caption;
    return caption + ": " + number;
}

void ApplyFirstOfferRule(GameObject* firstOfferBtn, GameObject* standsInItsPlace) {
    if (!firstOfferBtn) return;
    UserData* user = UserData::Instance();
    const bool shown = user->IsAlreadyFirstLose() && !user->WasBoughtFirstOrder();
    firstOfferBtn->SetActive(shown);
    if (standsInItsPlace) standsInItsPlace->SetActive(!shown);
}

void LoadScene(const std::string& name) { FadePanel::Instance()->LoadLevel(name); }

std::string ActiveSceneName() {
    Engine* e = Engine::Current();
    // Without an engine or an active scene the name is empty.
    const Scene* s = e ? e->scenes().GetActiveScene() : nullptr;
    return s ? s->name() : std::string();
}

Button* TapToSkip(GameObject* popupRoot) {
    Button* b = popupRoot->AddComponent<Button>();
    b->pressedScale = 1;   // the window must not shrink under the finger
    b->navigable = false;  // keys move between the popup's real buttons
    return b;
}

}  // namespace LevelRewards
