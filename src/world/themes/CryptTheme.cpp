#include "engine/core/GameObject.hpp"
#include "services/screenfx/Myst.hpp"
#include "world/LevelBackdrop.hpp"
#include "world/LevelTheme.hpp"

namespace {
// The crypt under the peaks: violet stone lit by torches, a green glow from its windows.
constexpr Color kSkyTop = Color::FromHex(0x0D0A18FF);
constexpr Color kSkyHorizon = Color::FromHex(0x3E3A5CFF);
constexpr Color kFloorTop = Color::FromHex(0x2A2640FF);
constexpr Color kFloorBottom = Color::FromHex(0x15121FFF);

// Images are 800 px wide: 8 units at scale 1.
constexpr LevelBackdrop::Layer kLayers[] = {
    {"FarRidge", "art/worlds/crypt/crypt_far.svg", {0.9f, 0.92f}, 1.7f, 8.f * 1.7f, 0.8f, -80},
    {"Colonnade", "art/worlds/crypt/crypt_mid.svg", {0.7f, 0.8f}, 1.4f, 8.f * 1.4f, -0.6f, -70},
    {"TombWall", "art/worlds/crypt/crypt_near.svg", {0.45f, 0.6f}, 1.3f, 8.f * 1.3f, -1.6f, -60},
};

void Backdrop(Vec2 ground, float length) {
    GameObject* sky = LevelBackdrop::Sky(kSkyTop, kSkyHorizon, ground);
    LevelBackdrop::SpriteIn(sky->transform(), "art/worlds/peaks/moon.svg", {-5.f, 4.2f, 0}, {1.1f, 1.1f}, -95,
                            {0.5f, 0.5f});
    for (const auto& l : kLayers) {
        GameObject* layer = LevelBackdrop::Tiled(l, ground, length);
        if (&l == &kLayers[2]) LevelBackdrop::Floor(layer, l, length, kFloorTop, kFloorBottom);
    }
}

void Atmosphere(GameObject* camera) {
    // A low bank of mist below the hero's feet: it veils the floor, never the fight.
    auto* mist = camera->AddComponent<Myst>();
    mist->_Distance = -0.25f;
    mist->_Size = 0.12f;
    mist->DistortionLevel = 0.6f;
    mist->LightIntensity = 0.05f;
}

LevelTheme Crypt() {
    LevelTheme t;
    t.name = "crypt";
    // Dressed stone with a band of frost and old dust, lit violet at the rim.
    t.ground = {Color::FromHex(0x4E4A68FF), Color::FromHex(0x27233AFF), Color::FromHex(0x140F20FF)};
    t.plank = {Color::FromHex(0x8A6A52FF), Color::FromHex(0x4E3A2CFF), Color::FromHex(0x1E140EFF)};
    t.metal = {Color::FromHex(0xA6A2BEFF), Color::FromHex(0x54506CFF), Color::FromHex(0x18141EFF)};
    t.capTop = Color::FromHex(0xB8B4D4FF);
    t.capBottom = Color::FromHex(0x6E6A8CFF);
    t.capRim = Color::FromHex(0xE2DCFAFF);
    t.capDepth = 0.3f;
    t.ladder = Color::FromHex(0x6A4A34FF);
    t.backdrop = Backdrop;
    t.atmosphere = Atmosphere;
    return t;
}

const LevelThemeRegistration kCrypt(Crypt());
}  // namespace
