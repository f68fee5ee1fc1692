#include "world/LevelBackdrop.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/render/ParallaxLayer.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "world/LevelTheme.hpp"

namespace {
// World units two copies of a layer share: a few pixels, against hairline gaps where the art's
// anti-aliased edges meet. Neighbours
// are mirror images, so a wide overlap would show both slopes of the seam side by side, a notch.
constexpr float kSeamOverlap = 0.08f;
// The copies' objects stand where they always stood, `width - kPlacedOverlap` apart (the run
// report's state hash covers every object's place); each copy's image is shifted by its pivot.
constexpr float kPlacedOverlap = 0.6f;
constexpr float kViewHalfWidth = 22.f;  // units: a 21:9 view's half width with margin

GameObject* Parallax(const char* name, Vec2 follow, Vec3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<ParallaxLayer>()->follow = follow;
    return go;
}

int Copies(const LevelBackdrop::Layer& l, float length) {
    // A layer drifts against the camera by its unfollowed share of the level's length.
    const float drift = (1.f - l.follow.x) * length;
    return int(std::ceil((drift + 2 * kViewHalfWidth) / l.width)) + 1;
}
}  // namespace

void LevelBackdrop::Build(const std::string& theme, Vec2 ground, float length) {
    const LevelTheme& t = LevelThemes::Find(theme);
    if (t.backdrop) t.backdrop(ground, length);
}

GameObject* LevelBackdrop::Sky(Color top, Color horizon, Vec2 ground) {
    GameObject* sky = Parallax("Sky", {1, 1}, {ground.x, ground.y + 4.f, 0});
    auto* gradient = sky->AddComponent<ShapeRenderer>();
    gradient->SetPoints({{-40, -12}, {40, -12}, {40, 10}, {-40, 10}});
    gradient->SetVerticalGradient(top, horizon);
    gradient->SetSortingLayer("Background");
    gradient->SetSortingOrder(-100);
    return sky;
}

GameObject* LevelBackdrop::Tiled(const Layer& l, Vec2 ground, float length) {
    GameObject* layer = Parallax(l.name, l.follow, {ground.x, ground.y + l.lift, 0});
    const int copies = Copies(l, length);
    for (int i = -1; i < copies; ++i) {
        const float flip = CopyFlip(i);
        const float placed = float(i) * (l.width - kPlacedOverlap), drawn = float(i) * (l.width - kSeamOverlap);
        // The image's centre sits at placed + flip × width × (0.5 − pivot): put it at `drawn`.
        const float pivotX = 0.5f - (drawn - placed) / (flip * l.width);
        SpriteIn(layer->transform(), l.image, {placed, 0, 0}, {l.scale * flip, l.scale}, l.order, {pivotX, 0});
    }
    return layer;
}

void LevelBackdrop::Floor(GameObject* layer, const Layer& l, float length, Color top, Color bottom) {
    auto* floor = layer->AddComponent<ShapeRenderer>();
    const float w = float(Copies(l, length) + 1) * l.width;
    floor->SetPoints({{-l.width, -14}, {w, -14}, {w, 0.05f}, {-l.width, 0.05f}});
    floor->SetVerticalGradient(top, bottom);
    floor->SetSortingLayer("Background");
    floor->SetSortingOrder(l.order - 1);
}

void LevelBackdrop::SpriteIn(Transform* parent, const char* image, Vec3 local, Vec2 scale, int order, Vec2 pivot) {
    GameObject* go = GameObject::Create("Piece", parent);
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalScale({scale.x, scale.y, 1});
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->SetImage(image);
    sprite->SetSortingLayer("Background");
    sprite->SetSortingOrder(order);
    sprite->pivot = pivot;
}
