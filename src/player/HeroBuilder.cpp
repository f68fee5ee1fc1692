#include "player/HeroBuilder.hpp"

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/skeleton/BoneFollower.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "player/HeroButtons.hpp"
#include "player/PlatformerAnimation2D.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "player/PlayerController2D.hpp"
#include "player/PlayerHPController.hpp"
#include "player/ZorvanSkins.hpp"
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

constexpr int kHeroOrder = 10;
constexpr Vec2 kShadowSize{2.4f, 0.64f};     // units at scale 1
constexpr Vec2 kBladeOffset{0.7f, 0};        // along the blade from the grip
constexpr Vec2 kBladeBox{1.6f, 0.9f};        // blows 1 and 2
constexpr Vec2 kLastBladeBox{2.0f, 1.3f};    // the finisher's wider arc
constexpr Vec2 kSpecialOffset{1.4f, -0.4f};  // the slam lands ahead of him
constexpr Vec2 kSpecialBox{3.6f, 2.2f};

// An inactive trigger that enemies read by its tag.
GameObject* HitBox(Transform* parent, const std::string& tag, Vec2 offset, Vec2 size) {
    GameObject* go = GameObject::Create(tag, parent);
    go->SetTag(tag);
    go->transform()->SetLocalPosition(Vec3{offset.x, offset.y, 0});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize(size);
    go->SetActive(false);
    return go;
}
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

    auto* controller = hero->AddComponent<PlayerController2D>();
    controller->doubleTapTime = kDoubleTapTime;
    auto* animation = hero->AddComponent<PlatformerAnimation2D>();
    hero->AddComponent<PlayerHPController>();
    hero->AddComponent<HeroButtons>();

    // The drawing: the skin's rig on a child that is mirrored for facing and spun for the double
    // jump; the controller loads the selected skin into it at start.
    GameObject* visual = GameObject::Create("Visual", hero->transform());
    auto* skeleton = visual->AddComponent<SkeletonAnimation>();
    skeleton->SetSortingOrder(kHeroOrder);
    skeleton->Initialize(ZorvanSkins::Default().skins.front());
    animation->visualChild = visual;
    animation->root = visual;
    animation->skeletonAnimation = skeleton;
    animation->terrainLayer = Layers::Mask(Layers::Terrain) | Layers::Mask(Layers::MovingPlatform);

    GameObject* shadow = GameObject::Create("Shadow");
    auto* shadowSprite = shadow->AddComponent<SpriteRenderer>();
    shadowSprite->SetImage("art/fx/shadow.svg");
    shadowSprite->SetSize(kShadowSize);
    shadowSprite->SetSortingOrder(kHeroOrder - 1);
    shadowSprite->rasterScale = PlatformerAnimation2D::kShadowScale;  // it shrinks as he rises
    animation->shadow = shadow;

    // Dust kicked up while he runs (the animation starts and stops it).
    GameObject* dustObject = GameObject::Create("RunDust", hero->transform());
    dustObject->transform()->SetLocalPosition(Vec3{0, -kColliderSize.y * 0.5f + 0.1f, 0});
    auto* dust = dustObject->AddComponent<ParticleSystem>();
    dust->SetImage("art/fx/dust_puff.svg");
    dust->playOnAwake = false;
    dust->rateOverTime = 12;
    dust->startLifetime = {0.3f, 0.5f};
    dust->startSpeed = {0.4f, 1.0f};
    dust->startSize = {0.25f, 0.45f};
    dust->shapeDirection = 90;
    dust->shapeAngle = 50;
    dust->startColor = Color::FromHex(0xD9C8B4C0);
    dust->startColor2 = Color::FromHex(0xBFA98FC0);
    dust->drag = 3;
    dust->colorOverLifetime = {{0, Color::White()}, {1, Color::White().WithAlpha(0)}};
    dust->sizeOverLifetime = {{0, 0.6f}, {1, 1.2f}};
    dust->SetSortingOrder(kHeroOrder - 1);
    animation->movingDustEffect = dust;

    // Hit colliders ride the blade; the special's covers the slam in front of him.
    GameObject* blade = GameObject::Create("SwordBone", visual->transform());
    blade->AddComponent<BoneFollower>()->Bind(skeleton, "sword");
    controller->weaponCollision = HitBox(blade->transform(), Constants::PlayerWeaponCollisionTag, kBladeOffset, kBladeBox);
    controller->weaponLastCollision =
        HitBox(blade->transform(), Constants::PlayerWeaponLastCollisionTag, kBladeOffset, kLastBladeBox);
    controller->specialCollision =
        HitBox(visual->transform(), Constants::PlayerSpecialCollisionTag, kSpecialOffset, kSpecialBox);
    return hero;
}
