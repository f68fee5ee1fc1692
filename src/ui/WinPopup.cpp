/*
 * Runs the win window from its opening until the player leaves the level. OnEnable credits the
 * coins straight away, then a delayed call leads to Reveal, which shows the panels and counts up
 * numbers that are already settled. SkipCount cuts the wait and the count short. The ×2 button
 * appears once the count is done, and a rewarded video leads from it to WinDouble. Tweens, the
 * quit subscription and the ad callback may report after the popup is gone, so they hold a Ref and
 * test it.
 */
#include "ui/WinPopup.hpp"

#include <SDL_events.h>

#include <algorithm>
#include <cmath>

#include "core/Constants.hpp"
#include "core/GameManager.hpp"
#include "core/UserData.hpp"
#include "engine/backend/EventHub.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "services/AdsManager.hpp"
#include "services/Analytics.hpp"
#include "services/SoundManager.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LevelRewards.hpp"
#include "world/CoinManager.hpp"

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}
void ShowText(const Ref<Text>& t, bool on) {
    if (Text* x = t.Get()) x->gameObject()->SetActive(on);
}
int32_t Bonus() { return LevelRewards::LevelBonus(UserData::Instance()->currentLevel); }
}  // namespace

void WinPopup::OnEnable() {
    SwitchFontIfPersian();
    OpenPopupAnim();
    SoundManager* sound = SoundManager::Instance();
    sound->PlaySound(SoundID::WinGame, SoundType::Replace);
    sound->StopMusic();
    GameManager::Instance()->isGamePause = true;
    if (Text* t = victoryText.Get()) {
        t->SetText(LanguageController::VictoryText());
        // Stays hidden until Reveal switches it on together with the coin panels.
        t->gameObject()->SetActive(false);
    }
    UserData* user = UserData::Instance();
    Analytics::LogScreen("Win Level" + std::to_string(user->currentLevel));
    // Marks a win on the furthest level as not yet stored, for OnAppQuit to act on. With
    // lastedLevel at 5, winning level 5 sets the flag and replaying level 3 leaves it alone.
    if (user->currentLevel >= user->lastedLevel) user->isRecentWin = true;

    Show(earnX2Btn, false);
    // Without a coin text no reveal is scheduled; the coins further down are credited all the
    // same.
    if (currentCoinText) {
        Show(currentCoinPanel, false);
        Show(bonusCoinPanel, false);
        Ref<WinPopup> self = this;
        // The handle is kept so that SkipCount can tell whether the reveal is still to come. The
        // argument true makes the delay run in real time, since the game has just been marked as
        // paused.
        revealCall_ = Tween::DelayedCall(kRevealDelaySeconds, [self] {
            if (WinPopup* p = self.Get()) p->Reveal();
        }, true).SetTarget(gameObject());
    }
    for (size_t i = 0; i < stars.size(); ++i) {
        RectTransform* star = stars[i].Get();
        if (!star) continue;
        Transform* t = star->transform();
        star->scaleAnimates = true;  // one raster of it, drawn growing
        t->SetLocalScale({0, 0, 1});
        // Three stars would start at 0.55, 1.10 and 1.65 seconds. The last is full size at 2.0,
        // well before the reveal at 2.833.
        Tween::Scale(t, Vec3{1, 1, 1}, 0.35f)
            .SetEase(Ease::OutBack, 2.5f)
            .SetDelay(kStarFirstSeconds + kStarGapSeconds * float(i))
            .SetUpdate(true)
            .OnStart([] { SoundManager::Instance()->PlaySound(SoundID::CoinStep, SoundType::New); });
    }

    // Every coin picked up is paid, also when the level's counter is still climbing after the
    // last pickup; the counters show what is credited here. With nothing collected nothing is
    // paid, while the bonus counter still counts up.
    creditedEarn_ = LevelRewards::CollectedCoins();
    // Both amounts are fixed here and used for the count and for WinDouble, so later changes to
    // the level's own counters do not alter what is shown.
    creditedBonus_ = Bonus();
    currentCoin = bonusCoin = 0;
    // Collected coins and bonus go in as one sum: 30 coins with a bonus of 50 credit 80.
    if (creditedEarn_ > 0) CoinManager::Instance()->IncreaseCoin(creditedEarn_ + creditedBonus_);
    LevelRewards::ApplyFirstOfferRule(firstOfferBtn.Get(), skeleton.Get() ? skeleton.Get()->gameObject() : nullptr);

    // A token of 0 means not subscribed. The test keeps a repeated enable from adding a second
    // subscription.
    if (!quitToken_) {
        Ref<WinPopup> self = this;
        quitToken_ = EventHub::Subscribe([self](const SDL_Event& e) {
            if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING)
                if (WinPopup* p = self.Get()) p->OnAppQuit();
        });
    }
}

void WinPopup::OnDisable() {
    if (quitToken_) EventHub::Unsubscribe(quitToken_);
    // Clearing the token makes a second call harmless, which OnDestroy relies on when the popup
    // was disabled before it is destroyed.
    quitToken_ = 0;
}

void WinPopup::OnDestroy() {
    OnDisable();
    Popup::OnDestroy();
}

void WinPopup::OnAppQuit() {
    // The progress of a first win is stored even when the player quits on this popup.
    UserData* user = UserData::Instance();
    // A hidden popup or a replayed older level has nothing to store.
    if (!gameObject()->activeInHierarchy() || !user->isRecentWin) return;
    // Once only: a second quit event (terminate after quit) must not unlock a second level.
    user->isRecentWin = false;
    user->NextLevel();
}

// Writes the running fields, not the credited amounts. The count tweens change a field first and
// then call this from OnUpdate.
void WinPopup::WriteCounters() {
    if (Text* t = currentCoinText.Get()) t->SetText(LevelRewards::CounterText(LanguageController::EarnText(), currentCoin));
    if (Text* t = bonusCoinText.Get()) t->SetText(LevelRewards::CounterText(LanguageController::BonusText(), bonusCoin));
}

// Reached from the delayed call or early from SkipCount. The counters are written once before the
// count starts, so the panels open on the current numbers, which are 0 after OnEnable. The count
// then takes three seconds: one for the coins, one of pause, one for the bonus.
void WinPopup::Reveal() {
    if (SkeletonGraphic* s = skeleton.Get())
        if (AnimationState* state = s->state()) state->SetAnimation(0, "Idle", true);
    Show(currentCoinPanel, true);
    Show(bonusCoinPanel, true);
    ShowText(victoryText, true);
    WriteCounters();
    Ref<WinPopup> self = this;
    auto write = [self] {
        if (WinPopup* p = self.Get()) p->WriteCounters();
    };
    // The member pointer lets one getter and one setter serve both counters. Once the popup is
    // gone the getter gives 0 and the setter drops the value.
    auto get = [self](int32_t WinPopup::*field) {
        return [self, field] { WinPopup* p = self.Get(); return p ? p->*field : 0; };
    };
    auto set = [self](int32_t WinPopup::*field) {
        return [self, field](int v) { if (WinPopup* p = self.Get()) p->*field = v; };
    };
    // Also kept in count_, through which SkipCount finishes the count.
    Sequence seq = count_ = Tween::NewSequence();
    seq.Append(Tween::To(std::function<int()>(get(&WinPopup::currentCoin)), std::function<void(int)>(set(&WinPopup::currentCoin)),
                         creditedEarn_, kCountSeconds).OnUpdate(write));
    seq.AppendInterval(kBetweenCountsSeconds);
    seq.Append(Tween::To(std::function<int()>(get(&WinPopup::bonusCoin)), std::function<void(int)>(set(&WinPopup::bonusCoin)),
                         creditedBonus_, kCountSeconds).OnUpdate(write));
    // The ×2 button is held back until the count ends because WinDouble runs tweens on the same
    // two fields, and two sets at once would overwrite each other.
    seq.SetUpdate(false).SetTarget(gameObject()).OnComplete([self] {
        WinPopup* p = self.Get();
        if (!p) return;
        Show(p->earnX2Btn, true);
        if (GameObject* b = p->earnX2Btn.Get()) Tween::PunchScale(b->transform(), Vec3{0.2f, 0.2f, 0}, kPunchSeconds, 1, 1.f);
    });
}

void WinPopup::SkipCount() {
    if (!gameObject()->activeInHierarchy()) return;
    // A pending reveal is killed and run by hand. This has to come before the last line, since
    // Reveal creates the sequence that is completed there, and the kill keeps Reveal from running
    // a second time.
    if (revealCall_.IsActive()) {
        revealCall_.Kill();
        Reveal();
    }
    for (const Ref<RectTransform>& star : stars)
        if (RectTransform* s = star.Get()) Tween::Kill(s->transform(), true);
    count_.Complete();
}

// Common way out for Home, Next and Replay. The first tap sets isClicked, so further taps on any
// of the three cannot load another scene.
void WinPopup::LeaveTo(const std::string& scene) {
    if (isClicked) return;
    isClicked = true;
    UserData::Instance()->wasUsingSaveUs = false;
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
    LevelRewards::LoadScene(scene);
}

void WinPopup::Home() { LeaveTo("Menu"); }
void WinPopup::Next() { LeaveTo("MapSelection"); }
void WinPopup::Replay() { LeaveTo(LevelRewards::ActiveSceneName()); }

void WinPopup::ClosePopup() {
    // The callback holds the object itself, which may have been destroyed by the time the closing
    // animation ends.
    Ref<GameObject> go = gameObject();
    ClosePopupAnim([go] {
        if (GameObject* g = go.Get()) g->SetActive(false);
    });
}

// Only hides the button; the video is requested in EarnDoubleButton.
void WinPopup::ViewAdsForDouble() { Show(earnX2Btn, false); }

// Runs both counters from their present values to the multiplier times the credited amounts. The
// coins are added right away and do not wait for the tweens, so leaving during the count loses
// nothing.
void WinPopup::WinDouble() {
    const int32_t earned = creditedEarn_, bonus = creditedBonus_;
    const auto m = Constants::ViewAdsBonusMultipler;
    Ref<WinPopup> self = this;
    auto write = [self] {
        if (WinPopup* p = self.Get()) p->WriteCounters();
    };
    // Float tweens rounded at each step (halves to even), as the counters show whole coins.
    auto counter = [self, write](int32_t WinPopup::*field, float end) {
        return Tween::To(std::function<float()>([self, field] { WinPopup* p = self.Get(); return p ? float(p->*field) : 0.f; }),
                         std::function<void(float)>([self, field](float v) {
                             // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4; a
                             // plain cast would cut off the fraction and lag behind.
                             if (WinPopup* p = self.Get()) p->*field = static_cast<int32_t>(std::nearbyint(v));
                         }),
                         end, kCountSeconds)
            .OnUpdate(write);
    };
    Sequence seq = Tween::NewSequence();
    seq.Append(counter(&WinPopup::currentCoin, m * float(earned)));
    // Join runs the bonus beside the coins, unlike Reveal, which counts them one after the other.
    seq.Join(counter(&WinPopup::bonusCoin, m * float(bonus)));
    seq.SetUpdate(false).SetTarget(gameObject());
    CoinManager::Instance()->IncreaseCoin(earned);
    CoinManager::Instance()->IncreaseCoin(bonus);
}

void WinPopup::EarnDoubleButton() {
    // Hidden before the ad is requested, so a second tap cannot ask for another one. It stays
    // hidden when the video brings no reward.
    ViewAdsForDouble();
    Ref<WinPopup> self = this;
    AdsManager::Instance()->ShowRewarded([self](bool rewarded) {
        if (WinPopup* p = self.Get(); p && rewarded) p->WinDouble();
    });
}
