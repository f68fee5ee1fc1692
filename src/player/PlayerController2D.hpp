#pragma once
#include <cstdint>

#include "core/Singleton.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/tween/Tween.hpp"

class PlatformerAnimation2D;
class PlatformerMotor2D;
class PlayerHPController;
struct ZorvanSkins;

// Turns the touch commands into motor requests (double-tap dashes, jumps, the three attack
// kinds), owns the hero's offensive numbers from his skin, opens the weapons' hit windows,
// throws the star and shows the jump and landing dust and the footsteps.
class PlayerController2D : public Component {
public:
    static PlayerController2D* Instance() { return instance_.Get(); }

    const ZorvanSkins* skins = nullptr;  // null: the built-in asset
    float doubleTapTime = 0.25f;         // seconds
    // Never pressed yet: the first press of a level is never a double tap.
    float leftTapTime = -1e30f, rightTapTime = -1e30f;
    bool isDoubleTapLeft = false, isDoubleTapRight = false;
    bool isJumpHeld = false;  // the jump button is down (ladders climb while it is)

    int32_t normalAttackDame = 10;
    int32_t specialAttackDame = 50;
    int32_t throwAttackDame = 20;
    int32_t critialPercent = 15;

    Ref<GameObject> weaponCollision, weaponLastCollision, specialCollision;
    Prefab jumpFxPref, landFxPref, throwPref;
    Ref<GameObject> jumpFx, landFx;
    float footStepTimer = 0;
    float footStepDuration = 0.3f;  // seconds between footsteps
    TweenHandle weaponTween, weaponLastTween;

    // Tuning, seconds and units.
    static constexpr float kHitWindow = 0.2f;
    static constexpr float kFxSeconds = 0.5f;
    static constexpr float kFxBelowCentre = 1.16f;
    static constexpr float kFxScale = 0.4f;
    static constexpr float kLandFxShift = 0.5f;
    static constexpr float kThrowAhead = 2.5f;
    static constexpr float kCriticalMultiple = 2.f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void OnButtonLeft();
    void OnButtonRight();
    void OnButtonLeftRelease();
    void OnButtonRightRelease();
    void StopMoving();
    void OnButtonJump();
    void OnButtonJumpRelease();
    void OnButtonAttackDown();
    void OnButtonAttackUp() {}
    void OnButtonFireDown();
    void OnButtonFireUp() {}
    void OnButtonSkillDown();
    void OnButtonSkillUp() {}

    int32_t GetPlayerNormalDamage() const { return normalAttackDame; }
    int32_t GetPlayerSpecialDamage() const { return specialAttackDame; }
    int32_t GetPlayerThrowDamage() const { return throwAttackDame; }
    bool IsAttackCritical() const;
    float GetCriticalMultiple() const { return kCriticalMultiple; }

    void Bouncing();
    void KnockBack();
    void ShowJumpFx();
    void ShowLandFx();
    void OnBeginNormalAttack();
    void OnBeginSpecialAttack();
    void OnBeginThrow(bool isRight);
    void SetSkinInfo();

    // Counted for tests and the run report.
    int32_t normalAttackWindows = 0, specialAttackWindows = 0, throwsSpawned = 0;
    bool lastThrowRight = true;

private:
    PlatformerMotor2D* motor() const;
    bool FacingLeft() const;
    GameObject* ShowFx(Ref<GameObject>& slot, const Prefab& prefab, float dx);
    static void OpenWindow(GameObject* collider, TweenHandle& handle);
    TweenHandle knockBack_;
    mutable Ref<PlatformerMotor2D> motor_;
    mutable Ref<PlatformerAnimation2D> animation_;
    Ref<PlayerHPController> hpController_;
    static inline Ref<PlayerController2D> instance_;
};
