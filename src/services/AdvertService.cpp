/*
 * Keeps the one advert service the game talks to and supplies a simulated one, created on the
 * first call to Current or again after Install has emptied the slot. Each simulated request raises
 * a showing flag, keeps its callback and starts a real-time timer that clears the flag and runs
 * the callback. Interstitial and rewarded requests have separate state, so one of each can run at
 * once.
 */
#include "services/AdvertService.hpp"

#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"

namespace {
std::unique_ptr<AdvertService>& Slot() {
    static std::unique_ptr<AdvertService> service;
    return service;
}
}  // namespace

AdvertService& AdvertService::Current() {
    auto& s = Slot();
    if (!s) s = std::make_unique<SimulatedAdvertService>();
    return *s;
}

void AdvertService::Install(std::unique_ptr<AdvertService> service) { Slot() = std::move(service); }

SimulatedAdvertService::~SimulatedAdvertService() {
    // The timer callbacks capture `this`, so they must not outlive the service.
    interstitialTimer_.Kill();
    rewardedTimer_.Kill();
}

void SimulatedAdvertService::Expire() {
    if (showingInterstitial_ && !interstitialTimer_.IsActive()) showingInterstitial_ = false;
    if (showingRewarded_ && !rewardedTimer_.IsActive()) showingRewarded_ = false;
}

void SimulatedAdvertService::ShowInterstitial(std::function<void()> onClosed) {
    // A dead timer never clears its flag, so without this step one lost request would block later
    // ones.
    Expire();
    // Stored before the showing check, so a request made during another takes over its timer and
    // the earlier callback is dropped.
    onInterstitialClosed_ = std::move(onClosed);
    if (showingInterstitial_) return;
    showingInterstitial_ = true;
    Log::Info("[AdsManager][EditorMock] Show Interstitial");
    interstitialTimer_ = Tween::DelayedCall(kSimulatedSeconds, [this] {
        showingInterstitial_ = false;
        Log::Info("[AdsManager][EditorMock] Interstitial closed (simulated).");
        // The callback is moved out and the member emptied before the call, so an action that
        // requests another interstitial can store its own callback without it being wiped
        // afterwards.
        auto action = std::move(onInterstitialClosed_);
        onInterstitialClosed_ = nullptr;
        if (action) action();
    }, true);
}

void SimulatedAdvertService::ShowRewarded(std::function<void(bool)> onComplete) {
    Expire();
    // Here the check comes before the store: the first caller keeps its callback, and the ignored
    // one gets no answer.
    if (showingRewarded_) return;
    onRewardedComplete_ = std::move(onComplete);
    showingRewarded_ = true;
    Log::Info("[AdsManager][EditorMock] Show Rewarded");
    rewardedTimer_ = Tween::DelayedCall(kSimulatedSeconds, [this] {
        showingRewarded_ = false;
        Log::Info("[AdsManager][EditorMock] Rewarded finished (simulated).");
        auto action = std::move(onRewardedComplete_);
        onRewardedComplete_ = nullptr;
        if (action) action(simulateRewardSuccess);
    }, true);
}
