#include "engine/core/GameObject.hpp"
#include "world/LevelBackdrop.hpp"
#include "world/LevelTheme.hpp"

namespace {
// The forest at dusk: warm horizon, violet haze; the hero's blues and reds stand out.
constexpr Color kSkyTop = Color::FromHex(0x2E3F7AFF);
constexpr Color kSkyHorizon = Color::FromHex(0xF7B58CFF);
constexpr Color kFloorTop = Color::FromHex(0x2B4A66FF);
constexpr Color kFloorBottom = Color::FromHex(0x1B2B40FF);

constexpr LevelBackdrop::Layer kLayers[] = {
    {"FarMountains", "art/showcase/mountains_far.svg", {0.9f, 0.92f}, 1.35f, 24.f * 1.35f, 1.2f, -80},
    {"Hills", "art/showcase/hills_mid.svg", {0.7f, 0.8f}, 1.6f, 24.f * 1.6f, 0.6f, -70},
    {"Forest", "art/showcase/forest_near.svg", {0.45f, 0.6f}, 1.45f, 24.f * 1.45f, -0.4f, -60},
};

void Backdrop(Vec2 ground, float length) {
    GameObject* sky = LevelBackdrop::Sky(kSkyTop, kSkyHorizon, ground);
    LevelBackdrop::SpriteIn(sky->transform(), "art/showcase/sun.svg", {4.f, -1.5f, 0}, {1.9f, 1.9f}, -95, {0.5f, 0.5f});
    LevelBackdrop::SpriteIn(sky->transform(), "art/showcase/cloud.svg", {-7.f, 4.5f, 0}, {1.2f, 1.2f}, -90, {0.5f, 0.5f});
    // Drawn from its bottom edge, so that it rides wholly above the top of the view (the sky
    // follows the camera) instead of showing its lower rim as a pink strip along the top.
    LevelBackdrop::SpriteIn(sky->transform(), "art/showcase/cloud.svg", {6.f, 5.4f, 0}, {0.8f, 0.8f}, -90, {0.5f, 0.f});
    for (const auto& l : kLayers) {
        GameObject* layer = LevelBackdrop::Tiled(l, ground, length);
        if (&l == &kLayers[2]) LevelBackdrop::Floor(layer, l, length, kFloorTop, kFloorBottom);
    }
}

LevelTheme Forest() {
    LevelTheme t;
    t.name = "forest";
    // Earth under a band of grass with a lit rim.
    t.ground = {Color::FromHex(0x7A5138FF), Color::FromHex(0x2E1E1AFF), Color::FromHex(0x24180FFF)};
    t.plank = {Color::FromHex(0xC9955BFF), Color::FromHex(0x8A5A32FF), Color::FromHex(0x3B2414FF)};
    t.metal = {Color::FromHex(0xB8C4CCFF), Color::FromHex(0x5E6A73FF), Color::FromHex(0x1E2428FF)};
    t.capTop = Color::FromHex(0x7CC24AFF);
    t.capBottom = Color::FromHex(0x3F7A32FF);
    t.capRim = Color::FromHex(0xD8F59AFF);
    t.ladder = Color::FromHex(0x8A5A32FF);
    t.backdrop = Backdrop;
    t.ferry = LevelTheme::Ferry::Raft;  // rafts on its ponds
    return t;
}

const LevelThemeRegistration kForest(Forest());
}  // namespace
