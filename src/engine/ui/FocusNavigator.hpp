#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/input/Input.hpp"

class EventSystem;
class GameObject;
class Selectable;

// Keyboard and gamepad focus over the interface. Directions move it to the nearest control
// that way, among those a pointer could press right now (so nothing under an open popup), by
// the controls' places on the screen; Submit presses the focused control, Cancel is the back
// key. The focus shows only while it is being used: the first direction shows it where it is
// (or on the control nearest the middle of the screen), a pointer hides it again.
class FocusNavigator {
public:
    explicit FocusNavigator(EventSystem& events) : events_(events) {}

    // Drawn around the focused control (an SVG under the asset root); empty: only its look changes.
    std::string frameSprite;
    float framePadding = 12;  // canvas units the frame stands out of the control
    // Keys and pads mean something else for now (a rebinding waits for one): no moves.
    bool held = false;
    // Whether menus take keys now (a game in play keeps its keys); empty: always.
    std::function<bool()> allowed;

    void Navigate(Input::Nav nav);
    void PointerUsed();
    // After layout: keeps the focus on a control that can still be reached and puts the frame there.
    void Refresh();

    Selectable* focused() const;
    bool visible() const { return visible_ && focused(); }
    // Shows the focus on `s` (null: hides it).
    void Focus(Selectable* s);
    // The controls focus can go to now.
    std::vector<Selectable*> Candidates() const;

private:
    Selectable* Toward(const Selectable& from, Vec2 direction) const;
    Selectable* Following(const Selectable& from) const;
    Selectable* Default() const;
    bool Reachable(const Selectable& s) const;
    void PlaceFrame();

    EventSystem& events_;
    Ref<Selectable> focused_;
    bool visible_ = false;
    Ref<GameObject> frame_;
};
