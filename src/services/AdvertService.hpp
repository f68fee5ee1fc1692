#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Tween.hpp"

// What the game asks of advertising: an interstitial when the player leaves a screen, a rewarded
// video for coins. The running service is the simulated one until a real one is installed.
class AdvertService {
public:
    virtual ~AdvertService() = default;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardedReady() const = 0;
    // `onClosed` runs once the interstitial has ended (closed, failed or simulated).
    virtual void ShowInterstitial(std::function<void()> onClosed) = 0;
    // `onComplete(true)` when the reward was earned, false otherwise.
    virtual void ShowRewarded(std::function<void(bool)> onComplete) = 0;

    static AdvertService& Current();
    // Replaces the running service (null: back to the simulated one).
    static void Install(std::unique_ptr<AdvertService> service);
};

// Puts no advert on screen: every request completes by itself after a short real-time wait.
// A second interstitial request during one replaces the pending action (only the last runs);
// a second rewarded request during one is ignored.
class SimulatedAdvertService final : public AdvertService {
public:
    ~SimulatedAdvertService() override;
    bool simulateRewardSuccess = true;
    bool ready = true;

    bool IsInterstitialReady() const override { return ready; }
    bool IsRewardedReady() const override { return ready; }
    void ShowInterstitial(std::function<void()> onClosed) override;
    void ShowRewarded(std::function<void(bool)> onComplete) override;
    bool isShowingInterstitial() const { return showingInterstitial_; }
    bool isShowingRewarded() const { return showingRewarded_; }

    static constexpr float kSimulatedSeconds = 0.3f;  // real time

private:
    // A request whose timer died (all tweens stopped at a scene change, or the engine ended)
    // no longer counts as showing.
    void Expire();
    TweenHandle interstitialTimer_;
    TweenHandle rewardedTimer_;
    std::function<void()> onInterstitialClosed_;
    std::function<void(bool)> onRewardedComplete_;
    bool showingInterstitial_ = false;
    bool showingRewarded_ = false;
};
