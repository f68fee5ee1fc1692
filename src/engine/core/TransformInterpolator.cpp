#include "engine/core/TransformInterpolator.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"

void TransformInterpolator::Track(Transform* t) {
    if (!t) return;
    for (const Entry& e : entries_)
        if (e.transform == t) return;
    Entry e;
    e.transform = t;
    e.previous = e.current = t->position();
    entries_.push_back(e);
}

void TransformInterpolator::Untrack(Transform* t) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return !e.transform || e.transform == t; }),
                   entries_.end());
}

void TransformInterpolator::RecordFixedStep() {
    size_t w = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        const Transform* t = e.transform.Get();
        if (!t) continue;  // gone: dropped here, no allocation
        const Vec3 now = t->position();
        e.previous = e.current;
        e.current = now;
        if (e.steps < 2) ++e.steps;
        if ((e.current.xy() - e.previous.xy()).Length() > kSnapDistance) e.previous = e.current;
        if (w != i) entries_[w] = entries_[i];
        ++w;
    }
    entries_.resize(w);
}

Vec3 TransformInterpolator::Interpolated(const Entry& e, Vec3 actual) {
    if (!enabled_ || e.steps < 2) return actual;
    // Whatever moved the transform since the last step (a platform it rides, a script) still
    // counts: only the step's own motion is spread over the frames.
    const Vec2 lag = (e.current.xy() - e.previous.xy()) * (1.f - alpha_);
    return Vec3{actual.x - lag.x, actual.y - lag.y, actual.z};
}

Vec3 TransformInterpolator::DrawnPosition(const Transform* t) {
    if (!t) return {};
    for (const Entry& e : entries_)
        if (e.transform == t) return e.applied ? t->position() : Interpolated(e, t->position());
    return t->position();
}

void TransformInterpolator::ApplyForDrawing() {
    if (drawing_) return;
    drawing_ = true;
    for (Entry& e : entries_) {
        Transform* t = e.transform.Get();
        e.applied = false;
        if (!t) continue;
        e.saved = t->position();
        const Vec3 drawn = Interpolated(e, e.saved);
        if (drawn == e.saved) continue;
        t->SetPosition(drawn);
        e.applied = true;
    }
}

void TransformInterpolator::RestoreAfterDrawing() {
    if (!drawing_) return;
    drawing_ = false;
    // Children first would not matter: only world positions of tracked roots were changed, and
    // they go back in reverse order.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->applied) continue;
        it->applied = false;
        if (Transform* t = it->transform.Get()) t->SetPosition(it->saved);
    }
}
