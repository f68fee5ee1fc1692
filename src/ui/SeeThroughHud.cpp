/*
 * Fades a HUD piece while the subject's skeletons are drawn beneath it. After each frame's updates
 * both are reduced to upright boxes on screen, and their overlap decides which alpha the piece's
 * CanvasGroup moves towards. Add supplies that group; without it the component does nothing.
 */
#include "ui/SeeThroughHud.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {
struct Box {
    // Starts inside out, which is what empty() detects; the first point added becomes both min and
    // max.
    Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    bool empty() const { return min.x > max.x; }
    void Add(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    bool Overlaps(const Box& o) const {
        // The comparisons are strict, so boxes that merely share an edge do not overlap.
        return !empty() && !o.empty() && min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

// The subject's drawn body (its skeletons, not the effects around it) in window pixels.
Box BodyOnScreen(const GameObject* subject, const Camera& cam, std::vector<SkeletonAnimation*>& bodies) {
    Box box;
    bodies.clear();
    subject->GetComponentsInChildren<SkeletonAnimation>(bodies);
    for (const SkeletonAnimation* b : bodies) {
        Vec2 lo, hi;
        if (!b->Bounds(lo, hi)) continue;
        // Add sorts the coordinates, so it does not matter which way pixel y runs.
        box.Add(cam.WorldToPixel(lo));
        box.Add(cam.WorldToPixel(hi));
    }
    return box;
}

Box RectOnScreen(const RectTransform& rt) {
    Box box;
    const RectTransform::Rect& r = rt.rect();
    // All four corners are converted, so a rotated piece is still fully enclosed.
    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.x, r.yMax()}, Vec2{r.xMax(), r.yMax()}})
        box.Add(rt.LocalToScreen(corner));
    return box;
}
}  // namespace

SeeThroughHud* SeeThroughHud::Add(GameObject* piece, GameObject* subject) {
    if (!piece) return nullptr;
    auto* s = piece->GetComponent<SeeThroughHud>();
    if (!s) s = piece->AddComponent<SeeThroughHud>();
    CanvasGroup* g = piece->GetComponent<CanvasGroup>();
    if (!g) g = piece->AddComponent<CanvasGroup>();
    s->group_ = g;
    s->subject = subject;
    return s;
}

void SeeThroughHud::LateUpdate() {
    CanvasGroup* g = group_.Get();
    const GameObject* who = subject.Get();
    const Camera* cam = Camera::main();
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!g) return;
    // A missing or inactive subject counts as not covering, so the piece returns to full alpha.
    covering_ = who && who->activeInHierarchy() && cam && rt && rt->laidOut() &&
                RectOnScreen(*rt).Overlaps(BodyOnScreen(who, *cam, bodies_));
    const float target = covering_ ? kSeeThroughAlpha : 1.f;
    // At 60 frames a second this is 0.7 / 60 / 0.15, about 0.078 a frame, so the whole fade takes
    // nine frames. The min and max below stop it from overshooting.
    const float step = (1.f - kSeeThroughAlpha) * Time::unscaledDeltaTime() / kFadeSeconds;
    g->alpha = g->alpha < target ? std::min(target, g->alpha + step) : std::max(target, g->alpha - step);
}
