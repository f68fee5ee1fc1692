#pragma once
#include <functional>
#include <string>

#include "core/Singleton.hpp"
#include "engine/platform/AdvertisingSdk.hpp"
#include "engine/tween/Tween.hpp"

// The game's only contact with advertising: initialises the SDK, keeps one interstitial and one
// rewarded video loaded (again after every use, retrying failed loads), and shows them on
// request. In the simulated mode (the default) no advert reaches the screen: every request
// completes by itself after a short real-time wait.
class AdsManager : public Singleton<AdsManager> {
public:
    // Deployment settings: 32 hexadecimal characters each.
    std::string appId = "00000000000000000000000000000000";
    std::string interstitialUnitId = "00000000000000000000000000000001";
    std::string rewardedUnitId = "00000000000000000000000000000002";
    std::string sceneId, userId, customData;
    bool simulateInEditor = true;
    bool simulateRewardSuccess = true;

    void Start() override;
    void OnDestroy() override;

    bool IsInterstitialReady() const;
    bool IsRewardedReady() const;
    // `onClosed` runs once the interstitial has ended (closed, failed to show or simulated).
    void ShowInterstitial(std::function<void()> onClosed);
    // `onComplete(true)` when the reward was earned, false otherwise.
    void ShowRewarded(std::function<void(bool)> onComplete);

    bool sdkInitialized() const { return _sdkInitialized; }
    bool isShowingInterstitial() const;
    bool isShowingRewarded() const;

    static constexpr float kSimulatedSeconds = 0.3f;  // real time
    static constexpr float kRetrySeconds = 3.f;       // game time: waits while the game is paused

private:
    void OnSdkInitialized(bool success);
    void LoadInterstitial();
    void LoadRewarded();
    void RetryLater(void (AdsManager::*load)());
    void Subscribe();
    void Unsubscribe();

    std::function<void(bool)> _onRewardedComplete;
    std::function<void()> _onInterstitialClosed;
    bool _sdkInitialized = false;
    bool _isShowingInterstitial = false, _isShowingRewarded = false;
    bool subscribed_ = false;
    // A simulated request whose timer died (all tweens stopped at a scene change) no longer
    // counts as showing.
    TweenHandle interstitialTimer_, rewardedTimer_;
};
