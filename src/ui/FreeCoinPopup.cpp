/*
 * Runs the free-coin window, whose widgets are filled in from outside. Each time it is enabled it
 * sets the texts for the current language, restarts the first-offer pulse and picks the buttons
 * for the region. While open, it rewrites the balance only when the number changes, and the social
 * buttons all pay through TakeReward.
 */
#include "ui/FreeCoinPopup.hpp"

#include "core/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Text.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LevelRewards.hpp"
#include "ui/PopupManager.hpp"
#include "world/CoinManager.hpp"

namespace {
constexpr const char* kAlreadyText = "You already earn this!";
// The amount is written out here, so it must change together with kRewardCoins.
constexpr const char* kRewardText = "Congratulation, 200 coins has been added!";

void Set(const Ref<Text>& t, const std::string& value) {
    if (Text* text = t.Get()) text->SetText(value);
}
// The button that holds a caption is the caption's parent.
void ShowButtonOf(const Ref<Text>& caption, bool on) {
    if (Text* t = caption.Get())
        if (Transform* button = t->transform()->parent()) button->gameObject()->SetActive(on);
}
}  // namespace

void FreeCoinPopup::OnEnable() {
    Set(freeCoinText, LanguageController::FreeCoinText());
    Set(shareFbText, LanguageController::ShareFBText());
    Set(shareGGText, LanguageController::ShareGoogleText());
    Set(rateUsText, LanguageController::RateUsText());
    Set(likeFB, LanguageController::LikeFBText());
    Set(joinGroup, LanguageController::JoinFBText());
    Set(watchAds, LanguageController::WatchAdsText());
    Set(joinInstagram, LanguageController::JoinInstagramText());
    Set(joinTelegram, LanguageController::JoinTelegramText());
    OpenPopupAnim();
    if (GameObject* b = firstOfferBtn.Get()) {
        LevelRewards::ApplyFirstOfferRule(b);
        // The old pulse is stopped and the scale put back to 1 first; otherwise the new one would
        // start from a size left in mid-pulse.
        loop.Kill();
        b->transform()->SetLocalScale(Vec3::One());
        loop = Tween::Scale(b->transform(), Vec3{kPulseScale, kPulseScale, 0}, kPulseSeconds)
                   .SetEase(Ease::OutQuad)
                   .SetLoops(-1, LoopType::Yoyo)
                   .SetUpdate(true);
    }
    if (Setting::isIran) {
        ShowButtonOf(joinGroup, false);
        ShowButtonOf(joinTelegram, true);
        ShowButtonOf(joinInstagram, true);
    }
    SwitchFontIfPersian();
    // Makes the next Update write the balance again, even if the number is unchanged.
    shownBalance_ = -1;
}

void FreeCoinPopup::Update() {
    const int32_t balance = CoinManager::Instance()->currentCoin;
    if (balance != shownBalance_) {
        shownBalance_ = balance;
        Set(coin, LanguageController::GetRightText(std::to_string(balance)));
    }
    CheckOnBack([this] { BackClose(); });
}

void FreeCoinPopup::BackClose() {
    // The popup may be gone when the closing animation ends, so the callback holds a Ref.
    Ref<FreeCoinPopup> self = this;
    CloseWithAnim([self] {
        if (FreeCoinPopup* p = self.Get()) p->loop.Kill();
    });
}

void FreeCoinPopup::ClosePopup() {
    if (isClicked) return;
    loop.Complete();
    CloseWithAnim();
}

// Pays once for each type. The check for earlier use comes before the link, the record and the
// coins, so a repeat press only shows a notice. A first press takes a balance of 350 to 550.
void FreeCoinPopup::TakeReward(SaveMeType type) {
    if (isClicked) return;
    UserData* user = UserData::Instance();
    PopupManager* pm = PopupManager::Instance();
    if (user->IsAlreadyUse(type)) {
        pm->ShowTextInfo(kAlreadyText);
        return;
    }
    // Only configured web links reach the browser; the reward does not wait for the action.
    Application::OpenURL(UserData::UrlForType(type));
    user->GetCoinUsing(type);
    pm->ShowTextInfo(kRewardText);
    CoinManager::Instance()->IncreaseCoin(kRewardCoins);
}
