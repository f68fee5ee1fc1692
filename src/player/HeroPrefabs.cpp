/*
 * Appends the hero's effect templates to a catalogue, each a name paired with a function that
 * furnishes the root object it receives. Sprites go on child objects, while the root carries the
 * timed effect or the physics parts. Filling the catalogue creates no objects; that happens when a
 * template's function runs.
 */
#include "player/HeroPrefabs.hpp"

#include <algorithm>

#include "core/Constants.hpp"
#include "enemies/OneShotEffect.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {
// The star turns on its own; its flight only moves it.
class StarSpin : public Component {
public:
    // Two and a half turns a second; at 60 frames per second each frame adds -15 degrees.
    static constexpr float kDegreesPerSecond = -900.f;
    void Update() override {
        transform()->SetLocalRotation(transform()->localRotation() + kDegreesPerSecond * Time::deltaTime());
    }
};

SpriteRenderer* Sprite(GameObject& go, const char* image, Vec2 size, Vec2 pivot, int order) {
    auto* sr = go.AddComponent<SpriteRenderer>();
    sr->SetImage(image);
    sr->SetSize(size);
    sr->pivot = pivot;
    sr->SetSortingOrder(order);
    return sr;
}

// Natural sizes of the art, units (the controller scales the dust by 0.4).
void Dust(GameObject& root, const char* image, Vec2 size) {
    GameObject* puff = GameObject::Create("Dust", root.transform());
    Sprite(*puff, image, size, {0.5f, 0.3f}, HeroPrefabs::kDustOrder);
    auto* fx = root.AddComponent<OneShotEffect>();
    fx->popSeconds = 0.2f;
    fx->startScale = 0.8f;
    fx->fadeDelay = 0.1f;
    fx->fadeSeconds = 0.4f;
}

// The trigger box sits on the root and the spin on the child, so the box keeps its angle while the
// picture turns. The body is kinematic without gravity, so physics alone does not pull it down.
void Star(GameObject& root) {
    auto* body = root.AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetGravityScale(0);
    auto* box = root.AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize({0.7f, 0.7f});
    root.SetTag(Constants::PlayerWeaponThrowTag);
    GameObject* star = GameObject::Create("Star", root.transform());
    Sprite(*star, "art/fx/throw_star.svg", {0.92f, 0.92f}, {0.5f, 0.5f}, HeroPrefabs::kFxOrder);
    star->AddComponent<StarSpin>();
}

void PickItem(GameObject& root) {
    GameObject* ring = GameObject::Create("Ring", root.transform());
    Sprite(*ring, "art/fx/pick_ring.svg", {1.4f, 1.4f}, {0.5f, 0.5f}, HeroPrefabs::kFxOrder);
    for (int i = 0; i < 3; ++i) {
        GameObject* s = GameObject::Create("Sparkle", root.transform());
        // Gives x = -0.45, 0, 0.45 and y = 0.1, 0.3, 0.1, so the middle sparkle stands higher than
        // its neighbours.
        s->transform()->SetLocalPosition(Vec3{-0.45f + 0.45f * float(i), 0.2f * float(i % 2) + 0.1f, 0});
        Sprite(*s, "art/fx/pick_sparkle.svg", {0.5f, 0.5f}, {0.5f, 0.5f}, HeroPrefabs::kFxOrder + 1);
    }
    auto* fx = root.AddComponent<OneShotEffect>();
    fx->popSeconds = 0.4f;
    fx->startScale = 0.4f;
    fx->fadeDelay = 0.2f;
    fx->fadeSeconds = 0.4f;
}
}  // namespace

void HeroPrefabs::AddTo(std::vector<Prefab>& catalog) {
    catalog.push_back({"FX_Jump", [](GameObject& r) { Dust(r, "art/fx/dust_jump.svg", {4.26f, 2.24f}); }});
    catalog.push_back({"FX_Land", [](GameObject& r) { Dust(r, "art/fx/dust_land.svg", {5.16f, 1.36f}); }});
    catalog.push_back({"FX_Throw", Star});
    // Sees only what is already in the catalogue, so another definition must be added before this
    // call; added later, it would share the name with this one.
    const bool hasPick = std::any_of(catalog.begin(), catalog.end(), [](const Prefab& p) { return p.name == "FX_PickItem"; });
    if (!hasPick) catalog.push_back({"FX_PickItem", PickItem});
}
