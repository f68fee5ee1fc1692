#pragma once
#include <functional>
#include <optional>
#include <string>

#include "core/Constants.hpp"
#include "core/Singleton.hpp"
#include "ui/PopupPref.hpp"

// The persistent popup layer: an overlay canvas holding one instance of each reusable popup,
// the one-shot popups made on demand, and the short floating notices.
class PopupManager : public Singleton<PopupManager> {
public:
    std::optional<PopupPref> popupPref;  // absent until the first Init
    Ref<GameObject> upgradePopup, confirmUpgradePopup, confirmPopup, changeSkinPopup, messagePopup, freeCoinPopup,
        addCoinPopup;
    float textTimer = 0;  // s of game time before another notice may show

    // Prepares the layer; every scene that shows popups calls it when it starts.
    void Init();
    // The kept popups that are closed are built again (in the language now chosen); open ones
    // stay as they are.
    void RebuildClosedPopups();
    void Update() override;

    void OpenPopupUpgrade();
    void OpenFreeCoinPopup();
    void OpenAddCoinPopup();
    void OpenPopupUpgradeConfirm(TypeUpgrade type, std::function<void()> confirmed);
    void OpenPopupConfirm(const std::string& text, std::function<void()> confirmed = nullptr);
    void OpenChangeSkinPopup(bool isUnlockSkin);
    // Shows the text as a floating notice; `onClose` is not used.
    void OpenMessagePopup(const std::string& text, std::function<void()> onClose = nullptr);
    void ShowTextInfo(const std::string& text);
    void OpenUnlockSkinPopup(std::function<void()> onClose);
    void OpenFirstOfferPopup();
    // The endless mode's best scores (one at a time).
    void OpenLeaderboardPopup();

    static constexpr int kSortingOrder = 2;
    static constexpr const char* kNoticeName = "TextInfo";  // the notices' objects
    static constexpr int kDragThresholdPixels = 50;
    static constexpr float kNoticeGapSeconds = 1.f;    // notices closer than this are dropped
    static constexpr float kNoticeFadeSeconds = 0.3f;
    static constexpr float kNoticeHoldSeconds = 1.f;   // before it fades out
    static constexpr float kNoticeRise = 120.f;        // canvas units it floats up
    static constexpr float kNoticeRiseSeconds = 1.5f;

private:
    Ref<GameObject> leaderboardPopup_;
    // Activates a reusable popup unless it is already active; false when it was.
    static bool Activate(const Ref<GameObject>& popup);
};
