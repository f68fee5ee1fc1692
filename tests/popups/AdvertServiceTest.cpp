/*
 * Runs SimulatedAdvertService directly, with the scene supplying the frames its requests need to
 * finish.
 */
#include "popups/PopupScene.hpp"

#include "engine/tween/Tween.hpp"
#include "services/AdvertService.hpp"

namespace {

TEST(SimulatedAdverts, ASecondInterstitialReplacesTheFirstsActionAndASecondVideoIsIgnored) {
    PopupScene s;
    // Declared after the scene, so it is destroyed first, while the scene still exists.
    SimulatedAdvertService ads;
    int first = 0, second = 0;
    ads.ShowInterstitial([&] { ++first; });
    s.Frames(6);
    ads.ShowInterstitial([&] { ++second; });
    // The frame count is not checked here; the 30 frames after it would reveal a late or repeated
    // call.
    s.Until([&] { return !ads.isShowingInterstitial(); }, 60);
    s.Frames(30);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    std::vector<bool> results;
    ads.simulateRewardSuccess = false;
    ads.ShowRewarded([&](bool ok) { results.push_back(ok); });
    ads.ShowRewarded([&](bool) { results.push_back(true); });
    s.Frames(40);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST(SimulatedAdverts, ARequestWhoseTimerWasStoppedNoLongerBlocksTheNext) {
    PopupScene s;
    SimulatedAdvertService ads;
    ads.ShowInterstitial([] {});
    s.Frame();
    Tween::KillAll();  // what a scene change through the fading panel does
    int closed = 0;
    ads.ShowInterstitial([&] { ++closed; });
    // 40 frames outlast the request, so exactly one close is expected.
    s.Frames(40);
    EXPECT_EQ(closed, 1);
}

}  // namespace
