#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/tween/Tween.hpp"

class Image;
class PlatformerMotor2D;
class SkeletonAnimation;

// The hero's hit points and energy: amounts from the upgrade levels, energy regeneration, the
// damage intake with its flash, number and sound, death and the revive or lose popup, the
// immunity after a revive, and the ready / not-ready icons of the fire and skill buttons.
class PlayerHPController : public Component {
public:
    int32_t maxHP = 0;
    int32_t currentHP = 0;
    int32_t maxEnergy = 0;
    float currentEnergy = 0;
    bool isImmortal = false;
    float energySpeed = 0.5f;  // points per second

    std::string throwOn, throwOff, skillOn, skillOff;  // button icon sprites
    ImageHandle iconArt[4];  // all four read at the build and kept, so a change of icon reads nothing
    Ref<Image> throwBtn, skillBtn;
    Ref<SkeletonAnimation> skeleton;  // flashed; null: the first one under the hero
    Color playerOriginColor = Color::White();
    TweenHandle immortalEffect;

    // Energy the skill and the throw need (the motor spends them).
    static constexpr float kSkillEnergy = 30.f;
    static constexpr float kThrowEnergy = 10.f;
    static constexpr float kFlashSeconds = 0.2f;
    static constexpr float kImmortalSeconds = 5.f;
    static constexpr float kRefillSeconds = 0.3f;
    static constexpr int32_t kDamageSpread = 3;
    // The hurt flash: the tint's green and blue dip to this and the shape lights up red.
    static constexpr float kFlashLow = 50.f / 255.f;
    static constexpr float kFlashGlow = 0.55f;  // 0..1, red light added at the flash's peak
    // Real seconds the hero's death shows before the revive or lose popup opens.
    static constexpr float kDeathBeatSeconds = 0.6f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnSwordDamage(int32_t damage);
    void OnBulletDamage(int32_t damage) { TakeDamage(damage, false); }
    // Running into an enemy's body: the damage intake, and he is thrown back from it.
    void OnContactDamage(int32_t damage) { TakeDamage(damage, true); }
    bool IncreaseHP(int32_t value);
    bool IncreaseEnergy(int32_t value);
    void RecoverHP() { currentHP = maxHP; }
    void BecomeImmortal();
    bool isDie() const { return currentHP <= 0; }

    // The popup of a death not yet opened (the death beat is running).
    bool deathPopupPending() const { return deathPopup_.IsActive(); }

private:
    void TakeDamage(int32_t damage, bool contact);
    void Flash();
    void OpenDeathPopup(bool revive);
    SkeletonAnimation* Skeleton();
    void SetIcon(Image* image, const std::string& sprite);
    Ref<PlatformerMotor2D> motor_;
    TweenHandle flash_, immortalEnd_, refillHP_, refillEnergy_, deathPopup_;
};
