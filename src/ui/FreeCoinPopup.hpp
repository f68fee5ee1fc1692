#pragma once
#include "core/Constants.hpp"
#include "engine/tween/Tween.hpp"
#include "ui/ClosablePopup.hpp"

class Text;

// Free coins: 200 once for each social action (share, rate, like, join). Opening the action's
// link is enough; the link is opened only by the platform's link opener.
class FreeCoinPopup : public ClosablePopup {
public:
    static constexpr int32_t kRewardCoins = 200;

    Ref<Text> coin;
    Ref<GameObject> firstOfferBtn;
    Ref<Text> freeCoinText, shareFbText, shareGGText, rateUsText, likeFB, joinGroup, watchAds, joinTelegram,
        joinInstagram;
    TweenHandle loop;

    void OnEnable() override;
    void Update() override;
    void ClosePopup() override;

    void FacebookShare() { TakeReward(SaveMeType::FacebookShare); }
    void GoogleShare() { TakeReward(SaveMeType::GoogleShare); }
    void RateUs() { TakeReward(SaveMeType::RateUs); }
    void LikeFB() { TakeReward(SaveMeType::LikeFB); }
    void JoinFB() { TakeReward(SaveMeType::JoinFB); }
    void WatchAds() {}

    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.2f;

private:
    void TakeReward(SaveMeType type);
    void BackClose();
    int32_t shownBalance_ = -1;
};
