/*
 * Runs the defeat window in stages. Opening it stops play, credits the coins and schedules the
 * reveal; the reveal starts the count, and the end of the count brings either the doubling button
 * or the endless score. The credited amount is kept apart from the number on display, so skipping
 * or animating the counter never changes what was paid. Tweens and callbacks hold weak references
 * and check them, because the popup may be gone when they fire.
 */
#include "ui/LosePopup.hpp"

#include <algorithm>

#include "core/GameManager.hpp"
#include "core/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Text.hpp"
#include "services/AdsManager.hpp"
#include "services/Analytics.hpp"
#include "services/SoundManager.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LevelRewards.hpp"
#include "world/CoinManager.hpp"

namespace {
constexpr const char* kBestScoreKey = "BestScoreEndless";

void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}
bool Endless() { return GameManager::Instance()->isEndlessMode; }
}  // namespace

void LosePopup::OnEnable() {
    SwitchFontIfPersian();
    OpenPopupAnim();
    if (Text* t = defeatText.Get()) {
        t->gameObject()->SetActive(false);
        t->SetText(LanguageController::DefeatText());
    }
    // These two wait for the count to complete, so a window that opens again must start with them
    // hidden.
    Show(scorePannel, false);
    Show(earnX2Btn, false);
    GameManager* gm = GameManager::Instance();
    gm->isGameOver = true;
    gm->isGamePause = true;
    SoundManager* sound = SoundManager::Instance();
    sound->PlaySound(SoundID::Failed, SoundType::Replace);
    sound->StopMusic();
    if (gm->isEndlessMode) Analytics::LogScreen("Lose Endless - Score: " + std::to_string(gm->currentScore));
    else Analytics::LogScreen("Lose Level" + std::to_string(UserData::Instance()->currentLevel));

    // Without a counter text there is nothing to reveal, but the coins below are still paid.
    if (currentCoinText) {
        Show(currentCoinPanel, false);
        Ref<LosePopup> self = this;
        // The true makes the delay run in real time, so it passes whatever the game's time scale
        // is.
        revealCall_ = Tween::DelayedCall(kRevealDelaySeconds, [self] {
            if (LosePopup* p = self.Get()) p->Reveal();
        }, true).SetTarget(gameObject());
    }
    // Every coin picked up is paid, also while the level's counter still climbs; the counter
    // shows what is credited here.
    creditedEarn_ = LevelRewards::CollectedCoins();
    currentCoin = 0;
    // Paid on opening rather than after the count, so leaving early costs the player nothing.
    if (creditedEarn_ > 0) CoinManager::Instance()->IncreaseCoin(creditedEarn_);
    // Must come before the defeat is recorded below: on the very first defeat the flag is still
    // unset and the offer stays hidden, and it can show from the second one on.
    LevelRewards::ApplyFirstOfferRule(firstOfferBtn.Get(), skeleton.Get() ? skeleton.Get()->gameObject() : nullptr);
    UserData* user = UserData::Instance();
    if (!user->IsAlreadyFirstLose()) user->SetFirstLose(true);
}

void LosePopup::WriteCounter() {
    if (Text* t = currentCoinText.Get()) t->SetText(LevelRewards::CounterText(LanguageController::EarnText(), currentCoin));
}

void LosePopup::Reveal() {
    // The idle animation loops on track 0 from the moment of the reveal.
    if (SkeletonGraphic* s = skeleton.Get())
        if (AnimationState* state = s->state()) state->SetAnimation(0, "Idle", true);
    Show(currentCoinPanel, true);
    if (Text* t = defeatText.Get()) t->gameObject()->SetActive(true);
    WriteCounter();
    Ref<LosePopup> self = this;
    // Counts from the current number, 0 on a fresh opening, up to the credited coins, and each
    // update rewrites the text. The handle is kept so that SkipCount can finish it.
    count_ = Tween::To(std::function<int()>([self] { LosePopup* p = self.Get(); return p ? p->currentCoin : 0; }),
              std::function<void(int)>([self](int v) { if (LosePopup* p = self.Get()) p->currentCoin = v; }),
              creditedEarn_, kCountSeconds)
        .SetUpdate(false)
        .SetTarget(gameObject())
        .OnUpdate([self] { if (LosePopup* p = self.Get()) p->WriteCounter(); })
        .OnComplete([self] {
            LosePopup* p = self.Get();
            if (!p) return;
            // Outside the endless mode the window ends with the offer to double the coins; the
            // score steps below belong to the endless mode.
            if (!Endless()) {
                Show(p->earnX2Btn, true);
                return;
            }
            Show(p->scorePannel, true);
            const int32_t score = GameManager::Instance()->currentScore;
            if (GameObject* panel = p->scorePannel.Get())
                if (Transform* st = panel->transform()->Find("ScoreText"))
                    if (Text* t = st->gameObject()->GetComponent<Text>())
                        t->SetText(LanguageController::ScoreText(score));
            MyLeaderBoard::ReportScore(score);
            // The best score is replaced only by a strictly higher one; with nothing stored, 0 is
            // the score to beat.
            if (PlayerPrefs::GetInt(kBestScoreKey, 0) < score) PlayerPrefs::SetInt(kBestScoreKey, score);
        });
}

void LosePopup::SkipCount() {
    if (!gameObject()->activeInHierarchy()) return;
    // A tap during the delay cancels the pending call before revealing by hand, otherwise Reveal
    // would run a second time. Reveal must come before Complete because it creates the count that
    // is completed.
    if (revealCall_.IsActive()) {
        revealCall_.Kill();
        Reveal();
    }
    count_.Complete();
}

void LosePopup::LeaveTo(const std::string& scene) {
    // The first choice wins: further taps on Home or Replay must not start another scene load.
    if (isClicked) return;
    isClicked = true;
    UserData::Instance()->wasUsingSaveUs = false;
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
    LevelRewards::LoadScene(scene);
}

void LosePopup::Home() { LeaveTo(Endless() ? "Menu" : "MapSelection"); }
void LosePopup::Replay() { LeaveTo(LevelRewards::ActiveSceneName()); }
void LosePopup::OnButtonLeaderboard() { MyLeaderBoard::ShowLeaderboard(); }
void LosePopup::ViewAdsForDouble() { Show(earnX2Btn, false); }

void LosePopup::LoseDouble() {
    // The first payment is already in the balance, so only the same amount is added again while
    // the counter climbs to the double. With 40 coins it runs from 40 to 80 and 40 more are
    // credited.
    const int32_t earned = creditedEarn_;
    Ref<LosePopup> self = this;
    Tween::To(std::function<int()>([self] { LosePopup* p = self.Get(); return p ? p->currentCoin : 0; }),
              std::function<void(int)>([self](int v) { if (LosePopup* p = self.Get()) p->currentCoin = v; }),
              2 * earned, kCountSeconds)
        .SetUpdate(false)
        .SetTarget(gameObject())
        .OnUpdate([self] { if (LosePopup* p = self.Get()) p->WriteCounter(); });
    CoinManager::Instance()->IncreaseCoin(earned);
}

void LosePopup::EarnDoubleButton() {
    // The button is hidden before the advert is requested, so it cannot be pressed twice for one
    // reward.
    ViewAdsForDouble();
    Ref<LosePopup> self = this;
    AdsManager::Instance()->ShowRewarded([self](bool rewarded) {
        if (LosePopup* p = self.Get(); p && rewarded) p->LoseDouble();
    });
}
