/*
 * Scripted clicks for Button and Toggle: Click() runs a press and then a release over the control
 * under a pointer id of its own, through the same two calls that real pointers use.
 */
#include "engine/ui/Button.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace {
// The pointer id that scripted and keyboard clicks use.
constexpr int kScriptPointer = -100;
}

bool Button::Click() {
    if (!IsInteractable() || !gameObject()->activeInHierarchy()) return false;
    // A press handler may destroy the control, so the Ref is tested before the release.
    Ref<Button> self(this);
    OnPointerDown(kScriptPointer);
    if (self) OnPointerUp(kScriptPointer, true);
    return true;
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->gameObject()->SetActive(isOn_);
}

bool Toggle::Click() {
    if (!IsInteractable() || !gameObject()->activeInHierarchy()) return false;
    Ref<Toggle> self(this);
    OnPointerDown(kScriptPointer);
    if (self) OnPointerUp(kScriptPointer, true);
    return true;
}
