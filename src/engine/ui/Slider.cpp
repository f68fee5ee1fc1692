/*
 * Turns pointer positions and left or right steps into a value from 0 to 1. Both routes end in
 * SetValue, which clamps, stores, redraws through Show and then notifies. A press records which
 * pointer holds the slider, and Update follows that pointer's moves until the control is no longer
 * pressed.
 */
#include "engine/ui/Slider.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

void Slider::SetValue(float v, bool notify) {
    v = Mathf::Clamp01(v);
    // Key steps land on whole steps even after a drag left the value between them.
    if (std::abs(v - std::round(v * 100.f) / 100.f) < 1e-4f) v = std::round(v * 100.f) / 100.f;
    // Compared after clamping, so a step up from 1 stays 1 and notifies nobody. Listeners run last
    // and find the new value already stored and shown.
    const bool changed = v != value_;
    value_ = v;
    Show();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetRightToLeft(bool on) {
    rightToLeft_ = on;
    Show();
}

void Slider::SetFromScreen(Vec2 screen) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !rt->laidOut() || rt->rect().width <= 0) return;
    const Vec2 local = rt->ScreenToLocal(screen);
    // With x -100 and width 200, a local x of 50 gives 0.75, or 0.25 right to left. Points beyond
    // the ends are clamped by SetValue.
    const float along = (local.x - rt->rect().x) / rt->rect().width;
    SetValue(rightToLeft_ ? 1 - along : along);
}

void Slider::OnPointerDown(int pointerId) {
    // The base counts the press even when the slider is not interactable, so the matching release
    // balances it.
    Selectable::OnPointerDown(pointerId);
    if (!IsInteractable()) return;
    // 0 is kept for no drag: pointer 0 is stored as 1, and the mouse has its own mark, -1.
    dragging_ = pointerId == Input::kMousePointer ? -1 : pointerId + 1;
    for (const Input::PointerEvent& e : Input::pointerEvents())
        if (e.pointerId == pointerId && e.kind == Input::PointerKind::Down) SetFromScreen(e.position);
}

void Slider::Update() {
    if (!dragging_) return;
    if (!isPressed()) {
        dragging_ = 0;
        return;
    }
    const int pointer = dragging_ < 0 ? Input::kMousePointer : dragging_ - 1;
    for (const Input::PointerEvent& e : Input::pointerEvents())
        if (e.pointerId == pointer && e.kind == Input::PointerKind::Move) SetFromScreen(e.position);
}

bool Slider::OnNavigate(Vec2 direction) {
    // False lets the focus move on. A horizontal step returns true even at the end of the range,
    // so the focus stays here.
    if (direction.x == 0 || !IsInteractable()) return false;
    // The arrow towards the fill's growing end raises the value.
    const bool up = (direction.x > 0) != rightToLeft_;
    SetValue(value_ + (up ? step : -step));
    return true;
}

void Slider::Show() {
    if (Image* f = fill.Get()) {
        f->fillAmount = value_;
        if (f->fillMethod == Image::FillMethod::Horizontal) f->fillOrigin = rightToLeft_ ? 1 : 0;
    }
    const RectTransform* rt = GetComponent<RectTransform>();
    RectTransform* h = handle.Get();
    if (!rt || !h) return;
    // The handle is anchored at the slider's left edge, its centre on the value.
    const float width = rt->laidOut() ? rt->rect().width : rt->sizeDelta.x;
    Vec2 p = h->anchoredPosition();
    // A value of 0.25 on a width of 200 puts the handle at 50, or at 150 right to left.
    p.x = (rightToLeft_ ? 1 - value_ : value_) * width;
    h->SetAnchoredPosition(p);
}
