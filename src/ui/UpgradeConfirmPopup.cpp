/*
 * Fills the confirmation window for one upgrade whenever it is enabled, and carries out the
 * purchase. The caller has to set `type` before that, because OnEnable uses it to ask
 * ZorvanUpgrade for the level, amount, cost and regeneration. Upgrade compares the balance with
 * the price at the moment of the tap, raises the level and closes. `confirmed` runs from the
 * closing callback, which lets the window behind redraw with the new level.
 */
#include "ui/UpgradeConfirmPopup.hpp"

#include <charconv>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "player/ZorvanUpgrade.hpp"
#include "ui/LanguageController.hpp"
#include "ui/PopupManager.hpp"
#include "world/CoinManager.hpp"

namespace {
constexpr const char* kRegenColor = "#48D42DFF";
void Set(const Ref<Text>& t, const std::string& value) {
    if (Text* text = t.Get()) text->SetText(value);
}
}  // namespace

std::string UpgradeConfirmPopup::FloatText(float value) {
    char buf[32];
    // to_chars writes no terminating zero, so the string is built from the range up to `end`.
    // Should the conversion fail, to_string steps in with six decimals: 0.5 would then read
    // "0.500000".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

void UpgradeConfirmPopup::OnEnable() {
    OpenPopupAnim();
    currentLevel = ZorvanUpgrade::GetCurrentLevel(ZorvanUpgrade::GetItemByType(type));
    Set(level, LanguageController::LevelText(currentLevel));
    const int32_t amount = ZorvanUpgrade::GetCurrentLevelAmount(type);
    Set(info, type == TypeUpgrade::HP ? LanguageController::HPAddedTitle(amount, Constants::HealthPerLevel)
                                      : LanguageController::EnergyAddedTitle(amount, Constants::EnergyPerLevel));
    Set(cost, LanguageController::GetRightText(std::to_string(ZorvanUpgrade::GetCurrentLevelCost(type))));
    if (Text* r = regen.Get()) {
        const bool energy = type == TypeUpgrade::Energy;
        // Set both ways, since the same popup may be enabled for HP after it was enabled for
        // energy.
        r->gameObject()->SetActive(energy);
        if (energy) {
            const std::string now = LanguageController::GetRightText(FloatText(ZorvanUpgrade::GetCurrentLevelRegen(type)));
            const std::string added = LanguageController::GetRightText(FloatText(Constants::EnergyRegenPerLevel));
            // With an added value of 0.5 the markup reads <color='#48D42DFF'>+ 0.5</color>, apart
            // from what GetRightText does to the number.
            const std::string colored = std::string("<color='") + kRegenColor + "'>+ " + added + "</color>";
            // Persian reads from the right: the numbers stand left of the caption there.
            r->SetText(Setting::isIran ? colored + " " + now + " : " + LanguageController::RegenText()
                                       : LanguageController::RegenText() + " : " + now + " " + colored);
        }
    }
    SwitchFontIfPersian();
}

void UpgradeConfirmPopup::Upgrade() {
    const int32_t price = ZorvanUpgrade::GetCurrentLevelCost(type);
    const int32_t balance = CoinManager::Instance()->currentCoin;
    // A price equal to the balance passes; a shortage leaves the window open with a notice over
    // it.
    if (balance < price) {
        // The text takes the missing amount as its first argument (it does not show it).
        PopupManager::Instance()->ShowTextInfo(LanguageController::NeedMoreCoinToUpgrade());
        return;
    }
    // Stops a further tap from buying a second level while the window is already on its way out.
    if (isClicked) return;
    ZorvanUpgrade::Instance()->Upgrade(type);
    // The callback runs later, so it holds a Ref and does nothing if the popup is gone by then.
    Ref<UpgradeConfirmPopup> self = this;
    CloseWithAnim([self] {
        if (UpgradeConfirmPopup* p = self.Get(); p && p->confirmed) p->confirmed();
    });
}
