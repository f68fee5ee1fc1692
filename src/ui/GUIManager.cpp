/*
 * Drives a scene's interface: the title logo, the coin counters, the sound switches and the
 * buttons that open popups or start play. Widgets are optional, so a scene that lacks one simply
 * skips its part. Start schedules the timed effects and sets up the PopupManager, and Update then
 * compares the last shown numbers with the current ones. Play leads through an optional
 * advertisement to GoToMap, which picks the next scene, while PlayEndless loads its scene
 * directly. Delayed work holds Refs or has a target, since the scene can go away first.
 */
#include "ui/GUIManager.hpp"

#include "core/FadePanel.hpp"
#include "core/GameManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "services/AdsManager.hpp"
#include "services/SoundManager.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LanguageSwitch.hpp"
#include "ui/PopupManager.hpp"
#include "world/CoinManager.hpp"

namespace {
// Title logo timeline, seconds of real time.
constexpr float kTitleAppearAt = 0.5f;
constexpr float kTitleSecondWhoosh = 0.3f;   // after "Appear"
constexpr float kTitleIdleAfter = 1.467f;    // after "Appear"
constexpr float kCoinPunch = 0.18f;          // scale added at the bounce's peak
constexpr float kCoinPunchSeconds = 0.3f;

// Loops the named animation and does nothing if the title is gone or has no skeleton.
void TitleAnimation(const Ref<GameObject>& title, const char* name) {
    if (GameObject* go = title.Get())
        if (auto* anim = go->GetComponent<SkeletonAnimation>()) anim->SetAnimationName(name, true);
}

bool GamePaused() { return GameManager::Instance()->isGamePause; }
}  // namespace

void GUIManager::Start() {
    if (menuTitle) {
        Ref<GameObject> title = menuTitle;
        // The inner delays count from the moment Appear starts, so the second whoosh comes at 0.8
        // s and Idle at 1.967 s after Start.
        Tween::DelayedCall(kTitleAppearAt, [title] {
            TitleAnimation(title, "Appear");
            SoundManager::Instance()->PlaySound(SoundID::Whoosh1);
            Tween::DelayedCall(kTitleSecondWhoosh, [] { SoundManager::Instance()->PlaySound(SoundID::Whoosh1); }, true);
            Tween::DelayedCall(kTitleIdleAfter, [title] {
                SoundManager::Instance()->PlaySound(SoundID::Whoosh3);
                TitleAnimation(title, "Idle");
            }, true);
        }, true).SetTarget(title.Get());
    }
    if (music) RefreshToggleIcons();
    PopupManager::Instance()->Init();
    if (bonusPopup) {
        Ref<GUIManager> self = this;
        // The pause state is read when the delay ends, not when it is set up, so a game paused at
        // that moment gets no bonus popup.
        Tween::DelayedCall(kBonusDelaySeconds, [self] {
            if (GUIManager* g = self.Get(); g && !GamePaused()) g->OpenPopupBonus();
        }, false).SetTarget(this);
    }
}

void GUIManager::Update() {
    // Texts change only when their numbers (or the language) do: shaping a Persian number every
    // frame is wasted work.
    if (shownLanguage_ != LanguageSwitch::Generation()) {
        shownLanguage_ = LanguageSwitch::Generation();
        shownEarn_ = shownBalance_ = -1;  // shown again, without the pick-up bounce
    }
    if (Text* t = coinText.Get()) {
        // The first value shown does not bounce, because shownEarn_ is then -1. After a language
        // change with 5 coins, -1 differs from 5, so the text is rewritten without the effect.
        const int32_t earn = GameManager::Instance()->currentCoinEarn;
        if (earn != shownEarn_) {
            // A coin picked up: the counter's plate gives a little bounce.
            if (earn > shownEarn_ && shownEarn_ >= 0)
                if (Transform* plate = t->transform()->parent()) {
                    // A second coin can arrive within the 0.3 s of the first bounce. Stopping that
                    // bounce and resetting the scale keeps the plate from growing with each coin.
                    Tween::Kill(plate);
                    if (auto* rt = plate->gameObject()->GetComponent<RectTransform>()) rt->scaleAnimates = true;
                    plate->SetLocalScale(Vec3::One());
                    Tween::PunchScale(plate, Vec3{kCoinPunch, kCoinPunch, 0}, kCoinPunchSeconds, 6, 0.5f);
                }
            shownEarn_ = earn;
            t->SetText(LanguageController::GetRightText(std::to_string(earn)));
        }
    }
    if (Text* t = allCoinText.Get()) {
        const int32_t balance = CoinManager::Instance()->currentCoin;
        if (balance != shownBalance_) {
            shownBalance_ = balance;
            t->SetText(LanguageController::GetRightText(std::to_string(balance)));
        }
    }
}

// A popup that is missing or already open is left alone, so repeated calls are harmless.
void GUIManager::Activate(const Ref<GameObject>& popup) {
    if (GameObject* go = popup.Get(); go && !go->activeSelf()) go->SetActive(true);
}

void GUIManager::OpenPopupWin() { Activate(winPopup); }
void GUIManager::OpenPopupLose() { Activate(losePopup); }
void GUIManager::OpenPopupSaveMe() { Activate(saveMePopup); }
void GUIManager::OpenPopupPause() { Activate(pausePopup); }
void GUIManager::OpenPopupBonus() { Activate(bonusPopup); }
void GUIManager::OpenPopupChangeSkin() { PopupManager::Instance()->OpenChangeSkinPopup(false); }
void GUIManager::OpenPopupUpgrade() { PopupManager::Instance()->OpenPopupUpgrade(); }
void GUIManager::FreeCoin() { PopupManager::Instance()->OpenFreeCoinPopup(); }

void GUIManager::ToggleMusic() {
    SoundManager* s = SoundManager::Instance();
    s->SetMusicEnable(!s->isMusicEnabled);
    RefreshToggleIcons();
}

void GUIManager::ToggleFX() {
    SoundManager* s = SoundManager::Instance();
    s->SetFXEnable(!s->isSoundEnabled);
    RefreshToggleIcons();
}

// Reads the state back from SoundManager, so the icons show what is really set. Call it after each
// change.
void GUIManager::RefreshToggleIcons() {
    SoundManager* s = SoundManager::Instance();
    if (Image* m = music.Get()) m->SetSprite(s->isMusicEnabled ? soundOn : soundOff);
    if (Image* f = fx.Get()) f->SetSprite(s->isSoundEnabled ? fxOn : fxOff);
}

// isClicked is shared with PlayEndless and not cleared in either, so the first press wins and
// later ones are ignored.
void GUIManager::Play() {
    if (isClicked) return;
    isClicked = true;
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen);
    Ref<GUIManager> self = this;
    auto next = [self] {
        if (GUIManager* g = self.Get()) g->GoToMap();
    };
    AdsManager* ads = AdsManager::Instance();
    // The same continuation runs after the advertisement or at once, so the map opens either way.
    if (ads->IsInterstitialReady()) ads->ShowInterstitial(next);
    else next();
}

void GUIManager::GoToMap() {
    // A first story start teaches the controls before the level map opens.
    const bool teach = PlayerPrefs::GetInt("Tutorial") <= 0 && Engine::Current() &&
                       Engine::Current()->scenes().HasScene("Tutorial");
    const char* next = teach ? "Tutorial" : "MapSelection";
    // The lambda copies only the pointer, which is fine because both names are string literals
    // that live as long as the program.
    Tween::DelayedCall(kPlayDelaySeconds, [next] { FadePanel::Instance()->LoadLevel(next); }, true).SetTarget(this);
}

void GUIManager::PlayEndless() {
    if (isClicked) return;
    isClicked = true;
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen);
    FadePanel::Instance()->LoadLevel("Endless");
}

void GUIManager::TopLeft() {
    Log::Info("TOP LEFT");
    HiddenPress(Hidden::TopLeft);
}
void GUIManager::Mid() {
    Log::Info("MID");
    HiddenPress(Hidden::Mid);
}
void GUIManager::TopRight() {
    Log::Info("TOP RIGHT");
    HiddenPress(Hidden::TopRight);
}

// Follows a sequence of six presses. Progress is not stored on its own: it is the sum of the three
// counters, so with counts 1, 0 and 1 the next press is compared with entry 2 of kHiddenSequence.
// The sixth right press opens the win popup.
void GUIManager::HiddenPress(Hidden button) {
    // The order must match the values of Hidden, because the enum value is used as the index.
    int32_t* counters[3] = {&topLeft, &mid, &topRight};
    const int32_t done = topLeft + mid + topRight;
    const int which = static_cast<int>(button);
    if (done < 6 && kHiddenSequence[done] == button) {
        ++*counters[which];
        if (done + 1 == 6) {
            // Cleared before the popup opens, so the sequence can be entered again from the start.
            topLeft = mid = topRight = 0;
            OpenPopupWin();
        }
        return;
    }
    // Out of turn: the other two start over, and this press counts only as a fresh first press.
    for (int i = 0; i < 3; ++i)
        if (i != which) *counters[i] = 0;
    *counters[which] = kHiddenSequence[0] == button ? 1 : 0;
}
