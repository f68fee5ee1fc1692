/*
 * Defines the build functions for hit effects, explosions, a trap fireball, damage labels and
 * pickups, and registers them under their template names. Each function receives an object and
 * adds the components that make it that template. Shared helpers do the common set-up, and the
 * callers then override single values, so those overrides must follow the helper call. Sorting
 * orders are relative to common constants, which keeps the layers of an effect in a fixed order.
 */
#include "enemies/EnemyPrefabs.hpp"

#include "world/Layers.hpp"

#include "core/Constants.hpp"
#include "enemies/FloatingDamageController.hpp"
#include "enemies/FloatingDamageLabels.hpp"
#include "enemies/Monster.hpp"
#include "enemies/OneShotEffect.hpp"
#include "enemies/TrapFireballController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "ui/LocalizedText.hpp"
#include "world/Coin.hpp"

namespace {

SpriteRenderer* Sprite(GameObject& go, const char* image, Vec2 size, int order) {
    auto* sr = go.AddComponent<SpriteRenderer>();
    sr->SetImage(image);
    sr->SetSize(size);
    sr->SetSortingOrder(order);
    return sr;
}

// Sets up a one-time spray: looping is off and the steady rate is 0, so `count` particles come
// from the one burst entry. The component is returned for callers that need another image or
// emission shape.
ParticleSystem* Burst(GameObject& go, int count, MinMax speed, MinMax size, MinMax life, Color a, Color b,
                      float gravity = 0.f) {
    auto* ps = go.AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.5f;
    ps->emissionEnabled = true;
    ps->rateOverTime = 0;
    ps->bursts = {ParticleSystem::Burst{0, count, 1, 0}};
    ps->shape = ParticleSystem::ShapeKind::Circle;
    ps->shapeRadius = 0.1f;
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->startLifetime = life;
    ps->startColor = a;
    ps->startColor2 = b;
    ps->gravityModifier = gravity;
    ps->drag = 2.f;
    ps->colorOverLifetime = {{0, Color::White()}, {0.6f, Color::White()}, {1, Color::White().WithAlpha(0)}};
    // Particles shrink to 0.3 of their starting size, so one that starts at 0.2 ends at 0.06.
    ps->sizeOverLifetime = {{0, 1}, {1, 0.3f}};
    // One step above kEffectOrder, so the sparks draw over the flash, burst or ring sprite of the
    // same effect.
    ps->SetSortingOrder(EnemyPrefabs::kEffectOrder + 1);
    return ps;
}

void HitEffect(GameObject& root) {
    // The flash sprite sits on a child while the particles and the OneShotEffect sit on the root.
    GameObject* flash = GameObject::Create("Flash", root.transform());
    Sprite(*flash, "art/fx/hit_flash.svg", {1.4f, 1.4f}, EnemyPrefabs::kEffectOrder);
    Burst(root, 14, {3, 7}, {0.08f, 0.18f}, {0.2f, 0.4f}, Color::FromHex(0xFFF6C0FF), Color::FromHex(0xFF9A3AFF));
    root.AddComponent<OneShotEffect>()->fadeSeconds = 0.3f;
}

// `size` scales only the burst sprite; the number, speed and size of the sparks are the same for
// every explosion. `a` and `b` are the two start colours of the sparks.
void Explosion(GameObject& root, const char* shardsImage, Color a, Color b, float size) {
    GameObject* burst = GameObject::Create("Burst", root.transform());
    Sprite(*burst, "art/fx/burst.svg", {size, size}, EnemyPrefabs::kEffectOrder);
    ParticleSystem* sparks = Burst(root, 18, {2, 6}, {0.12f, 0.3f}, {0.4f, 0.8f}, a, b, 0.6f);
    // A null image leaves the particle system's default picture in place.
    if (shardsImage) sparks->SetImage(shardsImage);
    auto* fx = root.AddComponent<OneShotEffect>();
    fx->popSeconds = 0.25f;
    fx->fadeSeconds = 0.5f;
}

void Fireball(GameObject& root) {
    // On the enemy attack layer, like the weapon boxes and projectiles of other enemies.
    root.SetLayer(Monster::kEnemyAttackLayer);
    auto* body = root.AddComponent<Rigidbody2D>();
    // Kinematic with gravity 0, so the body does not fall by itself and its flight is left to the
    // bullet component added at the end.
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetGravityScale(0);
    auto* box = root.AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    // The trigger is smaller than the 0.6 by 0.84 picture, so the outer edge of the flame does not
    // hit.
    box->SetSize({0.45f, 0.45f});
    Sprite(root, "art/traps/fireball.svg", {0.6f, 0.84f}, EnemyPrefabs::kEffectOrder - 1);
    auto* trail = root.AddComponent<ParticleSystem>();
    // At 60 per second and lives of 0.25 to 0.45 s, about 21 particles are alive at once; raising
    // either value adds to the drawing cost of each fireball.
    trail->rateOverTime = 60;
    trail->startLifetime = {0.25f, 0.45f};
    trail->startSpeed = {0.2f, 0.6f};
    trail->startSize = {0.2f, 0.38f};
    trail->shapeDirection = -90;
    trail->shapeAngle = 30;
    trail->startColor = Color::FromHex(0xFFD23AFF);
    trail->startColor2 = Color::FromHex(0xFF5A1AFF);
    trail->colorOverLifetime = {{0, Color::White()}, {1, Color::White().WithAlpha(0)}};
    trail->sizeOverLifetime = {{0, 1}, {1, 0.2f}};
    trail->blend = BlendMode::Additive;
    // One step below the fireball sprite, so the trail stays behind it.
    trail->SetSortingOrder(EnemyPrefabs::kEffectOrder - 2);
    root.AddComponent<TrapFireballBullet>();
}

void AppearLand(GameObject& root) {
    GameObject* ring = GameObject::Create("Ring", root.transform());
    Sprite(*ring, "art/fx/appear_ring.svg", {3.f, 1.5f}, EnemyPrefabs::kEffectOrder);
    // The negative gravity factor makes the sparks drift upward instead of falling.
    ParticleSystem* ps = Burst(root, 24, {1, 3}, {0.08f, 0.2f}, {0.5f, 0.9f}, Color::FromHex(0xC8FBFFFF),
                               Color::FromHex(0x6AE0FFFF), -0.15f);
    // Replaces the circle that Burst has set, spreading the sparks over 2.5 units of the ring's
    // 3-unit width.
    ps->shape = ParticleSystem::ShapeKind::Box;
    ps->shapeBox = {2.5f, 0.3f};
    ps->shapeDirection = 90;
    auto* fx = root.AddComponent<OneShotEffect>();
    fx->popSeconds = 0.4f;
    // The delay equals the pop time, and 0.4 plus the 0.5 s fade matches the longest spark life of
    // 0.9 s. Change these values together.
    fx->fadeDelay = 0.4f;
    fx->fadeSeconds = 0.5f;
}

// Both kinds of damage number share this layout; `Label` is the controller type that sets them
// apart, beside font size and colour.
template <class Label>
void DamageLabel(GameObject& root, float fontSize, Color color) {
    root.SetTag(FloatingDamageLabels::kTag);  // the revive offer clears them by it
    auto* rt = root.AddComponent<RectTransform>();
    rt->sizeDelta = {220, 80};
    auto* text = root.AddComponent<Text>();
    text->SetFont(FontLibrary::BoldFile());
    text->SetFontSize(fontSize);
    text->SetColor(color);
    // A long number stays on one line instead of breaking at the 220-unit width.
    text->wrap = false;
    // Labels appear over the play area, so they must not catch touches meant for controls beneath
    // them.
    text->raycastTarget = false;
    text->effect = Text::Effect::Outline;
    text->effectColor = Color::FromHex(0x1E1428E6);
    text->effectDistance = {2.5f, -2.5f};
    root.AddComponent<LocalizedText>();  // made with the label: showing a number adds nothing
    // Added last, when the text and rectangle it works beside are already on the object.
    root.AddComponent<Label>();
}

void Pickup(GameObject& root, CoinType type, int earn, const char* image, float size) {
    // Requested on every build, so the layer's rules are in place before the first pickup uses it,
    // whichever kind is built first.
    Layers::SetUpPickups();
    root.SetLayer(Layers::Pickups);
    auto* body = root.AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetGravityScale(0);
    auto* box = root.AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    // The same size serves the trigger and the picture, so the area that collects a pickup matches
    // what the player sees.
    box->SetSize({size, size});
    Sprite(root, image, {size, size}, EnemyPrefabs::kPickupOrder);
    auto* coin = root.AddComponent<Coin>();
    // The type and the amount earned are set separately, so a new kind of pickup needs both to be
    // passed.
    coin->type = type;
    coin->coinEarn = earn;
}

}  // namespace

// Only names and functions are stored here; no object is built yet. The names must stay equal to
// those in PrefabsObject::RequiredNames: a misspelt one raises no error, because Load fills the
// gap with an empty template and the effect or pickup simply does not appear.
void EnemyPrefabs::AddTo(std::vector<Prefab>& catalog) {
    catalog.push_back({"FX_ZorvanAttack", HitEffect});
    // ChumController fetches this one by name and reserves up to three instances while a level
    // loads.
    catalog.push_back({"FX_LoBatQuai_Explosion", [](GameObject& r) {
                           Explosion(r, nullptr, Color::FromHex(0xF0A96AFF), Color::FromHex(0x5E2A18FF), 2.2f);
                       }});
    catalog.push_back({"FX_FireBall_Explosion", [](GameObject& r) {
                           Explosion(r, nullptr, Color::FromHex(0xFFF2A0FF), Color::FromHex(0xFF5A1AFF), 1.4f);
                       }});
    catalog.push_back({"FX_FireBall_Hoa", Fireball});
    catalog.push_back({"FX_AppearLand", AppearLand});
    catalog.push_back({"FloatingDamage", [](GameObject& r) {
                           DamageLabel<FloatingDamageController>(r, 40, Color::White());
                       }});
    // Larger than the ordinary label, 58 against 40, and golden instead of white, so critical hits
    // stand out.
    catalog.push_back({"FloatingDamageCrit", [](GameObject& r) {
                           DamageLabel<FloatingDamageCritController>(r, 58, Color::FromHex(0xFFC530FF));
                       }});
    catalog.push_back({"CoinSilver", [](GameObject& r) {
                           Pickup(r, CoinType::Silver, kSilverEarn, "art/pickups/coin_silver.svg", 0.55f);
                       }});
    catalog.push_back({"CoinGolden", [](GameObject& r) {
                           Pickup(r, CoinType::Golden, kGoldenEarn, "art/pickups/coin_golden.svg", 0.6f);
                       }});
    catalog.push_back({"Diamond", [](GameObject& r) {
                           Pickup(r, CoinType::Diamond, kDiamondEarn, "art/pickups/diamond.svg", 0.6f);
                       }});
    // The template name and the coin type differ here: RedDiamond carries CoinType::BigDiamond.
    catalog.push_back({"RedDiamond", [](GameObject& r) {
                           Pickup(r, CoinType::BigDiamond, kRedDiamondEarn, "art/pickups/red_diamond.svg", 0.7f);
                       }});
}
