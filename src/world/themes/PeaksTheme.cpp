#include "engine/core/GameObject.hpp"
#include "services/screenfx/Snow.hpp"
#include "world/LevelBackdrop.hpp"
#include "world/LevelTheme.hpp"

namespace {
// The snow peaks on a clear winter night: deep blue above, pale ice at the horizon; the hero's
// reds and the enemies' warm colours stand out against it.
constexpr Color kSkyTop = Color::FromHex(0x1D2B5CFF);
constexpr Color kSkyHorizon = Color::FromHex(0xB4CCEEFF);
constexpr Color kFloorTop = Color::FromHex(0xA9BFDCFF);
constexpr Color kFloorBottom = Color::FromHex(0x56668CFF);

// Images are 800 px wide: 8 units at scale 1.
constexpr LevelBackdrop::Layer kLayers[] = {
    {"FarPeaks", "art/worlds/peaks/peaks_far.svg", {0.9f, 0.92f}, 1.7f, 8.f * 1.7f, 0.8f, -80},
    {"Ridge", "art/worlds/peaks/peaks_mid.svg", {0.72f, 0.8f}, 1.5f, 8.f * 1.5f, 0.2f, -70},
    {"Firs", "art/worlds/peaks/peaks_near.svg", {0.45f, 0.6f}, 1.3f, 8.f * 1.3f, -1.6f, -60},
};

// Falling snow, kept light so that it never hides a foe.
constexpr float kSnowIntensity = 0.45f;
constexpr float kSnowSpeed = 0.2f;

void Backdrop(Vec2 ground, float length) {
    GameObject* sky = LevelBackdrop::Sky(kSkyTop, kSkyHorizon, ground);
    LevelBackdrop::SpriteIn(sky->transform(), "art/worlds/peaks/moon.svg", {5.5f, 3.2f, 0}, {1.6f, 1.6f}, -95,
                            {0.5f, 0.5f});
    LevelBackdrop::SpriteIn(sky->transform(), "art/showcase/cloud.svg", {-6.f, 4.8f, 0}, {1.1f, 0.9f}, -90,
                            {0.5f, 0.5f});
    for (const auto& l : kLayers) {
        GameObject* layer = LevelBackdrop::Tiled(l, ground, length);
        if (&l == &kLayers[2]) LevelBackdrop::Floor(layer, l, length, kFloorTop, kFloorBottom);
    }
}

void Atmosphere(GameObject* camera) {
    auto* snow = camera->AddComponent<Snow>();
    snow->Intensity = kSnowIntensity;
    snow->Speed = kSnowSpeed;
}

LevelTheme Peaks() {
    LevelTheme t;
    t.name = "peaks";
    // Blue-grey rock under a thick band of snow with an icy rim.
    t.ground = {Color::FromHex(0x6E7A9CFF), Color::FromHex(0x2C3350FF), Color::FromHex(0x1A1428FF)};
    t.plank = {Color::FromHex(0xD4ECF8FF), Color::FromHex(0x7EA6C6FF), Color::FromHex(0x24304CFF)};
    t.metal = {Color::FromHex(0xC4D0DCFF), Color::FromHex(0x5C6A80FF), Color::FromHex(0x1C2230FF)};
    t.capTop = Color::FromHex(0xFFFFFFFF);
    t.capBottom = Color::FromHex(0xBCD0ECFF);
    t.capRim = Color::FromHex(0xE6F6FFFF);
    t.capDepth = 0.45f;
    t.ladder = Color::FromHex(0x7A5A45FF);
    t.backdrop = Backdrop;
    t.ferry = LevelTheme::Ferry::Floe;  // floes on its frozen lakes
    t.atmosphere = Atmosphere;
    return t;
}

const LevelThemeRegistration kPeaks(Peaks());
}  // namespace
