#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "enemies/boss/BossController.hpp"
#include "enemies/boss/BossSpecialSeed.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/tween/Tween.hpp"

class OrcBlow;

enum class OrcState : int32_t { None = 0, Idle, Moving, Attack, SpecialAttack, Dead };

// Each value is also the attack's full weight in the chooser.
enum class OrcSpecialAttackPseudo : int32_t { Charge = 40, Smash = 70 };

const char* OrcStateName(OrcState state);
const char* OrcSpecialName(OrcSpecialAttackPseudo attack);

// A heavy melee guard that needs no boss zone: it patrols its stretch from the first frame,
// runs at the hero once it notices him, strikes, and now and then charges across its stretch or
// leaps high and comes down on him. Its death leaves the level running.
class OrcController : public BossBase<OrcState> {
public:
    // Seconds, world units.
    static constexpr float kIdleWaitMin = 0.5f, kIdleWaitMax = 1.f;
    static constexpr int32_t kBalanceLimit = 3;
    static constexpr float kApproachSpeedFactor = 1.5f;
    static constexpr float kStrikeReach = 4.f;        // |hero x - orc x| that starts the swing
    static constexpr float kStrikeOpens = 0.3f;
    static constexpr float kChargeWindUp = 1.f;
    static constexpr float kChargeSecondsPerUnitFactor = 0.25f;  // of 1 / speed: four times the walk
    static constexpr float kLeapCrouch = 0.3f;
    static constexpr float kLeapHeight = 20.f, kLeapRise = 1.f, kLeapHover = 1.f, kLeapFall = 1.f;
    static constexpr float kLandedGravity = 10.f;
    static constexpr float kBurstSeconds = 1.f;
    static constexpr float kVanishAfter = 2.f;        // unscaled
    static constexpr int32_t kDeathCoinsMin = 3, kDeathCoinsMax = 5;
    static constexpr const char* kShakePreset = "OrcSmash";

    OrcController();

    Ref<Transform> orcWeapon, orcSmash, orcCharge, orcShadow;
    std::optional<Prefab> smashFx;
    bool isStupid = false;
    bool wasDetected = false;
    int32_t attackCount = 0, movingCount = 0;
    float nextBossSpecial = 0;
    BossSpecialSeed<OrcSpecialAttackPseudo> specialSeed;
    TweenHandle moving, special, attack, attackBegin, attackEnd, defend, nextMove;
    // Part of the boss interface; the orc never grabs, so none is raised.
    std::function<void()> OnPlayerGrabed, OnPlayerBeingThrow, OnPlayerFree, OnBossDead;

    const std::string anim_idle = "Idle", anim_walk = "Walking";
    const std::string anim_normalAtk1 = "Attack01", anim_normalAtk2 = "Attack02";
    const std::string anim_skillRun1 = "SkillRun01", anim_skillRun2 = "SkillRun02";
    const std::string anim_jump1 = "JumpAttack01", anim_jump2 = "JumpAttack02", anim_smash = "JumpAttack03";
    const std::string anim_dead = "Dead";

    void Start() override;
    void DamageMonster(int32_t value, Collider2D* collider) override;
    void BossDamaging(int32_t value);
    OrcSpecialAttackPseudo RandomSpecial();
    // The hero is near, and within the orc's stretch.
    bool Detects() const;

    // Also mirrors the blow boxes with the rig.
    void Face(bool right) override;

    OrcBlow* weapon() const;
    OrcBlow* smashBlow() const;
    OrcBlow* chargeBlow() const;
    OrcSpecialAttackPseudo lastSpecial() const { return lastSpecial_; }

    std::string KindName() const override { return "Orc"; }
    std::string StateName() const override { return OrcStateName(currentState); }
    float SpecialCountdown() const override { return nextBossSpecial; }
    std::string LastSpecialName() const override;

protected:
    void EnterState(OrcState state) override;

private:
    void DoIdle();
    void IdleDecision();
    void DoMoving();
    void DoAttack();
    void Swing();
    void DoSpecialAttack();
    void Charge();
    void Leap();
    void Landed();
    void OnDead();
    // After a strike or a noticing walk: a special when the countdown is spent, else `otherwise`.
    void SpecialOr(OrcState otherwise);
    void TerrainContact(bool on);
    void HoldShadow();
    static void SetBlow(OrcBlow* blow, bool on);

    OrcSpecialAttackPseudo lastSpecial_ = OrcSpecialAttackPseudo::Smash;
    bool hasChosenSpecial_ = false;
    bool strikeB_ = false;
    float groundY_ = 0;
};
