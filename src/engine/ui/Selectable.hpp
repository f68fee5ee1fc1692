#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Graphic;

// A control pointers can press. It keeps one press per pointer, so several fingers may hold
// several controls at once, and every press a control received gets exactly one release.
// Its look: the target graphic is tinted (normal, hovered, pressed, disabled) and the control
// shrinks a little while pressed.
class Selectable : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // default: the graphic on the same object
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{1.08f, 1.08f, 1.08f, 1};
    Color pressedColor{0.75f, 0.75f, 0.75f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.55f};
    float pressedScale = 0.92f;
    float fadeDuration = 0.08f;  // s of real time for the look to follow
    // Keyboard and gamepad focus may land here (held game controls opt out).
    bool navigable = true;
    // Where the focus starts on a screen: the highest, then the one nearest the middle.
    int focusPriority = 0;
    Color focusedColor{1.18f, 1.18f, 1.18f, 1};
    float focusedScale = 1.06f;

    // Interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool isPressed() const { return pressCount_ > 0; }
    int pressCount() const { return pressCount_; }

    // ---- called by the event system ----
    virtual void OnPointerDown(int pointerId);
    // `inside`: the pointer is still over this control, so the press counts as a click.
    virtual void OnPointerUp(int pointerId, bool inside);
    virtual void OnPointerEnter() { hovered_ = true; }
    virtual void OnPointerExit() { hovered_ = false; }
    virtual void OnSubmit() {}
    // A direction pressed while focused (a slider takes left and right); false lets the focus move.
    virtual bool OnNavigate(Vec2 /*direction*/) { return false; }
    // Set by the focus navigation; the look follows.
    void SetFocused(bool focused) { focused_ = focused; }
    bool focused() const { return focused_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Every enabled control (the UI system updates their looks each frame). Subclasses that
    // override OnEnable or OnDisable call these first.
    static const std::vector<Ref<Selectable>>& all() { return all_; }
    // Moves the look towards its state (the UI system calls it each frame, real time).
    void UpdateLook(float unscaledDelta);

protected:
    virtual void Pressed() {}
    virtual void Released() {}
    virtual void Clicked() {}

private:
    static inline std::vector<Ref<Selectable>> all_;
    int pressCount_ = 0;
    bool hovered_ = false;
    bool focused_ = false;
    float lookScale_ = 1;
    Color lookColor_{1, 1, 1, 1};
};
