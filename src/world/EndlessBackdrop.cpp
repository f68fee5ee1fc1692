/*
 * Builds the scenery behind an endless run and keeps it going as the camera moves. `Build` creates
 * a sky, three layers of repeated images and a forest floor, giving each a parallax factor. Each
 * layer has two levels: the outer object carries the parallax, and an inner one holds the copies.
 * `WrappingLayer` then moves single copies around the camera, so four of them serve for any
 * distance.
 */
#include "world/EndlessBackdrop.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParallaxLayer.hpp"
#include "world/LevelBackdrop.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {
constexpr Color kSkyTop = Color::FromHex(0x2E3F7AFF);
constexpr Color kSkyHorizon = Color::FromHex(0xF7B58CFF);
constexpr Color kFloorTop = Color::FromHex(0x2B4A66FF);
constexpr Color kFloorBottom = Color::FromHex(0x1B2B40FF);
constexpr int kCopies = 4;  // enough to cover the widest screen with one to spare

// One row of repeated images. A `follow` of 1 keeps pace with the camera, so smaller values make a
// layer slide past faster and look nearer.
struct Layer {
    const char* name;
    const char* image;
    Vec2 follow;
    float scale;  // of the image (100 px a unit)
    float lift;   // above the ground line, world units
    int order;
};
// Ordered from far to near: `follow` falls while the sorting order rises. `Build` picks out the
// third entry by its order to place the floor, so the forest must stay at index 2 and its order
// must stay unique.
constexpr Layer kLayers[] = {
    {"FarMountains", "art/showcase/mountains_far.svg", {0.9f, 0.9f}, 1.35f, 1.2f, -80},
    {"Hills", "art/showcase/hills_mid.svg", {0.7f, 0.75f}, 1.6f, 0.6f, -70},
    {"Forest", "art/showcase/forest_near.svg", {0.45f, 0.55f}, 1.45f, -0.4f, -60},
};
constexpr float kImageWidth = 24.f;   // world units of an image at scale 1
constexpr float kSeamOverlap = 0.6f;  // world units two copies share

void Sprite(Transform* parent, const char* image, Vec3 local, float scale, int order, Vec2 pivot) {
    GameObject* go = GameObject::Create("Piece", parent);
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->SetImage(image);
    sprite->SetSortingLayer("Background");
    sprite->SetSortingOrder(order);
    sprite->pivot = pivot;
}
}  // namespace

// Running in the late phase lets the camera finish any move it makes in `Update` before the copies
// are compared with it.
void WrappingLayer::LateUpdate() {
    Camera* cam = Camera::main();
    if (!cam) return;
    const float cx = cam->center().x;
    // Half the width of the whole row. Four copies spaced 31.8 apart give a reach of 63.6.
    const float reach = spacing * float(transform()->childCount()) * 0.5f;
    for (Transform* c : transform()->children()) {
        const float x = c->position().x;
        Vec3 local = c->localPosition();
        // A copy moves by the full row width, twice the reach. At 64 left of the camera it lands
        // 63.2 to the right, still within reach, so it does not bounce back next frame.
        if (x < cx - reach) local.x += spacing * float(transform()->childCount());
        else if (x > cx + reach) local.x -= spacing * float(transform()->childCount());
        else continue;
        c->SetLocalPosition(local);
    }
}

void EndlessBackdrop::Build(float groundY) {
    GameObject* sky = GameObject::Create("Sky");
    sky->transform()->SetPosition({0, groundY + 4.f, 0});
    sky->AddComponent<ParallaxLayer>()->follow = {1, 1};
    auto* gradient = sky->AddComponent<ShapeRenderer>();
    // The quad is 80 units wide and runs from 10 below the ground line to 16 above it.
    gradient->SetPoints({{-40, -14}, {40, -14}, {40, 12}, {-40, 12}});
    gradient->SetVerticalGradient(kSkyTop, kSkyHorizon);
    gradient->SetSortingLayer("Background");
    gradient->SetSortingOrder(-100);
    // As a child of the sky the sun stays with the camera too. Its order puts it in front of the
    // gradient at -100 and behind the mountains at -80.
    Sprite(sky->transform(), "art/showcase/sun.svg", {4.f, -1.5f, 0}, 1.9f, -95, {0.5f, 0.5f});

    for (const Layer& l : kLayers) {
        GameObject* layer = GameObject::Create(l.name);
        layer->transform()->SetPosition({0, groundY + l.lift, 0});
        layer->AddComponent<ParallaxLayer>()->follow = l.follow;
        // The overlap hides the seam between neighbours. For the far mountains this is 24 * 1.35 -
        // 0.6 = 31.8.
        const float spacing = kImageWidth * l.scale - kSeamOverlap;
        GameObject* copies = GameObject::Create("Copies", layer->transform());
        copies->AddComponent<WrappingLayer>()->spacing = spacing;
        // Copies start at -1, 0, 1 and 2 spacings, so the view is already covered on both sides of
        // the origin.
        for (int i = 0; i < kCopies; ++i)
            LevelBackdrop::SpriteIn(copies->transform(), l.image, {float(i - 1) * spacing, 0, 0},
                                    {l.scale * LevelBackdrop::CopyFlip(i - 1), l.scale}, l.order, {0.5f, 0});
        if (l.order == kLayers[2].order) {
            // Under the nearest trees the forest floor runs on with the camera, so pits never open
            // onto the sky.
            GameObject* floor = GameObject::Create("Floor");
            floor->transform()->SetPosition({0, groundY + l.lift, 0});
            // Horizontally the floor stays with the camera, and vertically it shares the forest's
            // factor, so it never separates from the foot of the trees.
            floor->AddComponent<ParallaxLayer>()->follow = {1, l.follow.y};
            auto* shape = floor->AddComponent<ShapeRenderer>();
            shape->SetPoints({{-40, -30}, {40, -30}, {40, 0.05f}, {-40, 0.05f}});
            shape->SetVerticalGradient(kFloorTop, kFloorBottom);
            shape->SetSortingLayer("Background");
            // One step behind the trees at -60, yet in front of the hills at -70.
            shape->SetSortingOrder(l.order - 1);
        }
    }
}
