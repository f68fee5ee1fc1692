#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "world/LevelBackdrop.hpp"
#include "world/LevelTheme.hpp"

namespace {
// The desert ruins at high noon: a hot, hazy orange sky over pale mesas; the sand stays warmer
// and lighter than the hero's blues so that he and the dark-outlined enemies read at once.
constexpr Color kSkyTop = Color::FromHex(0xD9693EFF);
constexpr Color kSkyHorizon = Color::FromHex(0xFFDDA2FF);
constexpr Color kFloorTop = Color::FromHex(0x8A4C33FF);
constexpr Color kFloorBottom = Color::FromHex(0x4E2A1EFF);

// Each copy is drawn about 13 units wide, so no single texture gets very large.
constexpr LevelBackdrop::Layer kLayers[] = {
    {"FarMesas", "art/worlds/desert/dunes_far.svg", {0.9f, 0.92f}, 1.4f, 10.f * 1.4f, 0.4f, -80},
    {"Ruins", "art/worlds/desert/ruins_mid.svg", {0.7f, 0.8f}, 1.3f, 10.f * 1.3f, -0.8f, -70},
    {"NearDunes", "art/worlds/desert/dunes_near.svg", {0.45f, 0.6f}, 1.3f, 10.f * 1.3f, -0.9f, -60},
};

void Backdrop(Vec2 ground, float length) {
    GameObject* sky = LevelBackdrop::Sky(kSkyTop, kSkyHorizon, ground);
    LevelBackdrop::SpriteIn(sky->transform(), "art/worlds/desert/sun.svg", {-5.f, 3.2f, 0}, {2.6f, 2.6f}, -95,
                            {0.5f, 0.5f});
    for (const auto& l : kLayers) {
        GameObject* layer = LevelBackdrop::Tiled(l, ground, length);
        if (&l == &kLayers[2]) LevelBackdrop::Floor(layer, l, length, kFloorTop, kFloorBottom);
    }
}

// Fine sand blown across the view by a steady wind from the right.
void DriftingSand(GameObject* camera) {
    GameObject* go = GameObject::Create("DriftingSand", camera->transform());
    go->SetActive(false);  // wakes below, once its own seed is set
    go->transform()->SetLocalPosition({14.f, 0.5f, 0});  // units: just off the right edge of a 21:9 view
    auto* sand = go->AddComponent<ParticleSystem>();
    sand->randomSeed = 0x5A4D;  // its own stream: the weather never touches the game's draws
    sand->worldSpace = false;   // rides with the view
    sand->shape = ParticleSystem::ShapeKind::Box;
    sand->shapeBox = {1.f, 13.f};  // units
    sand->shapeDirection = 186;    // degrees: leftwards, sinking a little
    sand->shapeAngle = 6;
    sand->startSpeed = {5.f, 9.f};      // units per second
    sand->startLifetime = {3.2f, 5.f};  // seconds: long enough to cross the widest view
    sand->startSize = {0.08f, 0.2f};    // units
    sand->startColor = Color::FromHex(0xFFF0CCD0);
    sand->startColor2 = Color::FromHex(0xC98A4AC0);
    sand->colorOverLifetime = {{0.f, Color::FromHex(0xFFFFFF00)},
                               {0.15f, Color::FromHex(0xFFFFFFFF)},
                               {0.8f, Color::FromHex(0xFFFFFFFF)},
                               {1.f, Color::FromHex(0xFFFFFF00)}};
    sand->rateOverTime = 40;  // particles per second
    sand->maxParticles = 160;
    sand->SetSortingLayer("Foreground");
    sand->SetSortingOrder(50);
    go->SetActive(true);
}

LevelTheme Desert() {
    LevelTheme t;
    t.name = "desert";
    // Sandstone under a band of sand with a sun-bleached rim.
    t.ground = {Color::FromHex(0xB8734AFF), Color::FromHex(0x5E3324FF), Color::FromHex(0x2A1430FF)};
    t.plank = {Color::FromHex(0xB98A5AFF), Color::FromHex(0x7A5232FF), Color::FromHex(0x2E1A10FF)};
    t.metal = {Color::FromHex(0xC8BFA8FF), Color::FromHex(0x6E665AFF), Color::FromHex(0x24201CFF)};
    t.capTop = Color::FromHex(0xF4CD82FF);
    t.capBottom = Color::FromHex(0xD49A56FF);
    t.capRim = Color::FromHex(0xFFF0C0FF);
    t.ladder = Color::FromHex(0x7A5232FF);
    t.backdrop = Backdrop;
    t.atmosphere = DriftingSand;
    return t;
}

const LevelThemeRegistration kDesert(Desert());
}  // namespace
