/*
 * Lays out a fixed strip of ruins from constants, with no map file. The builder creates the camera
 * and game manager, the backdrop, five ground blocks, the traps that fit into their gaps, the
 * pickups and finally the hero that the camera follows. The positions of ground, pit and pool
 * depend on each other, so they have to be changed together. A small striker component keeps
 * hitting one pot through a chain of delayed calls.
 */
#include "scenes/TrapShowcaseScene.hpp"

#include <vector>

#include "core/Constants.hpp"
#include "core/GameManager.hpp"
#include "core/PrefabsObject.hpp"
#include "enemies/ChumController.hpp"
#include "enemies/TrapBuilder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/UiFactory.hpp"
#include "player/HeroBuilder.hpp"
#include "world/Layers.hpp"

namespace {
// Palette: sunken ruins at dusk; warm stone so that the cold water, green gas and hot fire read.
constexpr Color kSkyTop = Color::FromHex(0x2B2F5EFF);
constexpr Color kSkyLow = Color::FromHex(0xE59A7AFF);
constexpr Color kStoneTop = Color::FromHex(0x8C7A6EFF);
constexpr Color kStoneBottom = Color::FromHex(0x2E2230FF);
constexpr Color kLitEdge = Color::FromHex(0xF2D7A6FF);
constexpr Color kOutline = Color::FromHex(0x1E1428FF);
constexpr Color kFarHills = Color::FromHex(0x4A3F6EFF);
constexpr Color kNearHills = Color::FromHex(0x3A2F55FF);

// Strikes the far pot now and then, so that hits, numbers and the burst can be watched.
class ShowcaseStriker : public Component {
public:
    // Set by the scene builder right after the component is added. It must be in place before
    // Start, because a null target ends the chain without scheduling another call.
    Ref<ChumController> target;
    static constexpr float kEvery = 0.7f;  // s
    static constexpr int32_t kBlow = 9;
    void Start() override { Strike(); }

private:
    // Each blow schedules the next one 0.7 s later, so there is no Update. The chain ends by
    // itself at the first call that finds the pot gone or its HP at zero or below.
    void Strike() {
        ChumController* pot = target.Get();
        if (!pot || pot->currentHP <= 0) return;
        pot->DamageMonster(kBlow, nullptr);
        // The lambda holds a raw this, so the call must not outlive the striker; SetTarget ties
        // the tween to it.
        Tween::DelayedCall(kEvery, [this] { Strike(); }).SetTarget(this);
    }
};

void Backdrop() {
    GameObject* sky = GameObject::Create("Sky");
    auto* s = sky->AddComponent<ShapeRenderer>();
    s->SetPoints({{-40, -8}, {40, -8}, {40, 14}, {-40, 14}});
    s->SetVerticalGradient(kSkyTop, kSkyLow);
    s->SetSortingOrder(-100);
    const Color layers[] = {kFarHills, kNearHills};
    for (int l = 0; l < 2; ++l) {
        GameObject* hills = GameObject::Create("Hills");
        auto* h = hills->AddComponent<ShapeRenderer>();
        // The outline starts and ends at y -8, so the 17 ridge points between the two corners
        // close into a solid shape.
        std::vector<Vec2> pts{{-40, -8}};
        for (int i = 0; i <= 16; ++i) {
            const float x = -40.f + float(i) * 5.f;
            // The remainder gives a repeatable jagged ridge without random numbers. For the far
            // layer it runs 0, 2, 4, 1, 3 and repeats, so i = 3 gives 1.5 + 1 * 0.55 = 2.05. Far
            // peaks lie between 1.5 and 3.7, near ones 1.2 lower.
            const float y = 1.5f - float(l) * 1.2f + ((i * 7 + l * 3) % 5) * 0.55f;
            pts.push_back({x, y});
        }
        pts.push_back({40, -8});
        h->SetPoints(pts);
        // The far layer is blended 0.35 towards the low sky colour and the near one 0.20, so
        // distance looks hazier.
        h->SetVerticalGradient(layers[l], Color::Lerp(layers[l], kSkyLow, 0.35f - 0.15f * float(l)));
        // Far hills get -90 and near hills -89: above the sky at -100 and below the ground at -10.
        h->SetSortingOrder(-90 + l);
    }
}

// Stone ground from x0 to x1 with its top at `top`: solid, with a lit top edge.
void Ground(float x0, float x1, float top, float bottom = -8) {
    GameObject* go = GameObject::Create("Ground");
    go->SetTag(Constants::TerrainsTag);
    go->SetLayer(Layers::Terrain);
    // The object sits at the block's centre, and the shape points are offsets from it. The pit
    // floor from -2.9 to -0.1 with top -1.2 gets centre (-1.5, -4.6) and size 2.8 x 6.8.
    go->transform()->SetPosition({(x0 + x1) * 0.5f, (top + bottom) * 0.5f});
    go->AddComponent<BoxCollider2D>()->SetSize({x1 - x0, top - bottom});
    const float hw = (x1 - x0) * 0.5f, hh = (top - bottom) * 0.5f;
    auto* fill = go->AddComponent<ShapeRenderer>();
    fill->SetPoints({{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}});
    fill->SetVerticalGradient(kStoneTop, kStoneBottom);
    fill->outlineWidth = 0.08f;
    fill->outlineColor = kOutline;
    fill->SetSortingOrder(-10);
    GameObject* edge = GameObject::Create("Lit edge", go->transform());
    auto* lit = edge->AddComponent<ShapeRenderer>();
    lit->SetPoints({{-hw + 0.05f, hh - 0.06f}, {hw - 0.05f, hh - 0.06f}});
    // Open and unfilled, so the two points draw just a line. It is a child of the block and one
    // sorting step above its fill.
    lit->closed = false;
    lit->fill = false;
    lit->outlineWidth = 0.07f;
    lit->outlineColor = kLitEdge;
    lit->SetSortingOrder(-9);
}

// The registry wakes only once the scene is built, so the builder reads the templates itself.
void Pickup(const PrefabsObject& asset, const char* name, Vec2 at) {
    // Spawns the first template with this name and stops; an unknown name spawns nothing and
    // reports nothing.
    for (const Prefab& p : asset.prefabs)
        if (p.name == name) {
            Instantiate(p, Vec3(at));
            return;
        }
}
}  // namespace

void BuildTrapShowcaseScene(Scene&) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = kSkyTop;
    cam->transform()->SetPosition({0, 2.5f});
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    Backdrop();

    // Ground with a spike pit and a pool cut into it.
    Ground(-30, -2.9f, 0);
    Ground(-2.9f, -0.1f, -1.2f);
    Ground(-0.1f, 6.6f, 0);
    Ground(6.6f, 10.4f, -1.4f);
    Ground(10.4f, 30, 0);

    TrapBuilder::Chum({-9.3f, 0});
    TrapBuilder::SpikeTrap({-5.6f, 0});
    // Matches the gap in the ground: centre -1.5 between -2.9 and -0.1, 2.8 wide, and a floor 1.2
    // below the surface.
    TrapBuilder::SpikePit(-1.5f, 0, 2.8f, 1.2f);
    TrapBuilder::FireballLauncher({1.6f, 0}, 0, 1.6f);
    TrapBuilder::PoisonVent({4.6f, 0}, 1.5f, 2.5f, 2.2f);
    // The water's corners are the pool floor at -1.4 and a surface at -0.15, slightly below the
    // ground on both sides.
    TrapBuilder::Water({6.6f, -1.4f}, {10.4f, -0.15f});
    GameObject* farPot = TrapBuilder::Chum({11.6f, 0}, 40);
    UiFactory::CreateCanvas("Canvas", 0);
    UiFactory::CreateCanvas("FloatTextCanvas", 5);
    GameObject::Create("Striker")->AddComponent<ShowcaseStriker>()->target = farPot->GetComponent<ChumController>();

    // Loaded once and passed to each pickup below.
    const PrefabsObject asset = PrefabsObject::Load();
    Pickup(asset, "CoinSilver", {-7.4f, 1.3f});
    Pickup(asset, "CoinSilver", {-6.8f, 1.5f});
    Pickup(asset, "CoinGolden", {-3.6f, 1.4f});
    Pickup(asset, "Diamond", {-1.5f, 2.2f});
    Pickup(asset, "CoinGolden", {3.1f, 1.2f});
    Pickup(asset, "RedDiamond", {8.5f, 1.6f});

    GameObject* hero = HeroBuilder::Build({-8.2f, 0});
    auto* rig = cam->AddComponent<CameraRig>();
    // The hero starts at x -8.2, so the 9.3 offset aims the camera near x 1.1. He appears at the
    // left with the traps ahead of him in view.
    rig->AddCameraTarget(hero->transform(), 1, 0.4f, 0, {9.3f, 1.9f});
}
