/*
 * Fills the coin shop's labels when it is enabled, keeps the balance on screen current, and starts
 * purchases and rewarded videos. Neither of those writes the balance text: Update compares the
 * coin manager's amount with the last one shown and redraws it when they differ.
 */
#include "ui/AddCoinPopup.hpp"

#include "engine/ui/Text.hpp"
#include "services/AdsManager.hpp"
#include "services/CoinPackageHelper.hpp"
#include "services/Purchaser.hpp"
#include "services/SoundManager.hpp"
#include "ui/LanguageController.hpp"
#include "ui/ToastUIPrefab.hpp"
#include "world/CoinManager.hpp"

namespace {
void Set(const Ref<Text>& t, const std::string& value) {
    if (Text* text = t.Get()) text->SetText(value);
}
}  // namespace

void AddCoinPopup::OnEnable() {
    Set(buyCoinText, LanguageController::BuyCoinText());
    Set(freeText, LanguageController::FreeText());
    Set(watchVideoText, LanguageController::WatchVideoText());
    for (int i = 0; i < kPacks; ++i) {
        // The cast relies on CoinPackage running from 0 in the order of the label arrays, Package1
        // first.
        const auto pack = static_cast<CoinPackage>(i);
        Set(_coinsPackage[size_t(i)], LanguageController::GetRightText(std::to_string(CoinPackageHelper::GetCoins(pack))));
        Set(_costPackage[size_t(i)], LanguageController::GetRightText(CoinPackageHelper::PriceLabel(pack)));
    }
    // -1 stands for nothing shown yet, so the next Update writes the balance even if it is 0.
    shownBalance_ = -1;
    ClosablePopup::OnEnable();
}

void AddCoinPopup::Update() {
    ClosablePopup::Update();
    const int32_t balance = CoinManager::Instance()->currentCoin;
    if (balance != shownBalance_) {
        shownBalance_ = balance;
        Set(balanceText, LanguageController::GetRightText(std::to_string(balance)));
    }
}

// Without an active store only the button sound plays.
void AddCoinPopup::Buy(CoinPackage package) {
    // The coins arrive through the store's delivery; the screens' balances follow on their own.
    if (Purchaser::IsActive()) Purchaser::Instance()->BuyPackage(package, [](CoinPackage) {});
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
}

void AddCoinPopup::WatchAds() {
    // A false result pays nothing and shows the no-ad message instead.
    AdsManager::Instance()->ShowRewarded([](bool rewarded) {
        if (rewarded) CoinManager::Instance()->IncreaseCoin(kVideoCoins);
        else ToastController::Show(&LanguageController::NoAdAvailableText);
    });
}
