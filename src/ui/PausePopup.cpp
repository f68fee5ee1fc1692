/*
 * Freezes the game while the window is open and undoes that on the ways out. Two of them return to
 * play, and the third leaves for another scene after an advert and a short delay. They share
 * isClicked, so once one has begun the others are ignored. The sound icons are redrawn from the
 * sound manager's state, both on opening and after each switch.
 */
#include "ui/PausePopup.hpp"

#include "core/GameManager.hpp"
#include "core/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "services/AdsManager.hpp"
#include "services/SoundManager.hpp"
#include "ui/LevelRewards.hpp"
#include "ui/SettingsPopup.hpp"

namespace {
bool Endless() { return GameManager::Instance()->isEndlessMode; }
}  // namespace

void PausePopup::OnEnable() {
    SwitchFontIfPersian();
    OpenPopupAnim();
    // A time scale of 0 stops whatever runs on game time; each way out must set it back to 1.
    Time::SetTimeScale(0);
    GameManager::Instance()->isGamePause = true;
    RefreshIcons();
}

void PausePopup::Update() {
    CheckOnBack([this] { Back(); });
}

void PausePopup::RefreshIcons() {
    SoundManager* s = SoundManager::Instance();
    if (Image* m = music.Get()) m->SetSprite(s->isMusicEnabled ? soundOn : soundOff);
    if (Image* f = fx.Get()) f->SetSprite(s->isSoundEnabled ? fxOn : fxOff);
}

void PausePopup::ClosePopup() {
    if (isClicked) return;
    isClicked = true;
    Time::SetTimeScale(1);
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
    GameManager::Instance()->isGamePause = false;
    Ref<PausePopup> self = this;
    // The object is switched off in the closing callback, so the animation can still be seen.
    // Clearing isClicked there makes the buttons work again at the next opening.
    ClosePopupAnim([self] {
        if (PausePopup* p = self.Get()) {
            p->gameObject()->SetActive(false);
            p->isClicked = false;
        }
    });
}

void PausePopup::OpenSettings() { SettingsPopup::Open(); }

// Resumes play like ClosePopup, but without the button sound.
void PausePopup::Back() {
    if (isClicked) return;
    isClicked = true;
    Time::SetTimeScale(1);
    // Play runs again from here: the game is no longer paused (input and damage count), as on
    // the resume button.
    GameManager::Instance()->isGamePause = false;
    Ref<PausePopup> self = this;
    ClosePopupAnim([self] {
        if (PausePopup* p = self.Get()) p->gameObject()->SetActive(false);
    });
}

void PausePopup::LeaveAfterAdvert(const std::string& scene) {
    if (isClicked) return;
    isClicked = true;
    // Needed before the delayed call below, which runs on game time and would never elapse at a
    // scale of 0.
    Time::SetTimeScale(1);
    UserData::Instance()->wasUsingSaveUs = false;
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
    Ref<PausePopup> self = this;
    AdsManager::Instance()->ShowInterstitial([self, scene] {
        // The popup may have been destroyed while the advert was showing; then no scene is loaded.
        if (!self) return;
        Tween::DelayedCall(kAfterAdvertSeconds, [self, scene] {
            PausePopup* p = self.Get();
            if (!p) return;
            // The closing callback holds only the object, which is all it needs to switch it off.
            Ref<GameObject> go = p->gameObject();
            p->ClosePopupAnim([go] {
                if (GameObject* g = go.Get()) g->SetActive(false);
            });
            // Loading begins right after the closing animation is started and does not wait for
            // its callback.
            LevelRewards::LoadScene(scene);
        }, false).SetTarget(self.Get());
    });
}

void PausePopup::Home() { LeaveAfterAdvert(Endless() ? "Menu" : "MapSelection"); }
void PausePopup::Replay() { LeaveAfterAdvert(LevelRewards::ActiveSceneName()); }

void PausePopup::ToggleMusic() {
    SoundManager* s = SoundManager::Instance();
    // Toggles the manager's own flag first; the icons are then read back from it, so they cannot
    // drift from the real setting.
    s->SetMusicEnable(!s->isMusicEnabled);
    RefreshIcons();
}

void PausePopup::ToggleFX() {
    SoundManager* s = SoundManager::Instance();
    s->SetFXEnable(!s->isSoundEnabled);
    RefreshIcons();
}
