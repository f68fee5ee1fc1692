#pragma once
#include "engine/core/Object.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

class Image;
class RectTransform;

// A horizontal value between 0 and 1: pressed or dragged along its rectangle by a pointer, or
// stepped by left and right while it has the keyboard's focus. Its fill image shows the value
// and its handle sits at it. Right to left (for readers from the right) it grows leftwards.
class Slider : public Selectable {
public:
    Ref<Image> fill;             // a filled image whose amount is the value
    Ref<RectTransform> handle;   // a child placed along the slider's width
    float step = 0.1f;           // one key press
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    bool rightToLeft() const { return rightToLeft_; }
    void SetRightToLeft(bool on);
    void SetValue(float v, bool notify = true);
    // Sets the value from a window point over the slider.
    void SetFromScreen(Vec2 screen);

    void OnPointerDown(int pointerId) override;
    bool OnNavigate(Vec2 direction) override;
    void Start() override { Show(); }
    void Update() override;

private:
    void Show();
    float value_ = 1;
    bool rightToLeft_ = false;
    int dragging_ = 0;  // pointer holding the slider + 1; 0: none
};
