/*
 * Assembles the endless run: managers, course segments, camera with its generators, backdrop,
 * hero, level UI and touch controls. The start segment is built first because it supplies the
 * hero's position, and the barrier, decor, backdrop and hero are all placed from that. The
 * generators sit on the camera object and receive their segments and templates here.
 */
#include "scenes/EndlessScene.hpp"

#include <string>

#include "core/Constants.hpp"
#include "core/GameManager.hpp"
#include "core/GameModeManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "player/HeroBuilder.hpp"
#include "player/TouchControls.hpp"
#include "ui/LevelUi.hpp"
#include "world/EndlessBackdrop.hpp"
#include "world/EndlessCourse.hpp"
#include "world/EndlessScore.hpp"
#include "world/EnvironmentCameraGen.hpp"
#include "world/Layers.hpp"
#include "world/PlatformCameraGen.hpp"

namespace {
constexpr Vec2 kCameraOffset{0, 1.5f};       // above the hero's centre, units
constexpr Vec2 kBarrierSize{2.f, 60.f};      // units: tall enough that nobody goes round it
// Decor: lanterns and clouds drifting over the course, world units.
constexpr float kDecorMinGap = 7.f, kDecorMaxGap = 16.f;
// Heights above the hero's start, not above world zero.
constexpr float kDecorMinY = 4.5f, kDecorMaxY = 8.5f;

// The smaller copies below get lower orders (-65 against -55, -88 against -85), so they lie behind
// the larger ones.
void DecorSprite(GameObject& root, const char* image, float scale, int order) {
    root.transform()->SetLocalScale({scale, scale, 1});
    auto* sprite = root.AddComponent<SpriteRenderer>();
    sprite->SetImage(image);
    sprite->SetSortingLayer("Background");
    sprite->SetSortingOrder(order);
}

// Each entry pairs a name with a function that dresses the object it is given; nothing is created
// until that function runs.
std::vector<Prefab> DecorTemplates() {
    return {
        {"DecorLantern", [](GameObject& r) { DecorSprite(r, "art/map/lantern.svg", 0.9f, -55); }},
        {"DecorLanternSmall", [](GameObject& r) { DecorSprite(r, "art/map/lantern.svg", 0.6f, -65); }},
        {"DecorCloud", [](GameObject& r) { DecorSprite(r, "art/showcase/cloud.svg", 1.1f, -85); }},
        {"DecorCloudSmall", [](GameObject& r) { DecorSprite(r, "art/showcase/cloud.svg", 0.7f, -88); }},
    };
}

// The barrier that follows the run 40 units behind: a dark wall of thorns.
Transform* Barrier(Vec2 at) {
    GameObject* go = GameObject::Create("MovingTriggerBlock");
    // The tag ZorvanShadowController tests for, so the barrier counts as terrain for a thrown
    // star.
    go->SetTag(Constants::TerrainsTag);
    go->SetLayer(Layers::Terrain);
    // The position is the wall's centre. For a hero at height 0 it is 0 + 30 - 10 = 20, so the
    // wall reaches from -10 to 50.
    go->transform()->SetPosition(Vec3{at.x, at.y + kBarrierSize.y * 0.5f - 10.f, 0});
    // Kinematic, so gravity and contacts don't move it; the course generator gets its transform.
    go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    go->AddComponent<BoxCollider2D>()->SetSize(kBarrierSize);
    auto* look = go->AddComponent<ShapeRenderer>();
    const Vec2 h = kBarrierSize * 0.5f;
    // Corners relative to the centre, from the same size as the collider, so the picture and the
    // collision area match.
    look->SetPoints({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    look->SetVerticalGradient(Color::FromHex(0x3A2C40FF), Color::FromHex(0x120C18FF));
    look->outlineWidth = 0.08f;
    look->outlineColor = Color::FromHex(0x0A060EFF);
    return go->transform();
}
}  // namespace

void BuildEndlessScene(Scene&) {
    GameObject* manager = GameObject::Create("GameManager");
    // Set before the course, hero and UI are built, so the mode is already in place for them.
    manager->AddComponent<GameManager>()->isEndlessMode = true;
    manager->AddComponent<GameModeManager>();
    Layers::Register();

    std::string error;
    Vec2 heroAt{};
    // Only this call passes heroAt, which the start map fills in.
    GameObject* start = EndlessCourse::BuildSegment(std::string(EndlessCourse::kFolder) + EndlessCourse::kStartMap,
                                                    "Segment0", error, &heroAt);
    if (!start) {
        Log::Error("%s", error.c_str());
        // Without the start segment there is no place for the hero, so the scene ends here with
        // just its managers.
        return;
    }
    std::vector<Ref<GameObject>> platforms{start};
    for (const std::string& path : EndlessCourse::SegmentMaps()) {
        // Numbered by the segments already in the list: the first is Segment1, and a map that
        // fails leaves no gap because the next one takes its number.
        GameObject* segment = EndlessCourse::BuildSegment(path, "Segment" + std::to_string(platforms.size()), error);
        if (!segment) {
            Log::Error("%s", error.c_str());
            continue;
        }
        segment->SetActive(false);  // waits for its turn
        platforms.push_back(segment);
    }
    // The count includes the start segment. Too few are only logged; building goes on.
    if (platforms.size() < size_t(EndlessCourse::kMinSegments))
        Log::Error("endless: %zu course segments, the course needs at least %d", platforms.size(),
                   EndlessCourse::kMinSegments);

    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    auto* rig = camera->AddComponent<CameraRig>();
    auto* course = camera->AddComponent<PlatformCameraGen>();
    course->platforms = platforms;
    course->startSegment = start;
    course->movingTriggerBlock = Barrier({heroAt.x - PlatformCameraGen::kBarrierBehind, heroAt.y});
    auto* decor = camera->AddComponent<EnvironmentCameraGen>();
    decor->decorTemplates = DecorTemplates();
    decor->minDistance = kDecorMinGap;
    decor->maxDistance = kDecorMaxGap;
    // A hero starting at height 2 gets decor between 6.5 and 10.5.
    decor->minY = heroAt.y + kDecorMinY;
    decor->maxY = heroAt.y + kDecorMaxY;

    EndlessBackdrop::Build(heroAt.y);
    GameObject* hero = HeroBuilder::Build(heroAt);
    rig->AddCameraTarget(hero->transform(), 1, 1, 0, kCameraOffset);
    // Needs the target added just above, as the rig centres on its targets.
    rig->CenterOnTargets();

    LevelUiOptions options;
    options.backKeyPauses = false;  // the hero's input manager owns the back key
    options.hiddenWin = false;      // a run has no finish to skip to
    const LevelUi ui = BuildLevelUi(options);
    // The score component goes on the text's own object, and is left out when the UI has no score
    // text.
    if (Text* score = ui.scoreText.Get()) score->gameObject()->AddComponent<EndlessScore>();
    // Must follow the hero: it finds him by tag to give his HP controller the button icons.
    TouchControls::Build();
}
