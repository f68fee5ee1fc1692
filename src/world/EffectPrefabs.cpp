/*
 * Turns a table of looks into effect templates. Each look passes through `Make`, which wraps it in
 * a recipe, and `Build` later assembles the object from it: an optional sprite, an optional
 * particle burst, a fade and a removal timer. `Fill` hands the templates to the effect manager,
 * while `AddTo` publishes the blood look in the general catalog.
 */
#include "world/EffectPrefabs.hpp"

#include <algorithm>

#include "core/AutoDestroy.hpp"
#include "enemies/EnemyBody.hpp"
#include "enemies/EnemyPrefabs.hpp"
#include "enemies/OneShotEffect.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "world/EffectManager.hpp"

namespace {
constexpr int kOrder = EnemyPrefabs::kEffectOrder;

// The data for one effect. In every look below, the `speed`, `sparkSize` and `life` pairs run from
// low to high. `a` and `b` are the two burst colours.
struct Look {
    const char* image;  // null: particles only
    float size;         // of the sprite, units
    int sparks;
    Vec2 speed, sparkSize, life;
    Color a, b;
    float gravity;
    float pop;          // seconds of the sprite's pop-in
};

void Build(GameObject& root, const Look& look) {
    // The sprite sits on its own child object, so the root can carry the burst and the timers with
    // or without an image.
    if (look.image) {
        GameObject* sprite = GameObject::Create("Sprite", root.transform());
        EnemyBody::Sprite(*sprite, look.image, {look.size, look.size}, kOrder);
    }
    // One order step above the sprite draws the sparks in front of it.
    if (look.sparks > 0)
        EnemyBody::Burst(root, look.sparks, look.speed, look.sparkSize, look.life, look.a, look.b, look.gravity, kOrder + 1);
    auto* fx = root.AddComponent<OneShotEffect>();
    // The pop time varies by look, but the fade time below is the same for all of them.
    fx->popSeconds = look.pop;
    fx->fadeSeconds = 0.45f;
    // The lifetime has to outlast the burst. The longest `life` in the table is 0.9, against a
    // lifetime of 1.5.
    root.AddComponent<AutoDestroy>()->timeDestroy = EffectPrefabs::kLifetime;
}

Prefab Make(const char* name, Look look) {
    // `look` is captured by value, so the template keeps its own copy. Its `image` pointer still
    // refers to a string literal, which lives as long as the program.
    return Prefab{name, [look](GameObject& root) { Build(root, look); }};
}

const Look kJumpDust{"art/fx/dust_puff.svg", 1.2f, 8, {0.6f, 1.8f}, {0.1f, 0.22f}, {0.3f, 0.6f},
                     Color::FromHex(0xE8DCC8FF), Color::FromHex(0xA89880FF), 0.1f, 0.2f};
const Look kSwordImpact{"art/fx/slash_arc.svg", 1.6f, 14, {3, 7}, {0.08f, 0.18f}, {0.2f, 0.4f},
                        Color::FromHex(0xFFFFFFFF), Color::FromHex(0xFFD860FF), 0.f, 0.15f};
const Look kShurikenImpact{"art/fx/impact_burst.svg", 1.1f, 10, {2, 5}, {0.07f, 0.15f}, {0.2f, 0.35f},
                           Color::FromHex(0xE8F6FFFF), Color::FromHex(0x7CC8FFFF), 0.f, 0.15f};
const Look kSuperShurikenImpact{"art/fx/charge_glow.svg", 2.2f, 24, {3, 8}, {0.1f, 0.24f}, {0.3f, 0.6f},
                                Color::FromHex(0xF2D8FFFF), Color::FromHex(0xA050FFFF), 0.f, 0.25f};
// With a null image `Build` makes no sprite child, so the size of 0 is never read.
const Look kBlood{nullptr, 0, 22, {2, 6}, {0.08f, 0.2f}, {0.35f, 0.7f},
                  Color::FromHex(0xE0303AFF), Color::FromHex(0x7A0A14FF), 1.2f, 0.2f};
// This shares the dust image with `kJumpDust`, but at twice the size (2.4 against 1.2) and with
// other colours for the sparks.
const Look kBlinkSmoke{"art/fx/dust_puff.svg", 2.4f, 16, {0.5f, 1.5f}, {0.25f, 0.5f}, {0.5f, 0.9f},
                       Color::FromHex(0xC8B8E0FF), Color::FromHex(0x6A5A88FF), -0.1f, 0.3f};
const Look kHitFire{"art/fx/burst.svg", 1.5f, 16, {2, 6}, {0.1f, 0.22f}, {0.3f, 0.5f},
                    Color::FromHex(0xFFE070FF), Color::FromHex(0xFF4A10FF), -0.2f, 0.2f};
const Look kExploseFire{"art/fx/burst.svg", 2.6f, 26, {3, 8}, {0.14f, 0.32f}, {0.4f, 0.8f},
                        Color::FromHex(0xFFF0A0FF), Color::FromHex(0xFF3A0AFF), 0.6f, 0.25f};
const Look kExploseLight{"art/fx/hit_flash.svg", 4.5f, 30, {4, 10}, {0.1f, 0.26f}, {0.4f, 0.9f},
                         Color::FromHex(0xFFFFFFFF), Color::FromHex(0xFFF0B0FF), 0.f, 0.35f};
}  // namespace

void EffectPrefabs::Fill(EffectManager& e) {
    e.jumpDust = Make("FX_JumpDust", kJumpDust);
    e.swordImpact = Make("FX_SwordImpact", kSwordImpact);
    e.shurikenImpact = Make("FX_ShurikenImpact", kShurikenImpact);
    e.supperShurikenImpact = Make("FX_SupperShurikenImpact", kSuperShurikenImpact);
    e.blood = Make("FX_Blood", kBlood);
    e.blinkSmoke = Make("FX_BlinkSmoke", kBlinkSmoke);
    e.hitFire = Make("FX_HitFire", kHitFire);
    e.exploseFire = Make("FX_ExploseFire", kExploseFire);
    e.exploseLight = Make("FX_ExploseLight", kExploseLight);
}

void EffectPrefabs::AddTo(std::vector<Prefab>& catalog) {
    // A catalog that already has an entry of this name keeps it, so calling this twice does not
    // add a second one.
    const bool has = std::any_of(catalog.begin(), catalog.end(), [](const Prefab& p) { return p.name == "FX_Blood"; });
    if (!has) catalog.push_back(Make("FX_Blood", kBlood));
}
