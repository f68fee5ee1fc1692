/*
 * Drives AdsManager through a LocalAdvertisingSdk and counts callbacks and loads frame by frame.
 * The SDK is installed and its failure flags are set before the scene and the manager come up, so
 * that start-up already sees them. Game time moves only through the scene's frames, so waits are
 * written as frame counts at 60 per second.
 */
#include "popups/PopupScene.hpp"

#include "engine/platform/AdvertisingSdk.hpp"
#include "engine/tween/Tween.hpp"
#include "services/AdsManager.hpp"

namespace {

// A fresh desktop SDK for each test, configured before the adverts manager starts.
LocalAdvertisingSdk* FreshSdk() {
    auto sdk = std::make_unique<LocalAdvertisingSdk>();
    // Taken before the move, after which sdk may no longer hold the object; the caller uses this
    // pointer to set flags and read counters.
    LocalAdvertisingSdk* raw = sdk.get();
    AdvertisingSdk::Install(std::move(sdk));
    return raw;
}

TEST(SimulatedAdverts, ASecondInterstitialReplacesTheFirstsActionAndASecondVideoIsIgnored) {
    FreshSdk();
    PopupScene s;
    AdsManager& ads = *AdsManager::Instance();
    int first = 0, second = 0;
    ads.ShowInterstitial([&] { ++first; });
    s.Frames(6);
    ads.ShowInterstitial([&] { ++second; });
    // Only the second action, once, when the first request's 0.3 s are over.
    const int frames = s.Until([&] { return !ads.isShowingInterstitial(); }, 60);
    // 0.3 s is 18 frames and 6 had passed, so 12 remain: replacing the action does not restart the
    // timer.
    EXPECT_EQ(frames, 18 - 6);
    s.Frames(30);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    std::vector<bool> results;
    ads.simulateRewardSuccess = false;
    ads.ShowRewarded([&](bool ok) { results.push_back(ok); });
    // This callback would add true, so a result of just {false} shows that only the first request
    // answered.
    ads.ShowRewarded([&](bool) { results.push_back(true); });
    s.Frames(40);
    EXPECT_EQ(results, std::vector<bool>{false});
    ads.simulateRewardSuccess = true;
    ads.ShowRewarded([&](bool ok) { results.push_back(ok); });
    s.Frames(40);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST(SimulatedAdverts, ARequestWhoseTimerWasStoppedNoLongerBlocksTheNext) {
    FreshSdk();
    PopupScene s;
    AdsManager& ads = *AdsManager::Instance();
    ads.ShowInterstitial([] {});
    s.Frame();
    Tween::KillAll();  // what a scene change through the fading panel does
    int closed = 0;
    // The first request can no longer finish by itself; if it still counted as showing, this
    // action would never run.
    ads.ShowInterstitial([&] { ++closed; });
    s.Frames(40);
    EXPECT_EQ(closed, 1);
}

TEST(Adverts, BothKindsAreLoadedOnceTheSdkIsUpAndAFailedInitialisationLeavesNoneReady) {
    struct Case {
        bool failInit;
        bool ready;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        LocalAdvertisingSdk* sdk = FreshSdk();
        sdk->failInitialization = c.failInit;
        PopupScene s;
        AdsManager& ads = *AdsManager::Instance();
        s.Frames(2);
        EXPECT_EQ(sdk->customMap, (std::map<std::string, std::string>{{"user_type", "vip"}}));
        EXPECT_EQ(ads.sdkInitialized(), !c.failInit);
        EXPECT_EQ(ads.IsInterstitialReady(), c.ready);
        EXPECT_EQ(ads.IsRewardedReady(), c.ready);
        // A failed initialisation must not even attempt a load.
        EXPECT_EQ(sdk->interstitialLoads, c.failInit ? 0 : 1);
    }
}

TEST(Adverts, FailedLoadsAreRetriedEveryThreeSecondsOfGameTime) {
    LocalAdvertisingSdk* sdk = FreshSdk();
    sdk->failLoads = true;
    PopupScene s;
    AdsManager::Instance();
    s.Frames(2);
    EXPECT_EQ(sdk->interstitialLoads, 1);
    EXPECT_EQ(sdk->rewardedLoads, 1);
    // Three seconds are 180 frames; the extra one lets the retry fire.
    s.Frames(181);
    EXPECT_EQ(sdk->interstitialLoads, 2);
    EXPECT_EQ(sdk->rewardedLoads, 2);
    // Paused: the retries wait.
    Time::SetTimeScale(0);
    // Long enough for two retries if the timer ignored the time scale.
    s.Frames(400);
    EXPECT_EQ(sdk->interstitialLoads, 2);
    Time::SetTimeScale(1);
    // Cleared before the next retry, so the third load succeeds and ends the cycle.
    sdk->failLoads = false;
    s.Frames(181);
    EXPECT_EQ(sdk->interstitialLoads, 3);
    EXPECT_TRUE(AdsManager::Instance()->IsInterstitialReady());
    s.Frames(400);
    EXPECT_EQ(sdk->interstitialLoads, 3);  // loaded: no more retries
}

}  // namespace
