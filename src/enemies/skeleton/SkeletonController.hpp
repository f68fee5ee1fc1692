#pragma once
#include <string>

#include "enemies/OrdinaryMonster.hpp"

enum class SkeletonState { None = 0, Idle = 1, Moving = 2, Fleeing = 3, Attack = 4, Defense = 5, Dead = 6 };
const char* SkeletonStateName(SkeletonState s);

class SkeletonController;

// The sword's hit box: hurts the hero once per opened window.
class SkeletonSword : public Component {
public:
    static constexpr int32_t kDamage = 10;  // before level scaling
    Ref<Transform> player;
    Ref<SkeletonController> parent;
    bool canAttack = false;
    void OnTriggerEnter2D(Collider2D* other) override;
};

// A sword fighter that rises from the ground, patrols its stretch, charges the hero once it
// notices him, strikes, backs off to a random spot and strikes again. Hits stagger it and push
// it back when there is room behind it.
class SkeletonController : public OrdinaryMonster {
public:
    static constexpr float kRiseSeconds = 1.f;        // "Sumon" before it acts
    static constexpr float kChargeFactor = 1.5f;      // of speed while charging
    static constexpr float kStrikeReach = 2.f;        // units between it and the hero
    static constexpr float kWhooshDelay = 0.2f;       // s into the strike
    static constexpr float kSwordOpens = 0.3f;        // s into the strike
    static constexpr float kStrikeTail = 0.5f;        // s after the strike animation
    static constexpr float kFleeArrive = 1.f;         // units from the chosen spot
    static constexpr float kLedgeAhead = 0.5f;        // units in front of it
    static constexpr float kLedgeDrop = 1.f;          // units of drop that count as a ledge
    static constexpr float kKnockProbe = 2.f;         // units behind it
    static constexpr float kKnockRoom = 2.5f;         // units of free run needed behind it
    static constexpr float kKnockImpulse = 15.f;
    static constexpr float kDeathImpulse = 30.f;
    static constexpr float kHitRecover = 0.4f;        // s
    static constexpr int32_t kGoldenChance = 10;      // percent, for silver droppers

    SkeletonState currentState = SkeletonState::None;
    SkeletonState previousState = SkeletonState::None;
    Ref<GameObject> skeletonSword;
    // The ground cracking open under it as it rises; a summoner that shows its own turns it off.
    bool riseEffect = true;
    static constexpr float kRiseFxSeconds = 2.f;  // real time
    bool wasDetected = false;
    TweenHandle idle, moving, attack, flee, hit, attackBegin, attackEnd;
    std::string anim_idle = "Idle", anim_walk = "Walk", anim_attack = "Attack", anim_dead = "Dead",
                anim_hit = "Hit", anim_summon = "Sumon";

    void Start() override;
    void Update() override;
    std::string KindName() const override { return kindName; }
    std::string kindName = "Skeleton";  // the knight wears the same bones under its own name
    std::string StateName() const override { return SkeletonStateName(currentState); }

    void DoIdle();
    void DoMoving();
    void DoAttack();
    void DoFlee();

private:
    void Enter(SkeletonState s);
    void LedgeCheck();
    void Strike();
    void SetSword(bool open);
    void KeepAnim(const std::string& name);
    void OnHit();
    void OnDead();
    float fleeX_ = 0;
    TweenHandle rise_, whoosh_;
};
