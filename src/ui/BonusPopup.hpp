#pragma once
#include "engine/core/Math.hpp"
#include "ui/Popup.hpp"

class Transform;

// The level's bonus banner: hidden above the top edge, it slides into view a little after the
// level starts (from the fifth level on) and slides away again by itself. It is no modal
// window: it never counts among the open popups.
class BonusPopup : public Popup {
public:
    void OnEnable() override;

    void BonusHP() {}
    void BonusEnergy();
    void ClosePopup();

    // The slide: the two units of a HUD camera showing ten units of height, in reference pixels
    // of the 720-pixel-high canvas.
    static constexpr float kSlidePixels = 144.f;
    static constexpr float kSlideSeconds = 1.f;
    static constexpr float kShownSeconds = 5.f;  // real time, before it slides away
    static constexpr int kFirstLevel = 5;

    // The banner, inactive, at the top of `canvas`.
    static GameObject* Build(Transform* canvas);
};
