/*
 * Assembles the showcase in code: camera, layered background, terrain, dummy, hero, particles and
 * foreground, then the director that animates them and the sample UI. The helpers at the top
 * create one object each, apart from Ground(), which stacks several shapes from one outline. Build
 * order follows the references: the skeleton exists before the sword follower binds to it, and the
 * director comes after everything it points at. The particle systems are only configured here;
 * dust, sword trail and hit sparks wait for ShowcaseDirector to set them off.
 */
#include "scenes/ShowcaseScene.hpp"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/render/ParallaxLayer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/RippleEffect.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/skeleton/BoneFollower.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "scenes/ShowcaseDirector.hpp"
#include "scenes/ShowcaseUi.hpp"

namespace {
// Palette: a forest at dusk. The hero's blues and reds stand out against the violet haze.
constexpr Color kSkyTop = Color::FromHex(0x2E3F7AFF);
// Also the camera's background colour, so a gap beyond the sky shape shows the same tone as the
// horizon.
constexpr Color kSkyHorizon = Color::FromHex(0xF7B58CFF);
constexpr Color kEarthTop = Color::FromHex(0x6E4B45FF);
constexpr Color kEarthBottom = Color::FromHex(0x2A1C30FF);
constexpr Color kGrass = Color::FromHex(0x4E9A3EFF);
constexpr Color kGrassLit = Color::FromHex(0xC9F27AFF);
constexpr Color kRockTop = Color::FromHex(0x6A6380FF);
constexpr Color kRockBottom = Color::FromHex(0x2C2638FF);

constexpr float kDummyX = 3.2f;
// Shared by the hero, the camera and the sky, so all three start at the same x. The director stops
// him at 3.2 - 1.55 = 1.65, which is 2.61 units away or about 1.2 s at 2.2 units per second.
constexpr float kHeroStartX = -0.96f;

// `pos` is local to `parent`, or a world position without one. The pivot decides which point of
// the image lands there: {0.5, 0} stands the image on its bottom edge, which suits things on the
// ground, while the default centres it.
GameObject* Sprite(const char* name, const char* image, Vec3 pos, float scale, const char* layer, int order,
                   Transform* parent = nullptr, Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalScale(Vec3{scale, scale, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetImage(image);
    sr->SetSortingLayer(layer);
    sr->SetSortingOrder(order);
    sr->pivot = pivot;
    return go;
}

// `follow` is set per axis. In this scene it falls with distance from the viewer: 1 for the sky,
// 0.85 for the mountains, 0.35 for the forest and -0.25 for the foreground bushes.
GameObject* Parallax(const char* name, Vec2 follow, Vec3 pos) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<ParallaxLayer>()->follow = follow;
    return go;
}

// Ground with a grassy, lit top edge: the fill, a grass band and a thin highlight.
// `underside` (right to left) closes the shape; without it the ground runs down to `bottom`.
void Ground(const char* name, const std::vector<Vec2>& top, float bottom, Color fillTop, Color fillBottom, bool grass,
            const std::vector<Vec2>& underside = {}) {
    GameObject* go = GameObject::Create(name);
    // The points must go round the shape in order. `top` runs left to right, so the closing points
    // run right to left; otherwise the edges would cross. `top` must not be empty, as its first
    // and last points are read below.
    std::vector<Vec2> outline = top;
    if (underside.empty()) {
        outline.push_back({top.back().x, bottom});
        outline.push_back({top.front().x, bottom});
    } else {
        outline.insert(outline.end(), underside.begin(), underside.end());
    }
    auto* fill = go->AddComponent<ShapeRenderer>();
    fill->SetPoints(outline);
    fill->SetVerticalGradient(fillTop, fillBottom);
    fill->SetSortingOrder(0);
    // Bare ground gets a dark outline instead and stops here, without soil, stones or grass.
    if (!grass) {
        fill->outlineWidth = 0.08f;
        fill->outlineColor = Color::FromHex(0x1E1428FF);
        return;
    }
    // A darker, deeper soil layer under the top one gives the ground some depth.
    if (underside.empty()) {
        GameObject* soil = GameObject::Create(std::string(name) + " Soil", go->transform());
        std::vector<Vec2> deep;
        // The soil line copies the surface 0.9 lower with a slow wave of 0.25, so it lies between
        // 0.65 and 1.15 below the top.
        for (const Vec2& p : top) deep.push_back({p.x, p.y - 0.9f - 0.25f * std::sin(p.x * 0.7f)});
        // This is the height of the last soil point, not the minimum of them all. The bottom edge
        // is put at `bottom`, or 1 unit under this point if that is lower.
        const float lowest = deep.back().y;
        deep.push_back({top.back().x, std::min(bottom, lowest - 1.f)});
        deep.push_back({top.front().x, std::min(bottom, lowest - 1.f)});
        auto* s = soil->AddComponent<ShapeRenderer>();
        s->SetPoints(deep);
        s->SetVerticalGradient(Color::Lerp(fillTop, fillBottom, 0.45f), fillBottom);
        s->SetSortingOrder(0);
        // Stones in the soil, in a fixed scatter.
        for (int i = 0; i < 14; ++i) {
            // The stones are spread evenly from 3 units inside each end, then shifted by up to 1
            // unit. For the ground from -40 to 40 the spacing is 74 / 13, about 5.7, starting at x
            // = -37. Sines of the index stand in for random numbers, so each build gives the same
            // picture.
            const float x = top.front().x + 3.f + float(i) * (top.back().x - top.front().x - 6.f) / 13.f + std::sin(float(i) * 2.3f);
            // Depth varies between -0.7 and -2.1. It does not follow the surface height, so it
            // fits ground whose top lies near y = 0.
            const float y = -0.7f - 1.4f * std::fabs(std::sin(float(i) * 1.7f));
            GameObject* stone = GameObject::Create("Stone", soil->transform());
            stone->transform()->SetLocalPosition(Vec3{x, y, 0});
            std::vector<Vec2> pts;
            const float w = 0.22f + 0.12f * std::fabs(std::sin(float(i) * 3.1f));
            for (int k = 0; k < 9; ++k) {
                // Nine points round an ellipse half as wide again as it is high; `w` lies between
                // 0.22 and 0.34.
                const float a = float(k) / 9.f * 2.f * Mathf::PI;
                pts.push_back({std::cos(a) * w * 1.5f, std::sin(a) * w});
            }
            auto* st = stone->AddComponent<ShapeRenderer>();
            st->SetPoints(pts);
            st->SetVerticalGradient(Color::Lerp(fillTop, Color::White(), 0.12f), Color::Lerp(fillTop, fillBottom, 0.6f));
            st->SetSortingOrder(0);
        }
    }
    GameObject* band = GameObject::Create(std::string(name) + " Grass", go->transform());
    auto* g = band->AddComponent<ShapeRenderer>();
    // Left open and unfilled, the shape draws just a line along the surface. Closing it would add
    // a stroke from the last point straight back to the first.
    g->closed = false;
    g->fill = false;
    g->SetPoints(top);
    g->outlineWidth = 0.42f;
    g->outlineColor = kGrass;
    g->SetSortingOrder(1);
    GameObject* lit = GameObject::Create(std::string(name) + " Edge", go->transform());
    // The raise of 0.16 plus half the highlight's width, 0.05, equals 0.21, half the width of the
    // grass band. With strokes centred on their points, both upper edges meet.
    lit->transform()->SetLocalPosition(Vec3{0, 0.16f, 0});
    auto* l = lit->AddComponent<ShapeRenderer>();
    l->closed = false;
    l->fill = false;
    l->SetPoints(top);
    l->outlineWidth = 0.1f;
    l->outlineColor = kGrassLit;
    l->SetSortingOrder(2);
}

// Sets up only what the systems share. `pos` is local to `parent`, so a system under a moving
// object, such as the dust under the hero, is carried along with it.
ParticleSystem* Particles(const char* name, Vec3 pos, Transform* parent, const char* layer, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->SetSortingLayer(layer);
    ps->SetSortingOrder(order);
    return ps;
}
}  // namespace

void BuildShowcaseScene(Scene& /*scene*/) {
    // ---- camera ----
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform()->SetPosition(Vec3{kHeroStartX, 2.4f, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->backgroundColor = kSkyHorizon;
    auto* rig = camObject->AddComponent<CameraRig>();
    rig->overallOffset = Vec2{0, 2.3f};
    auto* ripple = camObject->AddComponent<RippleEffect>();
    // Without a render system the ripple simply goes without its vignette texture.
    if (RenderSystem* rs = RenderSystem::Instance()) ripple->SetTexture("_Vignette", rs->LoadImage("art/showcase/vignette.svg"));

    // ---- sky and parallax background ----
    GameObject* sky = Parallax("Sky", {1, 1}, {kHeroStartX, 2.4f, 0});
    {
        auto* s = sky->AddComponent<ShapeRenderer>();
        // The shape is 80 by 18 units and moves with the layer's full follow of {1, 1}, so its
        // edges should stay out of view.
        s->SetPoints({{-40, -9}, {40, -9}, {40, 9}, {-40, 9}});
        s->SetVerticalGradient(kSkyTop, kSkyHorizon);
        s->SetSortingLayer("Background");
        s->SetSortingOrder(-100);
        Sprite("Sun", "art/showcase/sun.svg", {3.2f, 0.2f, 0}, 1.9f, "Background", -95, sky->transform());
    }
    GameObject* cloudLayer = Parallax("Clouds", {0.92f, 0.95f}, {0, 0, 0});
    // The clouds hang on a child of the parallax layer because the director moves them through
    // their local position. Moving the layer itself would mix the drift with the parallax motion.
    GameObject* clouds = GameObject::Create("Cloud Drift", cloudLayer->transform());
    Sprite("Cloud A", "art/showcase/cloud.svg", {-7.5f, 6.8f, 0}, 1.2f, "Background", -90, clouds->transform());
    Sprite("Cloud B", "art/showcase/cloud.svg", {3.f, 7.6f, 0}, 0.8f, "Background", -90, clouds->transform());
    Sprite("Cloud C", "art/showcase/cloud.svg", {11.f, 6.3f, 0}, 1.0f, "Background", -90, clouds->transform());

    GameObject* far = Parallax("Far Mountains", {0.85f, 0.9f}, {0, -2.2f, 0});
    // Sorting orders rise from -100 for the sky to -60 for the forest, so nearer layers cover
    // farther ones.
    Sprite("Mountains", "art/showcase/mountains_far.svg", {0, 0, 0}, 1.35f, "Background", -80, far->transform(), {0.5f, 0});
    GameObject* mid = Parallax("Hills", {0.62f, 0.75f}, {0, -1.9f, 0});
    Sprite("Hills", "art/showcase/hills_mid.svg", {0, 0, 0}, 1.6f, "Background", -70, mid->transform(), {0.5f, 0});
    GameObject* near = Parallax("Forest", {0.35f, 0.5f}, {0, -2.4f, 0});
    Sprite("Forest", "art/showcase/forest_near.svg", {0, 0, 0}, 1.45f, "Background", -60, near->transform(), {0.5f, 0});

    // ---- terrain ----
    Ground("Ground",
           {{-40, -0.3f}, {-26, -0.5f}, {-19, 0.1f}, {-14, 0.f}, {-9, 0.f}, {9, 0.f}, {11.5f, 0.15f}, {13.2f, 1.5f},
            {18.5f, 1.7f}, {20.5f, 1.1f}, {28, 0.9f}, {40, 1.3f}},
           -12.f, kEarthTop, kEarthBottom, true);
    // A floating ledge of rock with a grassy top.
    Ground("Ledge", {{-12.6f, 3.1f}, {-11.5f, 3.3f}, {-8.5f, 3.35f}, {-7.4f, 3.1f}}, 0, kRockTop, kRockBottom, true,
           {{-7.5f, 2.7f}, {-8.2f, 2.1f}, {-9.0f, 1.3f}, {-9.7f, 1.7f}, {-10.6f, 1.9f}, {-11.6f, 2.3f}, {-12.4f, 2.8f}});
    // Decoration on the ground line.
    const float tufts[] = {-8.2f, -5.9f, -3.1f, -1.4f, 0.9f, 5.6f, 7.4f, 10.1f, -11.4f, -9.2f};
    for (size_t i = 0; i < sizeof tufts / sizeof tufts[0]; ++i) {
        // The last two positions, -11.4 and -9.2, lie on the ledge and use its height of 3.38. A
        // new ground tuft must go before them, and this index must grow with it.
        const bool onLedge = i >= 8;
        // The scale cycles through 0.9, 1.0 and 1.1 so that neighbouring tufts differ.
        Sprite("Grass", "art/showcase/grass.svg", {tufts[i], onLedge ? 3.38f : 0.12f, 0}, 0.9f + 0.1f * float(i % 3),
               "Default", 20, nullptr, {0.5f, 0.1f});
    }
    Sprite("Rock", "art/showcase/rock.svg", {-4.4f, 0.05f, 0}, 1.2f, "Default", 3, nullptr, {0.5f, 0.05f});
    Sprite("Rock Small", "art/showcase/rock.svg", {8.3f, 0.05f, 0}, 0.7f, "Default", 3, nullptr, {0.5f, 0.05f});

    // ---- the training dummy ----
    GameObject* dummy = Sprite("Dummy", "art/showcase/dummy.svg", {kDummyX, 0.02f, 0}, 1.0f, "Default", 5, nullptr, {0.5f, 0.0f});

    // ---- the hero ----
    GameObject* hero = GameObject::Create("Hero");
    // The director changes x from here on and keeps y, so this height of 0 is the one he walks at.
    hero->transform()->SetPosition(Vec3{kHeroStartX, 0.f, 0});
    // The skeleton sits on a child, and the director turns him through the skeleton's flipX. The
    // shadow and the dust, which hang on the hero object, are therefore moved but not mirrored.
    GameObject* visual = GameObject::Create("Visual", hero->transform());
    auto* anim = visual->AddComponent<SkeletonAnimation>();
    anim->SetSortingOrder(10);
    // The skeleton has to be loaded before the sword follower binds to it, and before
    // ShowcaseDirector::Start(), which gives up without hooking the "hit" event if there is no
    // animation state.
    anim->Initialize("rigs/hero.json");
    {
        GameObject* shadow = GameObject::Create("Shadow", hero->transform());
        auto* s = shadow->AddComponent<ShapeRenderer>();
        std::vector<Vec2> pts;
        for (int i = 0; i < 16; ++i) {
            const float a = float(i) / 16.f * 2.f * Mathf::PI;
            // A flat ellipse, 1.2 wide and 0.24 high. Its sorting order of 9 puts it just under
            // the hero's 10.
            pts.push_back({std::cos(a) * 0.6f, std::sin(a) * 0.12f});
        }
        s->SetPoints(pts);
        s->SetFillColor(Color(0.08f, 0.04f, 0.12f, 0.35f));
        s->SetSortingOrder(9);
    }
    ParticleSystem* dust = Particles("Dust", {-0.1f, 0.08f, 0}, hero->transform(), "Default", 11);
    // The director starts the dust in the walking phases and stops it while the hero strikes or
    // turns.
    dust->playOnAwake = false;
    dust->rateOverTime = 14;
    dust->startLifetime = {0.45f, 0.8f};
    dust->startSpeed = {0.3f, 0.9f};
    dust->startSize = {0.22f, 0.42f};
    dust->shape = ParticleSystem::ShapeKind::Cone;
    dust->shapeDirection = 120;
    dust->shapeAngle = 30;
    dust->shapeRadius = 0.2f;
    dust->gravityModifier = -0.02f;
    dust->drag = 1.5f;
    dust->startColor = Color(0.93f, 0.82f, 0.70f, 0.55f);
    dust->startColor2 = Color(0.80f, 0.70f, 0.62f, 0.45f);
    // Alpha goes from 0 to full at 15 percent of the lifetime and back to 0, so puffs neither pop
    // in nor vanish at once.
    dust->colorOverLifetime = {{0, Color(1, 1, 1, 0)}, {0.15f, Color::White()}, {1, Color(1, 1, 1, 0)}};
    dust->sizeOverLifetime = {{0, 0.6f}, {1, 1.7f}};

    // A glint that rides the sword's tip (a bone follower with a child at the tip).
    GameObject* swordBone = GameObject::Create("Sword Bone");
    auto* follower = swordBone->AddComponent<BoneFollower>();
    // The follower ties this object to the bone, so the trail's offset of 1.1 along x is measured
    // from the bone and turns with the sword.
    follower->Bind(anim, "sword");
    ParticleSystem* trail = Particles("Sword Trail", {1.1f, 0, 0}, swordBone->transform(), "Effects", 0);
    trail->rateOverTime = 90;
    // Off until the swing: the director switches this flag on between 0.2 and 0.34 s of each
    // Attack animation. The system itself is not stopped, unlike the dust.
    trail->emissionEnabled = false;
    trail->startLifetime = {0.12f, 0.22f};
    trail->startSpeed = {0.1f, 0.5f};
    trail->startSize = {0.16f, 0.3f};
    trail->shape = ParticleSystem::ShapeKind::Circle;
    trail->shapeRadius = 0.25f;
    trail->blend = BlendMode::Additive;
    trail->startColor = Color(1.f, 0.95f, 0.75f, 0.9f);
    trail->startColor2 = Color(1.f, 0.8f, 0.45f, 0.8f);
    // The trail fades from white to a transparent orange within its short life of at most 0.22 s,
    // so the glint stays close to the blade.
    trail->colorOverLifetime = {{0, Color::White()}, {1, Color(1, 0.6f, 0.3f, 0)}};

    // ---- effects ----
    ParticleSystem* sparks = Particles("Hit Sparks", {kDummyX - 0.25f, 1.25f, 0}, nullptr, "Effects", 1);
    sparks->playOnAwake = false;
    // Nothing is emitted by rate. OnHit() asks for 26 sparks on the first blow and 40 on the next,
    // well within the limit of 200 set below. This object's position is also where the director
    // centres the ripple.
    sparks->emissionEnabled = false;
    sparks->loop = false;
    sparks->startLifetime = {0.25f, 0.6f};
    sparks->startSpeed = {3.f, 8.f};
    sparks->startSize = {0.16f, 0.36f};
    sparks->shape = ParticleSystem::ShapeKind::Cone;
    sparks->shapeDirection = 160;
    sparks->shapeAngle = 65;
    sparks->gravityModifier = 0.7f;
    sparks->drag = 2.5f;
    sparks->blend = BlendMode::Additive;
    sparks->startColor = Color(1.f, 0.97f, 0.8f, 1);
    sparks->startColor2 = Color(1.f, 0.75f, 0.3f, 1);
    sparks->colorOverLifetime = {{0, Color::White()}, {0.5f, Color(1, 0.7f, 0.35f, 0.9f)}, {1, Color(1, 0.35f, 0.15f, 0)}};
    sparks->sizeOverLifetime = {{0, 1.2f}, {1, 0.2f}};
    sparks->maxParticles = 200;

    ParticleSystem* fireflies = Particles("Fireflies", {0, 2.8f, 0}, nullptr, "Effects", -1);
    fireflies->rateOverTime = 9;
    fireflies->duration = 4;
    fireflies->startLifetime = {2.5f, 4.5f};
    fireflies->startSpeed = {0.1f, 0.35f};
    fireflies->startSize = {0.14f, 0.26f};
    fireflies->shape = ParticleSystem::ShapeKind::Box;
    fireflies->shapeBox = {30, 5};
    fireflies->shapeDirection = 80;
    fireflies->blend = BlendMode::Additive;
    fireflies->startColor = Color(0.7f, 1.f, 0.3f, 0.75f);
    fireflies->startColor2 = Color(1.f, 0.85f, 0.3f, 0.7f);
    fireflies->colorOverLifetime = {{0, Color(1, 1, 1, 0)}, {0.3f, Color::White()}, {0.7f, Color(1, 1, 1, 0.8f)}, {1, Color(1, 1, 1, 0)}};
    // At 9 per second and at most 4.5 s of life, about 40 are alive at once, so the limit is
    // headroom and does not thin them out.
    fireflies->maxParticles = 80;
    // The first seconds already show a lit forest, not an empty one filling up.
    fireflies->Play();
    // 120 steps of 1/30 s make 4 s, enough for about 36 fireflies to appear. Small steps spread
    // their ages as normal running would.
    for (int i = 0; i < 120; ++i) fireflies->Simulate(1.f / 30.f);

    // ---- foreground ----
    GameObject* front = Parallax("Foreground", {-0.25f, 0.f}, {0, -3.9f, 0});
    // Pivots at the bottom edge let the bushes grow up from the layer's low base at y = -3.9, so
    // they frame the view from below.
    Sprite("Bush A", "art/showcase/bush.svg", {-9.5f, 0, 0}, 2.2f, "Foreground", 0, front->transform(), {0.5f, 0});
    Sprite("Bush B", "art/showcase/bush.svg", {7.5f, -0.3f, 0}, 2.6f, "Foreground", 0, front->transform(), {0.5f, 0});
    Sprite("Bush C", "art/showcase/bush.svg", {19.f, 0, 0}, 2.0f, "Foreground", 0, front->transform(), {0.5f, 0});

    // ---- camera targets and the show ----
    rig->AddCameraTarget(hero->transform(), 1.f, 1.f);
    // The dummy pulls the view sideways with weight 0.3 against the hero's 1, and has no say in
    // the height.
    rig->AddCameraTarget(dummy->transform(), 0.3f, 0.f);
    // Centring comes after both targets and the offset are set, so the view starts out framed on
    // them instead of gliding there.
    rig->CenterOnTargets();

    auto* director = camObject->AddComponent<ShowcaseDirector>();
    // These references must be set before the director's Start() runs. Its Update() does nothing
    // but count time without the hero, his skeleton or the dummy, whereas dust, sword trail, rig,
    // ripple and clouds are each checked and may be left out.
    director->hero = hero->transform();
    director->heroSkeleton = anim;
    director->dummy = dummy->transform();
    director->sparks = sparks;
    director->dust = dust;
    director->swordTrail = trail;
    director->rig = rig;
    director->ripple = ripple;
    director->clouds = clouds->transform();

    // ---- the UI sample beside the show ----
    BuildShowcaseUi();
}
