#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class RectTransform;

// Scrolls the map sideways when it is wider than the screen: by dragging it, by the mouse wheel
// and by the arrow keys. It opens centred on the ring (the current level). It sits on the map's
// content, anchored at the left middle of its view.
class MapScroller : public Component {
public:
    void Start() override;
    void Update() override;

    // Puts the content's point `x` (canvas units from its left edge) in the middle of the view.
    void CenterOn(float x);
    float offset() const { return offset_; }
    // Canvas units the content is wider than the view (0 when it fits).
    float ScrollRange() const;

    float contentWidth = 0;                    // canvas units
    static constexpr float kKeySpeed = 1400.f;  // canvas units per second of real time
    static constexpr float kFocusMargin = 0.3f;  // of the view's width kept clear around the focused button
    static constexpr float kFocusFollow = 8.f;   // per second: how fast the map catches up with it
    static constexpr float kWheelStep = 180.f;  // canvas units per notch

private:
    void Apply();
    float ViewWidth() const;
    float offset_ = 0;
    bool centred_ = false;
};
