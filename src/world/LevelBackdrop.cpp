#include "world/LevelBackdrop.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/render/ParallaxLayer.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {
struct Palette {
    Color skyTop, skyHorizon;
};
// The forest at dusk: warm horizon, violet haze; the hero's blues and reds stand out.
constexpr Palette kForest{Color::FromHex(0x2E3F7AFF), Color::FromHex(0xF7B58CFF)};

constexpr Color kForestFloorTop = Color::FromHex(0x2B4A66FF);
constexpr Color kForestFloorBottom = Color::FromHex(0x1B2B40FF);
constexpr float kSeamOverlap = 0.6f;  // world units two copies of a layer share

struct Layer {
    const char* name;
    const char* image;
    Vec2 follow;     // share of the camera's motion the layer takes
    float scale;     // of the image (100 px a unit)
    float width;     // world units of one scaled copy
    float lift;      // base of the layer above the ground line
    int order;
};
constexpr Layer kForestLayers[] = {
    {"FarMountains", "art/showcase/mountains_far.svg", {0.9f, 0.92f}, 1.35f, 24.f * 1.35f, 1.2f, -80},
    {"Hills", "art/showcase/hills_mid.svg", {0.7f, 0.8f}, 1.6f, 24.f * 1.6f, 0.6f, -70},
    {"Forest", "art/showcase/forest_near.svg", {0.45f, 0.6f}, 1.45f, 24.f * 1.45f, -0.4f, -60},
};

GameObject* Parallax(const char* name, Vec2 follow, Vec3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<ParallaxLayer>()->follow = follow;
    return go;
}

void SpriteIn(Transform* parent, const char* image, Vec3 local, Vec2 scale, int order, Vec2 pivot) {
    GameObject* go = GameObject::Create("Piece", parent);
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalScale({scale.x, scale.y, 1});
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->SetImage(image);
    sprite->SetSortingLayer("Background");
    sprite->SetSortingOrder(order);
    sprite->pivot = pivot;
}
}  // namespace

void LevelBackdrop::Build(const std::string& /*theme*/, Vec2 ground, float length) {
    const Palette& p = kForest;
    GameObject* sky = Parallax("Sky", {1, 1}, {ground.x, ground.y + 4.f, 0});
    auto* gradient = sky->AddComponent<ShapeRenderer>();
    gradient->SetPoints({{-40, -12}, {40, -12}, {40, 10}, {-40, 10}});
    gradient->SetVerticalGradient(p.skyTop, p.skyHorizon);
    gradient->SetSortingLayer("Background");
    gradient->SetSortingOrder(-100);
    SpriteIn(sky->transform(), "art/showcase/sun.svg", {4.f, -1.5f, 0}, {1.9f, 1.9f}, -95, {0.5f, 0.5f});
    SpriteIn(sky->transform(), "art/showcase/cloud.svg", {-7.f, 4.5f, 0}, {1.2f, 1.2f}, -90, {0.5f, 0.5f});
    SpriteIn(sky->transform(), "art/showcase/cloud.svg", {6.f, 5.4f, 0}, {0.8f, 0.8f}, -90, {0.5f, 0.5f});

    for (const Layer& l : kForestLayers) {
        GameObject* layer = Parallax(l.name, l.follow, {ground.x, ground.y + l.lift, 0});
        // A layer drifts against the camera by its unfollowed share of the level's length.
        const float drift = (1.f - l.follow.x) * length;
        const int copies = int(std::ceil((drift + 2 * 22.f) / l.width)) + 1;
        // Copies overlap a little so that no seam shows sky.
        for (int i = -1; i < copies; ++i)
            SpriteIn(layer->transform(), l.image, {float(i) * (l.width - kSeamOverlap), 0, 0}, {l.scale, l.scale},
                     l.order, {0.5f, 0});
        if (l.order == kForestLayers[2].order) {
            // Below the nearest trees the forest floor runs on, so pits never open onto the sky.
            auto* floor = layer->AddComponent<ShapeRenderer>();
            const float w = float(copies + 1) * l.width;
            floor->SetPoints({{-l.width, -14}, {w, -14}, {w, 0.05f}, {-l.width, 0.05f}});
            floor->SetVerticalGradient(kForestFloorTop, kForestFloorBottom);
            floor->SetSortingLayer("Background");
            floor->SetSortingOrder(l.order - 1);
        }
    }
}
