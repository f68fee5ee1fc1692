/*
 * Sells the one-time offer: an owner gets a notice, anyone else is sent to the store, and the
 * purchase is recorded only in its callback.
 */
#include "ui/FirstOfferPopup.hpp"

#include "core/UserData.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "services/Purchaser.hpp"
#include "ui/PopupManager.hpp"

namespace {
constexpr const char* kOnceText = "Sorry! This offer can be bought ONE time.";
constexpr const char* kAddedText = "Congratulation! Your coins has been added!";
constexpr const char* kBoughtKey = "BuyFirstOrder";
}  // namespace

void FirstOfferPopup::Buy() {
    if (UserData::Instance()->WasBoughtFirstOrder()) {
        PopupManager::Instance()->ShowTextInfo(kOnceText);
        return;
    }
    if (!Purchaser::IsActive()) return;
    // The callback captures nothing, so it does not depend on this popup still existing.
    Purchaser::Instance()->BuyPackage(CoinPackage::Package8, [](CoinPackage) {
        PopupManager::Instance()->ShowTextInfo(kAddedText);
        PlayerPrefs::SetInt(kBoughtKey, 1);
    });
}
