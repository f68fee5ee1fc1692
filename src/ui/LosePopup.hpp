#pragma once
#include <cstdint>

#include "engine/tween/Tween.hpp"
#include "ui/Popup.hpp"

class SkeletonGraphic;
class Text;

// The hero is dead for good: counts up the coins earned (paid at once); in the endless mode
// shows and records the score.
class LosePopup : public Popup {
public:
    Ref<GameObject> currentCoinPanel, scorePannel;  // the score panel has a child "ScoreText"
    Ref<Text> currentCoinText, defeatText;
    Ref<GameObject> earnX2Btn;
    Ref<SkeletonGraphic> skeleton;
    Ref<GameObject> firstOfferBtn;
    int32_t currentCoin = 0;

    void OnEnable() override;

    void Home();
    void Replay();
    void OnButtonLeaderboard();
    void ViewAdsForDouble();
    void LoseDouble();
    void EarnDoubleButton();
    // A tap on the window while it waits for its reveal or counts: the final number at once.
    void SkipCount();

    static constexpr float kRevealDelaySeconds = 2.8f;  // real time
    static constexpr float kCountSeconds = 1.f;         // game time

private:
    void Reveal();
    void WriteCounter();
    void LeaveTo(const std::string& scene);
    int32_t creditedEarn_ = 0;  // paid when the popup opened
    TweenHandle revealCall_, count_;
};
