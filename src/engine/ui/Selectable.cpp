/*
 * Keeps the press, hover and focus state of a control and turns it into clicks and a look. Pointer
 * calls move a press count and run the Pressed, Released and Clicked hooks, while enabling and
 * disabling put the control in a shared list and take it out. UpdateLook reads that state and
 * fades the tint and scale towards it.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

void Selectable::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at the control's own object, so a group there counts too. A group's own flag
    // is tested before ignoreParentGroups ends the walk.
    for (const Transform* t = transform(); t; t = t->parent()) {
        if (const CanvasGroup* g = t->gameObject()->GetComponentCached<CanvasGroup>()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

void Selectable::OnPointerDown(int /*pointerId*/) {
    ++pressCount_;
    Pressed();
}

void Selectable::OnPointerUp(int /*pointerId*/, bool inside) {
    if (pressCount_ > 0) --pressCount_;
    // Released() is overridable and may destroy this control. The Ref then turns false and the
    // click is dropped before a member is touched.
    Ref<Selectable> self(this);
    Released();
    if (self && inside && IsInteractable()) Clicked();
}

void Selectable::OnEnable() {
    // Dead entries are dropped here rather than on destruction, which may skip OnDisable.
    std::erase_if(all_, [](const Ref<Selectable>& r) { return !r; });
    all_.push_back(this);
}

void Selectable::OnDisable() {
    std::erase_if(all_, [this](const Ref<Selectable>& r) { return !r || r.Get() == this; });
    hovered_ = false;
    focused_ = false;
    lookScale_ = 1;
    if (RectTransform* rt = GetComponent<RectTransform>()) rt->visualScale = 1;
}

void Selectable::UpdateLook(float dt) {
    const bool enabledLook = IsInteractable();
    // The order is the priority: disabled beats pressed, pressed beats focused, focused beats
    // hovered.
    const Color want = !enabledLook ? disabledColor
                       : isPressed() ? pressedColor
                       : focused_    ? focusedColor
                       : hovered_    ? highlightedColor
                                     : normalColor;
    const float wantScale = enabledLook && isPressed() ? pressedScale : enabledLook && focused_ ? focusedScale : 1.f;
    // The share of the remaining distance covered this frame. With fadeDuration 0.08 and dt 0.016,
    // k is 0.2, so a scale of 1 heading for 0.92 becomes 0.984. A dt of fadeDuration or more, or a
    // fadeDuration of 0, arrives at once.
    const float k = fadeDuration > 0 ? Mathf::Clamp01(dt / fadeDuration) : 1.f;
    lookColor_ = Color::Lerp(lookColor_, want, k);
    lookScale_ = Mathf::Lerp(lookScale_, wantScale, k);
    if (Graphic* g = targetGraphic.Get()) g->tint = lookColor_;
    if (RectTransform* rt = gameObject()->GetComponentCached<RectTransform>()) rt->visualScale = lookScale_;
}
