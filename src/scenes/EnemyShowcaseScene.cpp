/*
 * Lays out a flat road with an enemy on each stretch, a low wall between neighbours and a high one
 * at either end, then adds hero, camera, HUD and touch controls. One table drives the enemies, the
 * walls, the road's length and the hero's start, so a new row extends the whole scene. An
 * environment variable can start the hero beside a chosen enemy.
 */
#include "scenes/EnemyShowcaseScene.hpp"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/Constants.hpp"
#include "core/GameManager.hpp"
#include "core/GameModeManager.hpp"
#include "enemies/Monster.hpp"
#include "enemies/OrdinaryEnemies.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "player/HeroBuilder.hpp"
#include "player/TouchControls.hpp"
#include "ui/LevelUi.hpp"
#include "world/Layers.hpp"
#include "world/LevelBackdrop.hpp"

namespace {
// Palette: a graveyard road at dusk; mossy stone so that bone, hide, bark and feathers read.
constexpr Color kStoneTop = Color::FromHex(0x5E7A5AFF);
constexpr Color kStoneBottom = Color::FromHex(0x1F2A26FF);
constexpr Color kLitEdge = Color::FromHex(0xCFE8A0FF);
constexpr Color kOutline = Color::FromHex(0x141A1AFF);
constexpr Vec2 kCameraOffset{0, 1.5f};

// Where each enemy stands and the hero starts beside it (x, units; the floor's top is y = 0).
struct Stretch {
    // Passed to the spawner, while key is only matched against the variable: "tree" chooses
    // DemonTree.
    const char* kind;
    const char* key;  // for ZORVAN_ENEMY
    // A y above 0 also marks an enemy that hovers and gets its flight range set below.
    float x, y;
};
// Keep the rows in rising x: the first and last set the road's ends, and each neighbouring pair
// sets a wall.
constexpr Stretch kStretches[] = {
    {"Skeleton", "skeleton", 0, 0},
    {"Troll", "troll", 22, 0},
    {"DemonTree", "tree", 44, 0},
    {"DemonBird", "bird", 66, 2.1f},
    {"SkeletonKnight", "knight", 88, 0},
};
constexpr float kHeroBefore = 9.f;  // units left of the first enemy he starts at
constexpr float kHeroBeside = 4.5f;  // units left of a chosen enemy
constexpr float kWallHalf = 0.5f, kWallHeight = 0.9f;
// Around the bird's height of 2.1 this gives a range from 1.1 to 3.1.
constexpr float kBirdRise = 1.f;  // units above and below where it hovers

// Takes edges, not centre and size, and needs x0 < x1 and bottom < top. Edges 10.5, 11.5, 0 and
// 0.9 give a block 1 wide and 0.9 high, centred at (11, 0.45).
void Block(float x0, float x1, float bottom, float top) {
    GameObject* go = GameObject::Create("Ground");
    go->SetTag(Constants::TerrainsTag);
    go->SetLayer(Layers::Terrain);
    go->transform()->SetPosition({(x0 + x1) * 0.5f, (top + bottom) * 0.5f});
    go->AddComponent<BoxCollider2D>()->SetSize({x1 - x0, top - bottom});
    const float hw = (x1 - x0) * 0.5f, hh = (top - bottom) * 0.5f;
    auto* fill = go->AddComponent<ShapeRenderer>();
    fill->SetPoints({{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}});
    fill->SetVerticalGradient(kStoneTop, kStoneBottom);
    fill->outlineWidth = 0.08f;
    fill->outlineColor = kOutline;
    fill->SetSortingOrder(-10);
    // A child of the block, so its points use the same centre-based coordinates as the fill.
    GameObject* edge = GameObject::Create("Lit edge", go->transform());
    auto* lit = edge->AddComponent<ShapeRenderer>();
    lit->SetPoints({{-hw + 0.05f, hh - 0.06f}, {hw - 0.05f, hh - 0.06f}});
    // Two points make a line, so there is nothing to close or fill.
    lit->closed = false;
    lit->fill = false;
    lit->outlineWidth = 0.07f;
    lit->outlineColor = kLitEdge;
    // One above the fill's order, so the stone doesn't cover the line.
    lit->SetSortingOrder(-9);
}
}  // namespace

void BuildEnemyShowcaseScene(Scene&) {
    GameObject* manager = GameObject::Create("GameManager");
    manager->AddComponent<GameManager>();
    manager->AddComponent<GameModeManager>();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    auto* rig = camera->AddComponent<CameraRig>();

    // With enemies from x = 0 to 88 the road runs from -20 to 108.
    const float first = kStretches[0].x - 20, last = kStretches[std::size(kStretches) - 1].x + 20;
    // The top must stay at 0, the height the table and the hero's start count on.
    Block(first, last, -8, 0);
    Block(first - 1, first, 0, 12);  // the road's ends
    Block(last, last + 1, 0, 12);
    for (size_t i = 0; i + 1 < std::size(kStretches); ++i) {
        // Midway between neighbours: for 0 and 22 the wall stands from 10.5 to 11.5.
        const float x = (kStretches[i].x + kStretches[i + 1].x) * 0.5f;
        Block(x - kWallHalf, x + kWallHalf, 0, kWallHeight);
    }
    for (const Stretch& s : kStretches) {
        GameObject* enemy = OrdinaryEnemies::Spawn(s.kind, {s.x, s.y});
        // The bird keeps low here, within reach of the hero's blade and stars.
        if (s.y > 0)
            if (Monster* m = enemy->GetComponent<Monster>()) m->distanceTop = m->distanceBot = kBirdRise;
    }

    // Kept when the variable is unset or matches no key: -9. "tree" gives 44 - 4.5 = 39.5.
    float heroX = kStretches[0].x - kHeroBefore;
    if (const char* at = std::getenv("ZORVAN_ENEMY"))
        for (const Stretch& s : kStretches)
            if (std::strcmp(at, s.key) == 0) heroX = s.x - kHeroBeside;
    LevelBackdrop::Build("forest", {heroX, 0}, last - first);
    GameObject* hero = HeroBuilder::Build({heroX, 0});
    rig->AddCameraTarget(hero->transform(), 1, 1, 0, kCameraOffset);
    rig->CenterOnTargets();
    LevelUiOptions options;
    BuildLevelUi(options);
    // Comes after the hero, whom it looks up by tag to hand over the button icons.
    TouchControls::Build();
}
