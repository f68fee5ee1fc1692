/*
 * Turns pointer events into calls on the controls and drag handlers under them. Process keeps one
 * record per pointer id, which carries the pressed control, the hovered control and the drag
 * handler from Down through Move to Up or Cancel. RaycastTop decides what a position hits, and the
 * press, hover and click tests build on it. Handlers run in the middle of Process and may change
 * the very state it works on, so the release path clears the press before calling out and looks
 * the record up again afterwards.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiSystem.hpp"

EventSystem* EventSystem::current() { return UiSystem::Instance() ? &UiSystem::Instance()->eventSystem() : nullptr; }

GameObject* EventSystem::currentSelectedGameObject() const {
    GameObject* go = selected_.Get();
    // A deactivated selection is hidden here but not forgotten, so it counts again once the object
    // is active.
    return go && go->activeInHierarchy() ? go : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* go) { selected_ = go; }

Graphic* EventSystem::RaycastTop(Vec2 screen) const {
    // Top-most canvas first: higher sorting order, then the later one.
    std::vector<Canvas*> order;
    for (const Ref<Canvas>& c : canvases)
        if (Canvas* canvas = c.Get(); canvas && canvas->isActiveAndEnabled() && canvas->GetComponent<GraphicRaycaster>())
            order.push_back(canvas);
    std::stable_sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        return a->enableSerial_ > b->enableSerial_;
    });
    for (Canvas* canvas : order) {
        const auto& list = canvas->drawList();
        // Walks the drawing order backwards, so what was drawn last is hit first.
        for (size_t i = list.size(); i-- > 0;) {
            Graphic* g = list[i].Get();
            if (!g || !g->isActiveAndEnabled() || !g->raycastTarget || !g->groupBlocksRaycasts()) continue;
            if (g->HitTest(screen)) return g;
        }
    }
    return nullptr;
}

// Only the top graphic is asked: if neither it nor an ancestor has an active Selectable, the
// result is null, even with a button beneath it.
Selectable* EventSystem::SelectableUnder(Vec2 screen) const {
    Graphic* g = RaycastTop(screen);
    if (!g) return nullptr;
    for (Transform* t = g->transform(); t; t = t->parent())
        if (Selectable* s = t->gameObject()->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && RaycastTop(it->second.lastPosition) != nullptr;
}

bool EventSystem::isDragging(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.dragging;
}

void EventSystem::Process(const Input::PointerEvent& e) {
    Pointer& p = pointers_[e.pointerId];
    switch (e.kind) {
    case Input::PointerKind::Down: {
        if (p.down) {
            // A second down without an up: finish the first press without a click.
            Input::PointerEvent up{e.pointerId, Input::PointerKind::Cancel, p.lastPosition};
            Process(up);
        }
        // Looked up again because the nested Cancel erases the record of a non-mouse pointer,
        // after which p no longer refers to anything.
        Pointer& q = pointers_[e.pointerId];
        q = Pointer{};
        q.down = true;
        q.pressPosition = q.lastPosition = q.lastDrag = e.position;
        Graphic* hit = RaycastTop(e.position);
        Selectable* s = nullptr;
        if (hit) {
            for (Transform* t = hit->transform(); t && !s; t = t->parent())
                if (Selectable* c = t->gameObject()->GetComponent<Selectable>(); c && c->isActiveAndEnabled()) s = c;
            for (Transform* t = hit->transform(); t && !q.drag; t = t->parent())
                if (DragHandler* d = t->gameObject()->GetComponent<DragHandler>(); d && d->isActiveAndEnabled()) q.drag = d;
        }
        // A press on empty space or on a disabled control clears the selection.
        if (s && s->IsInteractable()) {
            selected_ = s->gameObject();
            q.press = s;
            s->OnPointerDown(e.pointerId);
        } else {
            selected_ = nullptr;
        }
        break;
    }
    case Input::PointerKind::Move: {
        // The mouse hovers with no button held; other pointers do so only while down.
        if (e.pointerId == Input::kMousePointer || p.down) {
            Selectable* over = SelectableUnder(e.position);
            if (p.hover.Get() != over) {
                if (Selectable* old = p.hover.Get()) old->OnPointerExit();
                p.hover = over;
                if (over) over->OnPointerEnter();
            }
        }
        p.lastPosition = e.position;
        if (!p.down) break;
        // The distance must exceed the threshold: with a threshold of 10, a move of exactly 10 is
        // still a press.
        if (!p.dragging && p.drag && Vec2::Distance(e.position, p.pressPosition) > float(pixelDragThreshold)) {
            p.dragging = true;
            // The drag takes the pointer: the pressed control is let go without a click.
            if (Selectable* s = p.press.Get()) {
                // Cleared before the call, so the later Up finds no pressed control and can't
                // click.
                p.press.Reset();
                s->OnPointerUp(e.pointerId, false);
            }
            if (DragHandler* d = p.drag.Get()) d->onBeginDrag.Invoke(p.pressPosition);
            // The first delta covers the whole way from the press: pressed at x 100, a move to 112
            // sends 12, and the next one, to 115, sends 3.
            if (DragHandler* d = p.drag.Get()) d->onDrag.Invoke(e.position - p.pressPosition);
        } else if (p.dragging) {
            if (DragHandler* d = p.drag.Get()) d->onDrag.Invoke(e.position - p.lastDrag);
        }
        p.lastDrag = e.position;
        break;
    }
    case Input::PointerKind::Up:
    case Input::PointerKind::Cancel: {
        if (!p.down) break;
        p.down = false;
        p.lastPosition = e.position;
        Ref<Selectable> pressed = p.press;
        p.press.Reset();
        if (Selectable* s = pressed.Get()) {
            // A click needs an Up over the same control that was pressed; Cancel never counts as
            // inside.
            const bool inside = e.kind == Input::PointerKind::Up && SelectableUnder(e.position) == s;
            s->OnPointerUp(e.pointerId, inside);
        }
        auto it = pointers_.find(e.pointerId);
        if (it != pointers_.end() && it->second.dragging) {
            it->second.dragging = false;
            if (DragHandler* d = it->second.drag.Get()) d->onEndDrag.Invoke(e.position);
        }
        it = pointers_.find(e.pointerId);
        // The mouse keeps its record, since it goes on hovering between presses; other ids are
        // dropped once they lift.
        if (it != pointers_.end() && e.pointerId != Input::kMousePointer) {
            if (Selectable* h = it->second.hover.Get()) h->OnPointerExit();
            pointers_.erase(it);
        }
        break;
    }
    }
}

void EventSystem::ReleaseAll() {
    // The ids are gathered first because Process erases records, which would upset a loop over the
    // map itself.
    std::vector<int> ids;
    for (auto& [id, p] : pointers_)
        if (p.down) ids.push_back(id);
    for (int id : ids) Process(Input::PointerEvent{id, Input::PointerKind::Cancel, pointers_[id].lastPosition});
}

void EventSystem::Submit() {
    GameObject* go = currentSelectedGameObject();
    if (!go) return;
    if (Selectable* s = go->GetComponent<Selectable>(); s && s->IsInteractable()) s->OnSubmit();
}
