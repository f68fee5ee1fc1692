/*
 * Lays out a fixed art sheet for one still orthographic camera: a backdrop and floor, a row of
 * four heroes, a row of captioned effects and a row of touch icons. Heroes and effects are placed
 * in world units, and CanvasPoint turns the same positions into canvas units so that their texts
 * line up with them. The director is added before both rows because the hero loop fills its
 * columns and the effects loop gives it the star to spin.
 */
#include "scenes/HeroGalleryScene.hpp"

#include <string>
#include <vector>

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "scenes/HeroGalleryDirector.hpp"
#include "ui/LanguageController.hpp"

namespace {
// Layout in world units: a closer camera than the levels' (6.25) so the parts read clearly.
constexpr float kCameraSize = 4.6f;
constexpr float kCameraY = -0.13f;
constexpr float kFloorY = -0.9f;          // the heroes' soles
constexpr float kHeroHalfHeight = 1.3f;   // centre to soles
constexpr float kColumnSpacing = 3.6f;
constexpr float kEffectsY = -2.0f;
constexpr float kEffectsSpacing = 1.8f;
// Touch icons along the bottom, canvas units (1280x720 reference).
constexpr float kIconSize = 96.f;
constexpr float kIconGap = 7.f;
constexpr float kLabelSize = 22.f;
constexpr float kCaptionSize = 15.f;
constexpr float kCaptionDrop = 0.62f;  // world units from an effect's centre down to its caption

constexpr Color kBackTop = Color::FromHex(0x5D6B86FF);
constexpr Color kBackBottom = Color::FromHex(0xB9BFCBFF);
constexpr Color kFloorTop = Color::FromHex(0x8A90A0FF);
constexpr Color kFloorBottom = Color::FromHex(0x5A6070FF);
constexpr Color kFloorEdge = Color::FromHex(0xD8DCE6FF);

// The three tables share one index: entry i of each is the rig, English name and Persian name of
// the same skin. Column i reads all three, so they must keep the same order and hold at least
// kColumns entries.
const char* const kRigs[] = {"rigs/zorvan.json", "rigs/zorvan_skin1.json", "rigs/zorvan_skin2.json",
                             "rigs/zorvan_skin3.json"};
const char* const kSkinNames[] = {"Apprentice", "Ronin", "Knight", "Flame Lord"};
const char* const kSkinNamesFa[] = {"شاگرد", "رونین", "شوالیه", "ارباب آتش"};

// Creates a root object at a world position, scaled equally in x and y, and returns its renderer
// so that a caller can tint it or reach its transform. The pivot is a fraction of the picture: the
// point of it that sits on pos.
SpriteRenderer* Sprite(const std::string& name, const std::string& image, Vec2 pos, float scale, int order,
                       Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(Vec3{pos.x, pos.y, 0});
    go->transform()->SetLocalScale(Vec3{scale, scale, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetImage(image);
    sr->pivot = pivot;
    sr->SetSortingOrder(order);
    return sr;
}

// Measures from the camera's centre, then scales by 720 / 9.2, about 78.3 canvas units per world
// unit. A hero label at world y 3.92 lands (3.92 + 0.13) * 78.3, about 317, above the canvas
// centre. The result suits only the anchor {0.5, 0.5}, and the camera's x has to stay 0.
Vec2 CanvasPoint(Vec2 world) {
    // The canvas is 720 units tall like the reference; the camera is fixed.
    const float ppu = 720.f / (2.f * kCameraSize);
    return {world.x * ppu, (world.y - kCameraY) * ppu};
}
}  // namespace

void BuildHeroGalleryScene(Scene& /*scene*/) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform()->SetPosition(Vec3{0, kCameraY, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = kCameraSize;
    cam->backgroundColor = kBackBottom;

    {
        GameObject* back = GameObject::Create("Backdrop");
        auto* s = back->AddComponent<ShapeRenderer>();
        // Reaches one unit past the top of the view (y 5.47 against 4.47), so no edge shows; the
        // bottom meets the floor at kFloorY.
        s->SetPoints({{-20, kFloorY}, {20, kFloorY}, {20, kCameraY + kCameraSize + 1}, {-20, kCameraY + kCameraSize + 1}});
        s->SetVerticalGradient(kBackTop, kBackBottom);
        s->SetSortingOrder(-100);
        GameObject* floor = GameObject::Create("Floor");
        auto* f = floor->AddComponent<ShapeRenderer>();
        f->SetPoints({{-20, kCameraY - kCameraSize - 1}, {20, kCameraY - kCameraSize - 1}, {20, kFloorY}, {-20, kFloorY}});
        f->SetVerticalGradient(kFloorTop, kFloorBottom);
        f->SetSortingOrder(-99);
        GameObject* edge = GameObject::Create("Floor Edge");
        auto* e = edge->AddComponent<ShapeRenderer>();
        // Two points enclose no area, so only the stroke between them is drawn.
        e->closed = false;
        e->fill = false;
        e->SetPoints({{-20, kFloorY}, {20, kFloorY}});
        e->outlineWidth = 0.05f;
        e->outlineColor = kFloorEdge;
        e->SetSortingOrder(-98);
    }

    Canvas* canvas = UiFactory::CreateCanvas("GalleryCanvas", 5);
    // Every glyph the labels use, laid out first (off screen) so that the font's atlas is complete
    // before the changing labels draw: a growing atlas replaces its texture mid-frame.
    std::string glyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789_";
    if (Setting::isIran) {
        for (const std::string& name : HeroGalleryDirector::AnimationNames()) glyphs += " " + LanguageController::GalleryName(name);
        for (int i = 0; i < 4; ++i) glyphs += " " + LanguageController::SkinTitle(i, kSkinNames[i], kSkinNamesFa[i]);
    }
    for (float size : {kLabelSize, kCaptionSize})
        UiFactory::CreateText("Glyphs", canvas->transform(), {0.5f, 0.5f}, {-4000, 0}, {1800, 40}, glyphs, size);
    auto* director = camObject->AddComponent<HeroGalleryDirector>();
    for (size_t i = 0; i < HeroGalleryDirector::kColumns; ++i) {
        // Centres the columns on x 0: -5.4, -1.8, 1.8 and 5.4. The 1.5 is half of 4 - 1, so it has
        // to change together with kColumns.
        const float x = (float(i) - 1.5f) * kColumnSpacing;
        GameObject* hero = GameObject::Create(std::string("Zorvan ") + std::to_string(i));
        hero->transform()->SetPosition(Vec3{x, kFloorY + kHeroHalfHeight, 0});
        // The animated part is a child, so it can be lifted or spun while the parent keeps the
        // column's place. The shadow below is a separate root object and stays on the floor.
        GameObject* visual = GameObject::Create("Visual", hero->transform());
        auto* anim = visual->AddComponent<SkeletonAnimation>();
        anim->SetSortingOrder(10);
        anim->Initialize(kRigs[i]);
        SpriteRenderer* shadow = Sprite("Shadow", "art/fx/shadow.svg", {x, kFloorY}, 0.5f, 9);

        HeroGalleryDirector::Column& col = director->columns[i];
        col.skeleton = anim;
        col.visual = visual->transform();
        col.shadow = shadow->transform();
        col.skinName = LanguageController::SkinTitle(int32_t(i), kSkinNames[i], kSkinNamesFa[i]);
        const Vec2 label = CanvasPoint({x, kCameraY + kCameraSize - 0.55f});
        Text* t = UiFactory::CreateText("Label", canvas->transform(), {0.5f, 0.5f}, label, {300, 64}, col.skinName, kLabelSize);
        t->effect = Text::Effect::Shadow;
        col.label = t;
    }

    // Effects and pickups, at the scale the game shows them.
    struct Fx {
        const char* name;
        const char* image;
        float scale;
        Vec2 pivot;
        // Moves only the sprite; captions are placed from kEffectsY alone, so they stay on one
        // line.
        float dy;
    };
    const std::vector<Fx> effects = {
        {"Shadow", "art/fx/shadow.svg", 0.5f, {0.5f, 0.5f}, 0},
        {"FX_Jump", "art/fx/dust_jump.svg", 0.4f, {0.5f, 0.3f}, -0.2f},
        {"FX_Land", "art/fx/dust_land.svg", 0.4f, {0.5f, 0.3f}, -0.2f},
        {"FX_Throw", "art/fx/throw_star.svg", 1.0f, {0.5f, 0.5f}, 0},
        {"Slash", "art/fx/slash_arc.svg", 0.45f, {0.03f, 0.5f}, 0},
        {"FX_PickItem", "art/fx/pick_ring.svg", 0.7f, {0.5f, 0.5f}, 0},
        {"HealthPotion", "art/fx/potion_health.svg", 0.75f, {0.5f, 0.5f}, 0},
        {"EnergyPotion", "art/fx/potion_energy.svg", 0.75f, {0.5f, 0.5f}, 0},
    };
    for (size_t i = 0; i < effects.size(); ++i) {
        const Fx& e = effects[i];
        // The row is centred on its count: eight entries run from x -6.3 to 6.3 in steps of 1.8,
        // so adding one shifts all the others.
        const float x = (float(i) - float(effects.size() - 1) * 0.5f) * kEffectsSpacing;
        // The name is also the key for the caption and what the comparisons below match, so
        // renaming an entry affects those too.
        SpriteRenderer* sr = Sprite(e.name, e.image, {x, kEffectsY + e.dy}, e.scale, 20, e.pivot);
        Text* caption = UiFactory::CreateText("Caption", canvas->transform(), {0.5f, 0.5f},
                                              CanvasPoint({x, kEffectsY - kCaptionDrop}), {180, 24},
                                              LanguageController::GalleryName(e.name), kCaptionSize);
        caption->effect = Text::Effect::Shadow;
        if (std::string(e.name) == "FX_Throw") director->spinners.push_back(sr->transform());
        if (std::string(e.name) == "FX_PickItem") {
            SpriteRenderer* spark = Sprite("Sparkle", "art/fx/pick_sparkle.svg", {x + 0.2f, kEffectsY + 0.15f}, 0.5f, 21);
            Sprite("Sparkle", "art/fx/pick_sparkle.svg", {x - 0.3f, kEffectsY - 0.2f}, 0.3f, 21);
            (void)spark;
        }
        if (std::string(e.name) == "Slash") sr->color = Color::FromHex(0xDFF0FFFF);
    }

    // Touch controls: ready and not-ready look of each button.
    const char* const kinds[] = {"left", "right", "jump", "attack", "fire", "skill"};
    // Twelve icons and eleven gaps take 1152 + 77 = 1229 units, which fits the 1280 reference
    // width.
    const float total = 12 * kIconSize + 11 * kIconGap;
    int n = 0;
    for (const char* kind : kinds) {
        for (const char* look : {"on", "off"}) {
            // Centre of icon n: -566.5 for the first, then 103 further right each time, ending at
            // 566.5.
            const float x = -total * 0.5f + kIconSize * 0.5f + float(n) * (kIconSize + kIconGap);
            UiFactory::CreateImage(std::string("Icon ") + kind + " " + look, canvas->transform(), {0.5f, 0},
                                   {x, kIconSize * 0.5f + 10}, {kIconSize, kIconSize}, Color::White(),
                                   std::string("art/ui/controls/") + kind + "_" + look + ".svg");
            ++n;
        }
    }
}
