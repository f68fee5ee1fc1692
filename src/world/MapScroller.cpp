/*
 * Scrolls the level map sideways inside its parent view. Drags, keys, the wheel and focus
 * navigation all change one offset, which Apply limits and writes to the content's anchored x. The
 * first Update after the view is laid out centres the map on the ring's button; keys, wheel and
 * focus count from the next frame on.
 */
#include "world/MapScroller.hpp"

#include <SDL_keycode.h>

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "world/MapSelection.hpp"

void MapScroller::Start() {
    DragHandler* drag = GetComponent<DragHandler>();
    if (!drag) drag = gameObject()->AddComponent<DragHandler>();
    // The listener holds a Ref, as it may be called after this component is gone.
    Ref<MapScroller> self = this;
    drag->onDrag.AddListener([self](Vec2 pixels) {
        MapScroller* s = self.Get();
        RectTransform* rt = s ? s->GetComponent<RectTransform>() : nullptr;
        if (!rt) return;
        // Window pixels to canvas units through the content's own scale on screen.
        const float scale = rt->localToScreen().a;
        // At a scale of 1.5, a drag of 30 pixels moves the map 20 units.
        if (scale > 0) s->offset_ += pixels.x / scale;
        s->Apply();
    });
}

float MapScroller::ViewWidth() const {
    Transform* parent = transform()->parent();
    RectTransform* view = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    // Zero also means there is no view yet, which Update takes as the sign to wait.
    return view && view->laidOut() ? view->rect().width : 0.f;
}

// Content 2000 wide in a view of 800 gives 1200, so the offset may run from -1200 to 0.
float MapScroller::ScrollRange() const { return std::max(0.f, contentWidth - ViewWidth()); }

void MapScroller::CenterOn(float x) {
    // Puts x in the middle of the view: with a view of 800, x 1000 gives -600. Apply then stops it
    // at the map's ends.
    offset_ = ViewWidth() * 0.5f - x;
    Apply();
}

void MapScroller::Apply() {
    const float range = ScrollRange();
    // A map narrower than the screen stands in its middle.
    offset_ = range > 0 ? std::clamp(offset_, -range, 0.f) : (ViewWidth() - contentWidth) * 0.5f;
    if (RectTransform* rt = GetComponent<RectTransform>()) {
        Vec2 p = rt->anchoredPosition();
        p.x = offset_;
        rt->SetAnchoredPosition(p);
    }
}

void MapScroller::Update() {
    if (ViewWidth() <= 0) return;  // laid out after the first frame
    if (!centred_) {
        centred_ = true;
        // The middle of the map serves when there is no selection or no ring button.
        float x = contentWidth * 0.5f;
        if (MapSelection* map = GameObject::FindObjectOfType<MapSelection>())
            if (GameObject* button = map->RingButton())
                x = button->transform()->localPosition().x;
        CenterOn(x);
        return;
    }
    float move = 0;
    // Walking the focus along the path: the map follows it, and the arrows move the focus only.
    const FocusNavigator* focus = UiSystem::Instance() ? &UiSystem::Instance()->focus() : nullptr;
    if (focus && focus->visible()) {
        const Selectable* s = focus->focused();
        // A view width above zero has already shown that the parent exists and has a
        // RectTransform.
        const RectTransform* view = transform()->parent()->gameObject()->GetComponent<RectTransform>();
        const RectTransform* target = s ? s->GetComponent<RectTransform>() : nullptr;
        if (target && view && s->transform()->IsChildOf(transform())) {
            // Distance of the focused item from the view's middle, negative to the left.
            const float x = view->ScreenToLocal(target->screenCenter()).x - (view->rect().x + view->rect().width * 0.5f);
            const float margin = ViewWidth() * kFocusMargin;
            const float half = ViewWidth() * 0.5f;
            float want = 0;
            // Only an item inside the margin or beyond it moves the map. With half 400 and margin
            // 100, x 350 gives -50, while x between -300 and 300 gives nothing.
            if (x > half - margin) want = (half - margin) - x;
            if (x < -half + margin) want = (-half + margin) - x;
            if (want != 0) {
                // Covers a share of the distance each frame, for a smooth approach; the clamp at 1
                // keeps a long frame from overshooting.
                offset_ += want * Mathf::Clamp01(kFocusFollow * Time::unscaledDeltaTime());
                Apply();
            }
        }
        return;
    }
    // A positive move shifts the content right, which brings its left part into view.
    if (Input::GetKey(SDLK_LEFT) || Input::GetKey(SDLK_a)) move += kKeySpeed * Time::unscaledDeltaTime();
    if (Input::GetKey(SDLK_RIGHT) || Input::GetKey(SDLK_d)) move -= kKeySpeed * Time::unscaledDeltaTime();
    const Vec2 wheel = Input::mouseScrollDelta();
    move += (wheel.y - wheel.x) * kWheelStep;
    if (move != 0) {
        offset_ += move;
        Apply();
    }
}
