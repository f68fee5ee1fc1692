#pragma once
#include <cstdint>
#include <vector>

#include "engine/tween/Tween.hpp"
#include "ui/Popup.hpp"

class RectTransform;
class SkeletonGraphic;
class Text;

// The level is won: counts up the coins earned and the level bonus (paid at once), offers home,
// replay and the way on.
class WinPopup : public Popup {
public:
    Ref<GameObject> currentCoinPanel, bonusCoinPanel;
    Ref<Text> currentCoinText, bonusCoinText, victoryText;
    Ref<GameObject> earnX2Btn;
    Ref<SkeletonGraphic> skeleton;  // the hero figure, when the popup has one
    Ref<GameObject> firstOfferBtn;
    int32_t currentCoin = 0, bonusCoin = 0;
    // Decoration: stars that pop in one after another while the popup waits for its reveal.
    std::vector<Ref<RectTransform>> stars;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Home();
    void Replay();
    void Next();
    void ClosePopup();
    void ViewAdsForDouble();
    void WinDouble();
    // The ×2 button: hides itself, and a watched video pays the reward once more.
    void EarnDoubleButton();
    // A tap on the window while it waits for its reveal or counts: the final numbers at once.
    void SkipCount();

    static constexpr float kRevealDelaySeconds = 2.833f;  // real time
    static constexpr float kCountSeconds = 1.f;           // game time, each counter
    static constexpr float kBetweenCountsSeconds = 1.f;
    static constexpr float kPunchSeconds = 0.5f;
    static constexpr float kStarFirstSeconds = 0.55f;     // real time
    static constexpr float kStarGapSeconds = 0.55f;

private:
    void Reveal();
    void WriteCounters();
    void LeaveTo(const std::string& scene);
    void OnAppQuit();
    int quitToken_ = 0;
    int32_t creditedEarn_ = 0, creditedBonus_ = 0;  // as of the opening
    TweenHandle revealCall_;
    Sequence count_;
};
