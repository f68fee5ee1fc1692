/*
 * Sets anchors, size and position for the next layout, and answers questions from the results of
 * the last one. The setters leave rect_ and localToScreen_ as they are, so a point test or a
 * centre reflects a change only after layout has run again.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

#include "engine/ui/Canvas.hpp"

void RectTransform::SetAnchoredPosition(Vec2 p) {
    const Vec3 old = transform()->localPosition();
    transform()->SetLocalPosition(Vec3(p.x, p.y, old.z));
}

void RectTransform::SetStretch(float left, float right, float bottom, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Margins of 10 left and 30 right give a width delta of -40 and, below, an x position of -10.
    sizeDelta = {-(left + right), -(bottom + top)};
    SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

void RectTransform::SetAnchor(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    if (!laidOut_) return false;
    const Transform::Affine inv = localToScreen_.Inverse();
    return rect_.Contains(inv.Apply(screen));
}

Vec2 RectTransform::screenCenter() const {
    return localToScreen_.Apply({rect_.x + rect_.width * 0.5f, rect_.y + rect_.height * 0.5f});
}

Canvas* RectTransform::canvas() const { return canvas_.Get(); }

const std::vector<Graphic*>& RectTransform::Graphics() {
    const GameObject* go = gameObject();
    // The list holds plain pointers, so it is rebuilt when the component version differs;
    // components waiting to be destroyed are left out.
    if (graphicsVersion_ != go->componentsVersion()) {
        graphics_.clear();
        // Room for a graphic or two added later (a bar or a label shown mid-level).
        if (graphics_.capacity() < go->components().size() + 2) graphics_.reserve(go->components().size() + 2);
        for (const auto& c : go->components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !c->destroyPending()) graphics_.push_back(g);
        graphicsVersion_ = go->componentsVersion();
    }
    return graphics_;
}
