/*
 * Offers a revive for coins and carries out the player's answer. Opening marks the game as paused
 * at once, but time stops only when the zoom has ended. Accepting takes the coins, restores the
 * hero and lets time run again after the closing animation; refusing hides the popup immediately
 * and hands over to the lose popup. Both answers share isClicked, so only the first one counts.
 */
#include "ui/SaveMePopup.hpp"

#include <vector>

#include "core/Constants.hpp"
#include "core/GameManager.hpp"
#include "core/ObjectPool.hpp"
#include "core/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Text.hpp"
#include "player/PlatformerAnimation2D.hpp"
#include "player/PlayerHPController.hpp"
#include "services/SoundManager.hpp"
#include "ui/GUIManager.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LevelRewards.hpp"
#include "ui/PopupManager.hpp"
#include "world/CoinManager.hpp"

namespace {
// Computed afresh for the label and for the charge, so both follow the same rule.
int32_t Price() { return LevelRewards::RevivePrice(UserData::Instance()->currentLevel); }

}  // namespace

void SaveMePopup::OnEnable() {
    std::vector<GameObject*> numbers;
    GameObject::FindGameObjectsWithTag("FloatDamage", numbers);
    if (!numbers.empty()) {
        ObjectPool* pool = ObjectPool::Instance();
        for (GameObject* n : numbers) pool->RemoveObject(n);
    }
    SwitchFontIfPersian();
    OpenPopupAnim([] { Time::SetTimeScale(0); });
    GameManager::Instance()->isGamePause = true;
    if (Text* t = coin.Get()) t->SetText(LanguageController::NumberText(std::to_string(Price())));
}

void SaveMePopup::SaveMe() {
    const int32_t price = Price();
    CoinManager* coins = CoinManager::Instance();
    // Tested before isClicked is set, so a player who is short of coins can still cancel or try
    // again. Holding exactly the price is enough.
    if (coins->currentCoin < price) {
        // The text carries no number; the missing amount is passed as the callers always did.
        PopupManager::Instance()->ShowTextInfo(LanguageController::ZorvanReviceWarning());
        return;
    }
    if (isClicked) return;
    isClicked = true;
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
    coins->DecreaseCoin(price);
    UserData::Instance()->wasUsingSaveUs = true;
    if (GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag)) {
        if (auto* hp = hero->GetComponent<PlayerHPController>()) {
            hp->RecoverHP();
            hp->BecomeImmortal();
        }
        if (auto* anim = hero->GetComponent<PlatformerAnimation2D>()) anim->SetAnimation(0, "Idle", true);
        GameManager* gm = GameManager::Instance();
        gm->isGameOver = false;
        gm->isGamePause = false;
    }
    Ref<GameObject> go = gameObject();
    // Time restarts even if the popup object is already gone. Closing also kills an opening zoom
    // still under way, so its completion cannot stop time afterwards.
    ClosePopupAnim([go] {
        if (GameObject* g = go.Get()) g->SetActive(false);
        Time::SetTimeScale(1);
    });
}

void SaveMePopup::Cancel() {
    if (isClicked) return;
    isClicked = true;
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
    // A cancel during the opening zoom must not let the zoom's end stop time under the lose popup.
    StopOpening();
    gameObject()->SetActive(false);
    GUIManager::Instance()->OpenPopupLose();
    // Needed when the zoom had already ended and set the time scale to 0.
    Time::SetTimeScale(1);
}
