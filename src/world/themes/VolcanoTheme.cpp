#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "world/LevelBackdrop.hpp"
#include "world/LevelTheme.hpp"

namespace {
// The demon realm: a red-black sky over smoking cones, basalt underfoot under a crust of ash,
// lava glowing through the cracks.
constexpr Color kSkyTop = Color::FromHex(0x12060EFF);
constexpr Color kSkyHorizon = Color::FromHex(0x9A2E1CFF);
constexpr Color kFloorTop = Color::FromHex(0x1E1016FF);
constexpr Color kFloorBottom = Color::FromHex(0x0C0608FF);
constexpr Color kCrackCore = Color::FromHex(0xFFC24AFF);
constexpr Color kCrackGlow = Color::FromHex(0xFF4A1A66);

// Each layer's art is 12 units wide before scaling.
constexpr LevelBackdrop::Layer kLayers[] = {
    {"SmokingPeaks", "art/worlds/volcano/volcano_far.svg", {0.9f, 0.92f}, 1.7f, 12.f * 1.7f, 0.6f, -80},
    {"BasaltRidges", "art/worlds/volcano/volcano_mid.svg", {0.7f, 0.8f}, 1.5f, 12.f * 1.5f, -0.2f, -70},
    {"Columns", "art/worlds/volcano/volcano_near.svg", {0.45f, 0.6f}, 1.15f, 12.f * 1.15f, -1.1f, -60},
};

void Backdrop(Vec2 ground, float length) {
    GameObject* sky = LevelBackdrop::Sky(kSkyTop, kSkyHorizon, ground);
    LevelBackdrop::SpriteIn(sky->transform(), "art/worlds/volcano/glow.svg", {-3.f, -2.5f, 0}, {2.6f, 1.4f}, -95,
                            {0.5f, 0.5f});
    LevelBackdrop::SpriteIn(sky->transform(), "art/worlds/volcano/ash_cloud.svg", {-8.f, 5.f, 0}, {1.5f, 1.5f}, -90,
                            {0.5f, 0.5f});
    LevelBackdrop::SpriteIn(sky->transform(), "art/worlds/volcano/ash_cloud.svg", {7.f, 6.2f, 0}, {1.1f, 1.1f}, -90,
                            {0.5f, 0.5f});
    for (const auto& l : kLayers) {
        GameObject* layer = LevelBackdrop::Tiled(l, ground, length);
        if (&l == &kLayers[2]) LevelBackdrop::Floor(layer, l, length, kFloorTop, kFloorBottom);
    }
}

// A fixed hash of a position: the cracks look the same on every run and draw nothing from the
// game's random source.
float Hash01(float x, float y, int salt) {
    uint32_t h = uint32_t(int32_t(x * 97.f)) * 73856093u ^ uint32_t(int32_t(y * 89.f)) * 19349663u ^
                 uint32_t(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xFFFFu) / 65535.f;
}

bool Inside(const std::vector<Vec2>& poly, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

constexpr float kCrackSpacing = 3.6f;  // units between cracks along the ground
constexpr float kCrackBelowTop = 0.7f;  // units under the surface where a crack starts

void Crack(GameObject* go, const std::vector<Vec2>& line) {
    auto* glow = go->AddComponent<ShapeRenderer>();
    glow->SetPoints(line);
    glow->closed = false;
    glow->fill = false;
    glow->outlineWidth = 0.22f;
    glow->outlineColor = kCrackGlow;
    glow->SetSortingOrder(-2);
    auto* core = go->AddComponent<ShapeRenderer>();
    core->SetPoints(line);
    core->closed = false;
    core->fill = false;
    core->outlineWidth = 0.07f;
    core->outlineColor = kCrackCore;
    core->SetSortingOrder(-2);
}

// Lava glowing through zigzag cracks in the basalt, under the crust.
void LavaCracks(GameObject* go, const std::vector<Vec2>& outline) {
    if (outline.size() < 3) return;
    float minX = outline[0].x, maxX = minX, minY = outline[0].y, maxY = minY;
    for (Vec2 p : outline) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (maxY - minY < 1.6f || maxX - minX < 1.5f) return;
    const Vec3 at = go->transform()->position();
    int n = 0;
    for (float x = minX + 1.f; x < maxX - 0.8f; x += kCrackSpacing, ++n) {
        const float cx = x + Hash01(at.x + x, at.y, n) * 1.6f;
        // The highest inside point under this x: the surface, wherever the outline slopes.
        float top = maxY;
        while (top > minY && !Inside(outline, {cx, top - 0.05f})) top -= 0.1f;
        Vec2 p{cx, top - kCrackBelowTop - Hash01(at.x, at.y + x, n) * 0.6f};
        std::vector<Vec2> line{p};
        const int segments = 2 + int(Hash01(cx, at.y, n + 7) * 2.99f);
        for (int s = 0; s < segments; ++s) {
            p.x += (Hash01(cx, p.y, s) - 0.5f) * 0.9f;
            p.y -= 0.35f + Hash01(p.x, cx, s + 3) * 0.45f;
            line.push_back(p);
        }
        if (std::all_of(line.begin(), line.end(), [&](Vec2 q) { return Inside(outline, q); })) Crack(go, line);
    }
}

// Embers rising past the camera, lit from below.
void Embers(GameObject* camera) {
    GameObject* go = GameObject::Create("Embers", camera->transform());
    go->transform()->SetLocalPosition({0, -1.f, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->randomSeed = 0x7E3Bu;  // their own sequence: the look never shifts the game's random draws
    ps->shape = ParticleSystem::ShapeKind::Box;
    ps->shapeBox = {34.f, 18.f};  // units: wider and taller than a 21:9 view
    ps->shapeDirection = 78.f;
    ps->rateOverTime = 14.f;
    ps->maxParticles = 140;
    ps->startLifetime = {3.5f, 6.f};
    ps->startSpeed = {0.35f, 1.1f};
    ps->startSize = {0.05f, 0.15f};
    ps->startColor = Color::FromHex(0xFFD86AFF);
    ps->startColor2 = Color::FromHex(0xFF5A1FFF);
    ps->colorOverLifetime = {{0.f, Color::FromHex(0xFFFFFF00)},
                             {0.2f, Color::FromHex(0xFFFFFFFF)},
                             {0.75f, Color::FromHex(0xFFFFFFC0)},
                             {1.f, Color::FromHex(0xFFFFFF00)}};
    ps->blend = BlendMode::Additive;
    ps->SetSortingLayer("Foreground");
    ps->SetSortingOrder(40);
}

LevelTheme Volcano() {
    LevelTheme t;
    t.name = "volcano";
    // Basalt under a crust of grey ash with a pale rim.
    t.ground = {Color::FromHex(0x47323CFF), Color::FromHex(0x1C1016FF), Color::FromHex(0x0E0609FF)};
    t.plank = {Color::FromHex(0x8A5A46FF), Color::FromHex(0x4E2E26FF), Color::FromHex(0x1E0E0CFF)};
    t.metal = {Color::FromHex(0xA89AA0FF), Color::FromHex(0x4A3C44FF), Color::FromHex(0x160C10FF)};
    t.capTop = Color::FromHex(0x8E8088FF);
    t.capBottom = Color::FromHex(0x5A4A54FF);
    t.capRim = Color::FromHex(0xCDBFC4FF);
    t.capDepth = 0.3f;
    t.ladder = Color::FromHex(0x6A4030FF);
    t.backdrop = Backdrop;
    t.atmosphere = Embers;
    t.groundDetail = LavaCracks;
    return t;
}

const LevelThemeRegistration kVolcano(Volcano());
}  // namespace
