#pragma once
#include <map>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/input/Input.hpp"

class Canvas;
class DragHandler;
class GameObject;
class Graphic;
class Selectable;

// Routes pointers (fingers and the mouse) to the top-most UI element under them: canvases by
// sorting order, elements by drawing order. Each pointer presses at most one control; the
// control that was pressed last is the selected one. A pointer that moves further than the drag
// threshold starts a drag on the nearest DragHandler above what it pressed.
class EventSystem {
public:
    // The running UI system's event system, or null.
    static EventSystem* current();

    int pixelDragThreshold = 10;  // window pixels

    GameObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* go);
    // The control a pointer pressing at this window point would press, or null.
    Selectable* SelectableAt(Vec2 screen) const { return SelectableUnder(screen); }
    // The top-most graphic under a window point that pointers can hit, or null.
    Graphic* RaycastTop(Vec2 screen) const;
    // Some pointer (or a given one) is over a UI element.
    bool IsPointerOverGameObject(int pointerId = Input::kMousePointer) const;
    bool isDragging(int pointerId) const;

    void Process(const Input::PointerEvent& e);
    // Lets go of every pointer (focus lost, scene change): releases without clicks.
    void ReleaseAll();
    // Keyboard: Enter clicks the selected control.
    void Submit();

    // Canvases that take part, registered by the UI system.
    std::vector<Ref<Canvas>> canvases;

private:
    struct Pointer {
        Ref<Selectable> press;
        Ref<Selectable> hover;
        Ref<DragHandler> drag;
        Vec2 pressPosition;
        Vec2 lastPosition;
        Vec2 lastDrag;
        bool dragging = false;
        bool down = false;
    };
    Selectable* SelectableUnder(Vec2 screen) const;
    std::map<int, Pointer> pointers_;
    Ref<GameObject> selected_;
};
