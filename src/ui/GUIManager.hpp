#pragma once
#include <cstdint>
#include <string>

#include "core/Singleton.hpp"

class Image;
class Text;

// The per-scene hub of the HUD: opens the level's popups, shows the coin counters, flips the
// music and effect switches, carries the title screen's play buttons and the hidden win sequence.
class GUIManager : public SimpleSingleton<GUIManager> {
public:
    Ref<GameObject> menuTitle;  // title screen logo with a skeletal animation (absent in levels)
    Ref<GameObject> winPopup, losePopup, pausePopup, saveMePopup, bonusPopup;
    Ref<Text> coinText;     // coins collected in this level
    Ref<Text> allCoinText;  // the balance
    Ref<Image> music, fx;
    std::string soundOn, soundOff, fxOn, fxOff;  // icon sprites
    bool isClicked = false;
    int32_t topLeft = 0, mid = 0, topRight = 0;

    void Start() override;
    void Update() override;

    void OpenPopupWin();
    void OpenPopupLose();
    void OpenPopupSaveMe();
    void OpenPopupPause();
    void OpenPopupBonus();
    void OpenPopupChangeSkin();
    void OpenPopupUpgrade();
    void FreeCoin();
    void ToggleMusic();
    void ToggleFX();
    void Play();
    void PlayEndless();
    void TopLeft();
    void Mid();
    void TopRight();
    void ShowReward() {}
    void RefreshToggleIcons();

    // The hidden sequence: two presses on each button, in this order.
    enum class Hidden { TopLeft, Mid, TopRight };
    static constexpr Hidden kHiddenSequence[6] = {Hidden::TopLeft, Hidden::TopLeft, Hidden::Mid,
                                                 Hidden::Mid, Hidden::TopRight, Hidden::TopRight};
    static constexpr float kBonusDelaySeconds = 2.f;   // game time
    static constexpr float kPlayDelaySeconds = 0.5f;   // after the advert, before the level map

private:
    static void Activate(const Ref<GameObject>& popup);
    void HiddenPress(Hidden button);
    void GoToMap();
    int32_t shownEarn_ = -1, shownBalance_ = -1;
    uint32_t shownLanguage_ = 0;
};
