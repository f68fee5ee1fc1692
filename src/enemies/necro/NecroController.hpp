/*
 * Holds the tuning, references, state and timers of the Necro's fight, shared by the state logic
 * and the special attacks. NecroBuilder fills the references and the speeds before the controller
 * is enabled, and Start loads the effect templates. Much of the state is public because the hand
 * and the flying skull act on it: the hand reads currentState and sets isPlayerGrabed, and the
 * skull kills special when it hits.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "enemies/boss/BossController.hpp"
#include "enemies/boss/BossSpecialSeed.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/tween/Tween.hpp"

class NecroHand;

// None lasts through the fade-in. Grab is entered from inside the drain special, not by a decision
// of its own.
enum class NecroState : int32_t { None = 0, Idle, Moving, Attack, Grab, SpecialAttack, Defense, Dead };

// Each value is also the attack's full weight in the chooser.
enum class NecroSpecialAttackPseudo : int32_t { Skull = 60, StealBlood = 40, Summon = 39 };

enum class NecroPhase : int32_t { Phase1 = 0, Phase2 = 1 };

const char* NecroStateName(NecroState state);
const char* NecroSpecialName(NecroSpecialAttackPseudo attack);

// The floating sorcerer: fades into view once enabled, glides, swoops at the hero to strike with
// its hand, blocks blows from the front, and every few decisions throws a homing skull, drains
// the hero's life (healing itself) or raises three skeletons.
class NecroController : public BossBase<NecroState> {
public:
    // Seconds, world units and damage before level scaling.
    static constexpr float kFadeInSeconds = 2.f;
    static constexpr float kCameraInfluenceH = 0.5f, kCameraInfluenceV = 0.6f;
    static constexpr Vec2 kCameraOffset{0, 2};
    static constexpr float kIdleWaitMin = 0.5f, kIdleWaitMax = 1.f;
    static constexpr int32_t kMovesBeforeAttack = 4, kAttacksBeforeMove = 2;
    static constexpr float kSwoopStopShort = 2.f, kSwoopSeconds = 1.f, kSwoopBackSeconds = 1.f;
    // Counted from the start of the strike, not of the swoop.
    static constexpr float kHandOpensAfter = 0.5f, kHandClosesAfter = 1.f;
    static constexpr float kDefendSeconds = 0.5f;
    static constexpr int32_t kHandDamage = 40, kSkullDamage = 40, kDrainDamage = 30, kDrainHeal = 30;
    static constexpr float kSkullRise = 2.f, kSkullMoveSeconds = 1.f, kSkullConjure = 2.f;
    static constexpr float kSkullFlight = 5.f, kSkullFade = 1.f, kSkullReturn = 0.5f;
    // Each attempt takes 0.5 + 0.5 + 1 = 2 seconds, so a drain that keeps missing lasts 6.
    static constexpr int32_t kDrainAttempts = 3;
    static constexpr float kDrainFade = 0.5f, kDrainSide = 2.5f, kDrainBelow = 1.f;
    // The hand catches only during the first 0.2 seconds of the 1 second hold; the rest gives the
    // animation time to finish.
    static constexpr float kDrainGrabOpen = 0.2f, kDrainHold = 1.f;
    // Both run from a successful catch: the fight resumes after 1 second while the blood effects
    // play on for another.
    static constexpr float kDrainFxSeconds = 2.f, kDrainRecover = 1.f;
    static constexpr int32_t kSummonCount = 3;
    // The skeletons stand up 1.1, 1.4 and 1.7 seconds after the summoning begins, each with its
    // ground effect still playing.
    static constexpr float kSummonEvery = 0.3f, kSummonRise = 1.1f, kSummonGroundFx = 2.9f, kSummonFx = 3.f;
    static constexpr int32_t kSummonLeft = -5, kSummonRight = 4;  // integer offsets, inclusive
    static constexpr float kSummonRay = 30.f;
    static constexpr int32_t kDeathCoinsMin = 5, kDeathCoinsMax = 9;
    // Five blasts 0.3 apart end at 1.2 seconds, so the big one at 1.5 keeps the rhythm. Change
    // these together.
    static constexpr int32_t kDeathBlasts = 5;
    static constexpr float kDeathBlastEvery = 0.3f, kDeathBlastLife = 0.5f;
    static constexpr float kDeathBigAt = 1.5f, kDeathBigLife = 1.f;

    NecroController();

    // Resolved with Get() and checked at each use, as the objects may be gone by then.
    Ref<GameObject> skull, summonSkullFx, flyingSkullFx, bloodInFx;
    // Looked up by name in Start, the two death blasts only in OnDead.
    std::optional<Prefab> bloodOutFx, summonSkeFx, summonSkeGroundFx, skeletonPref, dieFXSmall, dieFXLarge;
    Ref<Transform> necroHand, necroShadow;
    float currentSpeed = 0.1f;  // a glide of d units lasts d / currentSpeed seconds
    // Divides the idle wait, so it must be above zero.
    float bossSpeed = 1.f;
    // Set by the hand when it catches the hero. While it is set, the running drain holds him to
    // the hand; recovery or death clears it.
    bool isPlayerGrabed = false;
    int32_t attackCount = 0, movingCount = 0;
    float nextBossSpecial = 0;
    BossSpecialSeed<NecroSpecialAttackPseudo> specialSeed;
    float startY = 0;
    // Blows taken from behind while gliding; back to 0 when the second sets off an attack.
    int32_t bossGetHit = 0;
    // Kept so that a block or death can cancel what is pending. defend times both the block and
    // the counterblow.
    TweenHandle moving, attackBegin, attackEnd, defend, nextMove;
    Sequence special, attack;
    // Optional listeners: an empty std::function throws when called, so test it first.
    // OnPlayerGrabed is called on every update of the hold, not once.
    std::function<void()> OnPlayerGrabed, OnPlayerBeingThrow, OnPlayerFree, OnBossDead;

    // These must match the animation names in the rig exactly, including case and spaces.
    const std::string anim_idle = "Idle", anim_come = "Come", anim_go = "go", anim_normalAtk = "Attack1";
    const std::string anim_skull = "Attack magic1", anim_releaseSkull = "Idle1", anim_skullStandalon = "Attack magic2";
    const std::string anim_skullFading = "Attack magic2_1", anim_summon = "Attack magic3", anim_beHit = "Hit";
    const std::string anim_defend = "Defense", anim_dead = "Dead", anim_stealGrab = "Bloodsucking1";
    const std::string anim_stealSuccess = "Bloodsucking2", anim_stealfail = "Bloodsucking3";

    void Start() override;
    void DamageMonster(int32_t value, Collider2D* collider) override;
    // Applies the value as given; the halving for frontal blows happens earlier, in DamageMonster.
    void BossDamaging(int32_t value);
    NecroSpecialAttackPseudo RandomSpecial();

    bool HeroInFront() const;
    NecroHand* hand() const;
    // Puts the skull back in the hand: its bone follows the animation again, no flight.
    void ResetSkull();
    // The skeletons it raised that still stand.
    int32_t LivingSummons() const;

    std::string KindName() const override { return "Necro"; }
    std::string StateName() const override { return NecroStateName(currentState); }
    float SpecialCountdown() const override { return nextBossSpecial; }
    std::string LastSpecialName() const override;

protected:
    void EnterState(NecroState state) override;

private:
    void DoIdle();
    void IdleDecision();
    void DoMoving();
    void DoAttack();
    void DoNormalAttack();
    void DoDefend();
    void DoSpecialAttack();
    void OnDead();
    void SetHandAttack(bool on);
    void SetHandGrab(bool on);
    void OpenHandWindow();
    void SetAlpha(float alpha);
    float Alpha() const;

    // Specials (NecroSpecials.cpp).
    void Skull();
    void ReleaseSkull();
    void StealBlood();
    // attempt counts from 0, so the last one is kDrainAttempts - 1.
    void DrainAttemptEnds(int attempt);
    void HoldHero();
    void Summon();
    void RaiseSkeleton(float groundY);

    NecroSpecialAttackPseudo lastSpecial_ = NecroSpecialAttackPseudo::Skull;
    bool hasChosenSpecial_ = false;
    // Height before the rise of the skull attack, to which the boss sinks back afterwards.
    float skullStartY_ = 0;
    // References only: a skeleton killed by the hero simply stops resolving.
    std::vector<Ref<GameObject>> summons_;
};
