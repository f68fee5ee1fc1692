#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "world/LevelBackdrop.hpp"
#include "world/LevelTheme.hpp"

namespace {
// The orc fortress at the desert's edge, at sunset: a smoky red sky over the mesas, dark timber
// and braziers; the hero's blues and the orcs' greens stand out against the warm reds.
constexpr Color kSkyTop = Color::FromHex(0x5A2838FF);
constexpr Color kSkyHorizon = Color::FromHex(0xF2915AFF);
constexpr Color kFloorTop = Color::FromHex(0x5A3022FF);
constexpr Color kFloorBottom = Color::FromHex(0x301812FF);

// Each copy is drawn about 13 units wide, so no single texture gets very large.
constexpr LevelBackdrop::Layer kLayers[] = {
    {"FarMesas", "art/worlds/desert/dunes_far.svg", {0.9f, 0.92f}, 1.4f, 10.f * 1.4f, 0.4f, -80},
    {"Fortress", "art/worlds/fortress/fortress_mid.svg", {0.7f, 0.8f}, 1.3f, 10.f * 1.3f, -1.2f, -70},
    {"Palisade", "art/worlds/fortress/palisade_near.svg", {0.45f, 0.6f}, 1.3f, 10.f * 1.3f, -0.9f, -60},
};

void Backdrop(Vec2 ground, float length) {
    GameObject* sky = LevelBackdrop::Sky(kSkyTop, kSkyHorizon, ground);
    LevelBackdrop::SpriteIn(sky->transform(), "art/worlds/fortress/sun.svg", {5.f, -0.6f, 0}, {3.f, 3.f}, -95,
                            {0.5f, 0.5f});
    for (const auto& l : kLayers) {
        GameObject* layer = LevelBackdrop::Tiled(l, ground, length);
        if (&l == &kLayers[2]) LevelBackdrop::Floor(layer, l, length, kFloorTop, kFloorBottom);
    }
}

// Embers from the braziers, rising and drifting across the view.
void Embers(GameObject* camera) {
    GameObject* go = GameObject::Create("Embers", camera->transform());
    go->SetActive(false);  // wakes below, once its own seed is set
    go->transform()->SetLocalPosition({0, -7.f, 0});  // units: just below the view
    auto* embers = go->AddComponent<ParticleSystem>();
    embers->randomSeed = 0xE4B3;  // its own stream: the weather never touches the game's draws
    embers->worldSpace = false;   // rides with the view
    embers->shape = ParticleSystem::ShapeKind::Box;
    embers->shapeBox = {30.f, 1.f};  // units: wider than a 21:9 view
    embers->shapeDirection = 100;    // degrees: up, leaning left in the wind
    embers->shapeAngle = 12;
    embers->startSpeed = {1.2f, 2.6f};     // units per second
    embers->startLifetime = {4.5f, 7.f};   // seconds: most reach the top of the view
    embers->startSize = {0.06f, 0.14f};    // units
    embers->startColor = Color::FromHex(0xFFD070FF);
    embers->startColor2 = Color::FromHex(0xFF6A30E0);
    embers->colorOverLifetime = {{0.f, Color::FromHex(0xFFFFFF00)},
                                 {0.1f, Color::FromHex(0xFFFFFFFF)},
                                 {0.7f, Color::FromHex(0xFFFFFFC0)},
                                 {1.f, Color::FromHex(0xFFFFFF00)}};
    embers->blend = BlendMode::Additive;
    embers->rateOverTime = 14;  // particles per second
    embers->maxParticles = 120;
    embers->SetSortingLayer("Foreground");
    embers->SetSortingOrder(50);
    go->SetActive(true);
}

LevelTheme Fortress() {
    LevelTheme t;
    t.name = "fortress";
    // Dark dressed stone under a band of trodden sand.
    t.ground = {Color::FromHex(0x7A4A3AFF), Color::FromHex(0x3A2220FF), Color::FromHex(0x1E0E14FF)};
    t.plank = {Color::FromHex(0x7A4E34FF), Color::FromHex(0x4A2C1EFF), Color::FromHex(0x1E1008FF)};
    t.metal = {Color::FromHex(0xA8A098FF), Color::FromHex(0x54504CFF), Color::FromHex(0x1C1A18FF)};
    t.capTop = Color::FromHex(0xD8A868FF);
    t.capBottom = Color::FromHex(0xA8743EFF);
    t.capRim = Color::FromHex(0xF8DCA0FF);
    t.ladder = Color::FromHex(0x4A2C1EFF);
    t.backdrop = Backdrop;
    t.atmosphere = Embers;
    return t;
}

const LevelThemeRegistration kFortress(Fortress());
}  // namespace
