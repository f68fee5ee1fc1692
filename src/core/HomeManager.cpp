/*
 * Prepares the title screen in Start, then polls the back key in Update. Start schedules the
 * buttons' growth, fills whichever captions are wired, and warns on screen when the store gives a
 * reason for not saving. Quitting goes through a confirm popup, and only its callback stops the
 * engine.
 */
#include "core/HomeManager.hpp"

#include <vector>

#include "core/Constants.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Text.hpp"
#include "services/Analytics.hpp"
#include "ui/LanguageController.hpp"
#include "ui/Popup.hpp"
#include "ui/PopupManager.hpp"
#include "ui/ToastUIPrefab.hpp"

namespace {
void GrowIn(Transform* t, float to, float delay) {
    if (!t) return;
    // The delay comes before the growth, so the endless button starts at 4 s and is full size at
    // 4.3 s. OutBack overshoots the target slightly, then settles.
    Tween::Scale(t, to, HomeManager::kGrowSeconds).SetEase(Ease::OutBack).SetDelay(delay);
}
}  // namespace

void HomeManager::Start() {
    Time::SetTargetFrameRate(60);
    GrowIn(endlessButton.Get(), 1.f, kEndlessDelay);
    GrowIn(startButton.Get(), 1.f, kStartDelay);
    GrowIn(startButton1.Get(), kDecorationScale, kDecorationDelay);
    if (Text* t = freeCoin.Get()) t->SetText(LanguageController::FreeCoinText());
    if (Text* t = startText.Get()) t->SetText(LanguageController::StoryText());
    if (Text* t = endlessText.Get()) t->SetText(LanguageController::EndlessText());
    // Starts from the root, so captions elsewhere in the tree get the fonts too.
    if (Setting::isIran) LanguageController::UsePersianFonts(transform()->root()->gameObject());
    // A save that cannot be written (a newer version's, or another copy holds it) is said on
    // screen, not only in the log.
    if (!PlayerPrefs::Store().savingOffReason().empty())
        ToastController::Show(&LanguageController::SavingOffText, kSavingOffToastSeconds, ToastColor::Red);
}

void HomeManager::Update() {
    // At any other popup step the back press is left alone, so it cannot raise the quit question.
    if (Popup::currentStep == 0 && VirtualButtons::BackPressedThisFrame()) AskToQuit();
}

void HomeManager::OnButtonLeaderboad() { MyLeaderBoard::ShowLeaderboard(); }

void HomeManager::AskToQuit() {
    PopupManager::Instance()->OpenPopupConfirm(LanguageController::AreYouSureToQuit(), [] {
        if (Engine* engine = Engine::Current()) engine->Quit();
    });
}
