#pragma once
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

// A push button: onPress when a pointer goes down on it, onRelease when that pointer lets go
// (wherever it is), onClick when it lets go over the button. Held on-screen controls (move,
// jump, attack) listen to press and release; menu buttons to click.
class Button : public Selectable {
public:
    UiEvent<> onClick;
    UiEvent<> onPress;
    UiEvent<> onRelease;

    // Press, release and click at once (input scripts, keyboard submit). False when the button
    // is not interactable.
    bool Click();
    void OnSubmit() override { Click(); }

protected:
    void Pressed() override { onPress.Invoke(); }
    void Released() override { onRelease.Invoke(); }
    void Clicked() override { onClick.Invoke(); }
};

// An on/off switch: a click flips it; its graphic (a check mark) shows while it is on.
class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on, bool notify = true);
    bool Click();
    void OnSubmit() override { Click(); }
    void Start() override;

protected:
    void Clicked() override { SetIsOn(!isOn_); }

private:
    void ShowGraphic();
    bool isOn_ = false;
};

// Receives drags that pass the event system's threshold (panning a map, scrolling a list). A
// control under it that was pressed gets its release and no click once the drag starts.
class DragHandler : public Component {
public:
    UiEvent<Vec2> onBeginDrag;  // window pixels
    UiEvent<Vec2> onDrag;       // delta since the last drag event, window pixels
    UiEvent<Vec2> onEndDrag;
};
