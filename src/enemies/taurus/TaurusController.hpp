#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "enemies/BossHooks.hpp"
#include "enemies/boss/BossController.hpp"
#include "enemies/boss/BossSpecialSeed.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/tween/Tween.hpp"

class TaurusHand;
class TaurusWeapon;

enum class TaurusState : int32_t { None = 0, Idle, Moving, Attack, Grab, SpecialAttack, Defense, Dead };

// Each value is also the attack's full weight in the chooser.
enum class TaurusSpecialAttackPseudo : int32_t { Charge = 40, Fireball = 50, Smash = 70, Spike = 51, Jump = 0 };

enum class TaurusPhase : int32_t { Phase1 = 0, Phase2 = 1 };

const char* TaurusStateName(TaurusState state);
const char* TaurusSpecialName(TaurusSpecialAttackPseudo attack);

// The first boss: a heavy melee fighter that waits above its arena until the fight starts,
// drops onto the floor, then idles, walks, strikes, grabs and throws the hero, blocks blows from
// the front and every few decisions performs a special attack. Its arena is centred on x = 0
// with the landing height kFloorY.
class TaurusController : public BossBase<TaurusState>, public BossStartable {
public:
    // Arena and timings, world units and seconds.
    static constexpr float kFloorY = -3.3f;           // height of the boss once landed
    static constexpr float kLandSeconds = 1.f;
    static constexpr float kCameraInfluenceH = 0.5f, kCameraInfluenceV = 0.6f;
    static constexpr Vec2 kCameraOffset{0, 2};
    static constexpr float kIdleWaitMin = 0.5f, kIdleWaitMax = 1.f;
    static constexpr float kGrabReach = 3.f, kGrabAbove = 0.5f;
    static constexpr int32_t kBalanceLimit = 3;
    static constexpr float kStrikeLead = 0.5f;        // the window opens this long before the end
    static constexpr float kStrikeTail = 0.5f;        // and the strike ends this long after it
    static constexpr float kSlashWindUpScale = 0.5f;  // animation speed of the slash's wind-up
    static constexpr float kSlashStopShort = 2.f;
    static constexpr float kSlashSecondsPerUnit = 0.1f;
    static constexpr float kGrabExtra = 0.5f;
    static constexpr float kGrabOpensAt = 0.7f;       // fraction of the grab wait
    static constexpr float kThrowLead = 0.2f;
    static constexpr float kThrowFlight = 0.3f;
    static constexpr int32_t kThrowDamage = 40;       // not scaled by level
    static constexpr float kDefendSeconds = 0.5f;
    static constexpr int32_t kWeaponDamage = 20;      // scaled by level
    static constexpr int32_t kDeathCoinsMin = 6, kDeathCoinsMax = 9;

    // Specials.
    static constexpr float kChargeJumpPower = 4.f, kChargeJumpSeconds = 1.2f, kChargeRunSeconds = 1.5f;
    static constexpr float kChargeLandPad = 0.2f, kChargeSlicePad = 0.3f;
    static constexpr float kFireballSeconds = 5.f;
    static constexpr float kFireballBelow = 1.f;      // the aim is this far under the boss
    static constexpr float kSmashHitAt = 0.8f;        // fraction of "Skill Cut"
    static constexpr float kSplitAhead = 6.3f, kSplitBelow = 1.6f;
    static constexpr float kSpikeSeconds = 6.f, kSpikeEvery = 1.f;
    static constexpr int32_t kSpikeCount = 3;

    TaurusController();

    std::optional<Prefab> fireballPref, spikePref, earthSplitPref;
    Ref<Transform> taurusHand, taurusWeapon, taurusShadow;
    Ref<GameObject> weaponFireballFx;
    float currentSpeed = 0.1f;  // a walk of d units lasts d / currentSpeed seconds
    float bossSpeed = 1.f;
    bool isPlayerGrabed = false;
    int32_t attackCount = 0, movingCount = 0;
    float nextBossSpecial = 0;
    BossSpecialSeed<TaurusSpecialAttackPseudo> specialSeed;
    TweenHandle moving, special, attack, defend, nextMove, attackBegin, attackEnd, grab;
    std::function<void()> OnPlayerGrabed, OnPlayerBeingThrow, OnPlayerFree, OnBossDead;
    // The movement box's bottom is where a thrown hero's centre lands.

    const std::string anim_idle = "Idle", anim_walk = "Walk";
    const std::string anim_normalAtk1 = "Normal Attack1", anim_normalAtk2 = "Normal Attack2";
    const std::string anim_attackBegin = "Attack3", anim_attackCharge = "Attack3_2", anim_attackEnd = "Attack3_1";
    const std::string anim_skillCut = "Skill Cut", anim_skillSlice1 = "Skill Slice1", anim_skillSlice2 = "Skill Slice2";
    const std::string anim_skillFireball = "Skill Fireball", anim_beHit = "Hit", anim_defend2 = "Defend2";
    const std::string anim_dead = "Dead", anim_jump = "Jump1", anim_jumpFly = "Jump2";
    const std::string anim_landFly = "Falling2", anim_land = "Falling1";
    const std::string anim_grab = "Throw1", anim_ungrab = "Throw3", anim_throw = "Throw2", anim_spike = "Magic";

    void Start() override;
    void BossStart() override;
    void DamageMonster(int32_t value, Collider2D* collider) override;
    void BossDamaging(int32_t value);
    TaurusSpecialAttackPseudo RandomSpecial();

    bool FacesHero() const;      // as the grab checks see it
    bool HeroInFront() const;    // as the damage intake sees it
    bool GrabCheck() const;

    TaurusWeapon* weapon() const;
    TaurusHand* hand() const;
    TaurusSpecialAttackPseudo lastSpecial() const { return lastSpecial_; }
    bool hasChosenSpecial() const { return hasChosenSpecial_; }
    // Spikes of the running spike special still to be conjured.
    int32_t spikesToCome() const { return spikesLeft_; }

    std::string KindName() const override { return "Taurus"; }
    std::string StateName() const override { return TaurusStateName(currentState); }
    float SpecialCountdown() const override { return nextBossSpecial; }
    std::string LastSpecialName() const override;

protected:
    void EnterState(TaurusState state) override;

private:
    void DoIdle();
    void IdleDecision();
    void DoMoving();
    void DoAttack();
    void Strike();
    void LungingSlash();
    void DoGrab();
    void GrabEnds();
    void DoDefend();
    void DoSpecialAttack();
    void OnDead();
    void HoldHero();
    void SetWeaponAttack(bool on);

    // Specials (TaurusSpecials.cpp).
    void Charge();
    void Fireball();
    void Smash();
    void Spike();
    void SpawnFireball();
    void LaunchSpike();
    void SplitTheEarth();

    TaurusSpecialAttackPseudo lastSpecial_ = TaurusSpecialAttackPseudo::Smash;
    bool hasChosenSpecial_ = false;
    float slashTarget_ = 0;
    // Per special: the clock of the last fireball or spike, the spikes still to come and where
    // the boss stood when it conjured them, the shadow's ground height during a charge.
    double lastShot_ = 0;
    int32_t spikesLeft_ = 0;
    Vec2 spikeOrigin_{};
    float shadowY_ = 0, chargeStartY_ = 0;
    bool chargeRight_ = true;
    int chargeStage_ = 0;
    TweenHandle leap_;
};
