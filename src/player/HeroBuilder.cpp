#include "player/HeroBuilder.hpp"

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "player/HeroButtons.hpp"
#include "player/PlatformerAnimation2D.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "player/PlayerController2D.hpp"
#include "player/PlayerHPController.hpp"
#include "world/Layers.hpp"

namespace {
// The game's motor tuning where it differs from the component defaults (seconds).
// Blows are short enough that the next one can start within the combo window: a blow lasts
// 0.3 s and its cooldown 0.1 s, well inside 0.8 s; the third lasts 0.45 s, then 0.3 s of rest.
constexpr float kNormalAttackDuration = 0.3f;
constexpr float kNormalAttackCooldown = 0.1f;
constexpr float kLastComboDuration = 0.45f;
constexpr float kLastComboCooldown = 0.3f;
constexpr float kComboWindow = 0.8f;
constexpr float kThrowDuration = 0.5f;
constexpr float kSpecialDuration = 0.9f;
constexpr float kDoubleTapTime = 0.25f;
}  // namespace

GameObject* HeroBuilder::Build(Vec2 feet) {
    Layers::Register();
    GameObject* hero = GameObject::Create("Zorvan");
    hero->SetTag(Constants::PlayerTag);
    hero->SetLayer(Layers::Player);
    hero->transform()->SetPosition(Vec3{feet.x, feet.y + kColliderSize.y * 0.5f, 0});
    auto* rb = hero->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetFreezeRotation(true);
    hero->AddComponent<BoxCollider2D>()->SetSize(kColliderSize);

    auto* motor = hero->AddComponent<PlatformerMotor2D>();
    motor->staticEnvLayerMask = Layers::Mask(Layers::Terrain);
    motor->movingPlatformLayerMask = Layers::Mask(Layers::MovingPlatform);
    motor->normalAtackDuration = kNormalAttackDuration;
    motor->normalAttackCooldown = kNormalAttackCooldown;
    motor->normalAttackLastComboDuration = kLastComboDuration;
    motor->normalAttackLastComboCooldown = kLastComboCooldown;
    motor->normalAttackComboDuration = kComboWindow;
    motor->throwSpecialAttackDuration = kThrowDuration;
    motor->specialAttackDuration = kSpecialDuration;

    hero->AddComponent<PlayerController2D>()->doubleTapTime = kDoubleTapTime;
    hero->AddComponent<PlatformerAnimation2D>();
    hero->AddComponent<PlayerHPController>();
    hero->AddComponent<HeroButtons>();
    // A stand-in figure until the hero's skeleton is drawn.
    auto* look = hero->AddComponent<ShapeRenderer>();
    const Vec2 h = kColliderSize * 0.5f;
    look->SetPoints({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    look->SetVerticalGradient(Color::FromHex(0xE8503AFF), Color::FromHex(0x7A1F2BFF));
    look->outlineWidth = 0.08f;
    look->outlineColor = Color::FromHex(0x1A0D0FFF);
    look->SetSortingOrder(10);
    return hero;
}
