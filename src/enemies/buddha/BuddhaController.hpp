#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "enemies/boss/BossController.hpp"
#include "enemies/boss/BossSpecialSeed.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/tween/Tween.hpp"

class BuddhaSmash;

enum class BuddhaState : int32_t { None = 0, Idle, Moving, SpecialAttack, Defense, Dead };

// Each value is also the attack's full weight in the chooser.
enum class BuddhaSpecialAttackPseudo : int32_t { Fireball = 50, Pyroblast = 30, Smash = 20, Summon = 15 };

enum class BuddhaPhase : int32_t { Phase1 = 0, Phase2 = 1 };

const char* BuddhaStateName(BuddhaState state);
const char* BuddhaSpecialName(BuddhaSpecialAttackPseudo attack);

// The hovering fire sage: it fights from the moment it is active, drifts about its arena and
// only ever attacks from afar or from above: a volley of three aimed fireballs, one charged
// blast, a slam from high above, or an orc called down from the sky. Blows never stagger it.
class BuddhaController : public BossBase<BuddhaState> {
public:
    // Seconds, world units (heights are world y of its arena) and damage.
    static constexpr float kIdleWaitMin = 0.5f, kIdleWaitMax = 1.f;
    static constexpr float kDriftMin = 2.f, kDriftMax = 5.f;
    static constexpr float kDriftLow = -3.f, kDriftHigh = 2.f;
    static constexpr float kDriftMinRoom = 1.f;
    static constexpr float kFiringHeight = -3.f, kToSideSeconds = 1.f;
    static constexpr float kVolleyWindUp = 0.8f, kVolleyEvery = 0.4f;
    static constexpr float kShotReach = 50.f;
    static constexpr float kFireballFlight = 5.f, kPyroblastFlight = 3.f;
    static constexpr float kPyroCharge = 2.8f;
    static constexpr float kSmashTop = 10.f, kSmashRise = 2.f;
    static constexpr float kSmashBottom = -5.f, kSmashFall = 1.f;
    static constexpr float kSmashFxSeconds = 2.f, kSmashRecover = 1.f;
    static constexpr int32_t kSummonBelowEnemies = 2;  // the Buddha itself counts
    static constexpr float kSummonFxAbove = 1.f, kSummonFxSeconds = 3.f, kSummonFadeOut = 0.25f;
    static constexpr float kOrcDropFrom = 20.f, kOrcStretch = 15.f;
    static constexpr float kOrcDescent = 2.f, kOrcLandedGravity = 10.f, kOrcBurstSeconds = 1.f;
    static constexpr float kOrcRay = 60.f;
    static constexpr float kDeadFxSeconds = 5.f, kVanishAfter = 3.f;
    static constexpr int32_t kDeathCoinsMin = 6, kDeathCoinsMax = 9;
    static constexpr const char* kShakePreset = "OrcSmash";

    BuddhaController();

    Ref<Transform> pyro, fireball1, fireball2, fireball3;
    std::optional<Prefab> orgeRedSummon;
    Ref<GameObject> buddhaSmash;
    std::optional<Prefab> fireBall, pyroBlast, exFx, summonFx, deadFx, orcSmashFx;
    float currentSpeed = 0.1f;  // a drift of a units lasts a / currentSpeed seconds
    float bossSpeed = 1.f;      // idle waits are divided by it
    float nextBossSpecial = 0;
    BossSpecialSeed<BuddhaSpecialAttackPseudo> specialSeed;
    TweenHandle moving, special, attack, defend, nextMove;
    // Part of the boss interface; the Buddha never grabs, so none is raised.
    std::function<void()> OnPlayerGrabed, OnPlayerBeingThrow, OnPlayerFree, OnBossDead;

    const std::string anim_idle = "Idle", anim_smashUp = "Attack2", anim_smashDown = "Attack2_1";
    const std::string anim_smashEnd = "Attack2_2", anim_pyroBegin = "Attack1", anim_summon = "Summon";
    const std::string anim_fireball = "Attack3", anim_dead = "Dead";

    void Start() override;
    void DamageMonster(int32_t value, Collider2D* collider) override;
    void BossDamaging(int32_t value);
    BuddhaSpecialAttackPseudo RandomSpecial();

    void FaceHero();
    BuddhaSmash* smash() const;
    // The orc it called down last, while that one is about.
    GameObject* summonedOrc() const { return summoned_.Get(); }

    std::string KindName() const override { return "Buddha"; }
    std::string StateName() const override { return BuddhaStateName(currentState); }
    float SpecialCountdown() const override { return nextBossSpecial; }
    std::string LastSpecialName() const override;

protected:
    void EnterState(BuddhaState state) override;
    void OnDestroy() override;

private:
    void DoIdle();
    void DoMoving();
    void DoSpecialAttack();
    void OnDead();

    // Specials (BuddhaSpecials.cpp).
    void Fireball();
    void Pyroblast();
    void Smash();
    void Summon();
    // Step 1 and 2 of the volley and the blast: a side drawn at random, then there at firing height.
    Sequence ToFiringSide();
    void FireFrom(const Ref<Transform>& muzzle);
    // Runs on the orc's own clock: the Buddha may be gone by then.
    static void OrcLanded(const Ref<GameObject>& orc, const std::optional<Prefab>& burst);
    void SetSmash(bool on);

    BuddhaSpecialAttackPseudo lastSpecial_ = BuddhaSpecialAttackPseudo::Fireball;
    bool hasChosenSpecial_ = false;
    Ref<GameObject> summoned_;
};
