#pragma once
#include <optional>
#include <string>

#include "enemies/OrdinaryMonster.hpp"

enum class TrollState { None = 0, Idle = 1, Moving = 2, Fleeing = 3, Attack = 4 };
const char* TrollStateName(TrollState s);

class TrollController;

// The stabbing spear's hit box: hurts the hero once per opened window.
class TrollSpear : public Component {
public:
    static constexpr int32_t kDamage = 10;  // before level scaling
    Ref<Transform> player;
    Ref<TrollController> parent;
    bool canAttack = false;
    void OnTriggerEnter2D(Collider2D* other) override;
};

// A spear carrier: stabs when the hero is close, throws a spear in an arc when he is farther,
// then backs off to the edge of its stretch and waits for its next attack.
class TrollController : public OrdinaryMonster {
public:
    static constexpr float kStabReach = 5.f;       // units: nearer than this it stabs
    static constexpr float kWhooshDelay = 0.2f;    // s into an attack
    static constexpr float kSpearOpens = 0.3f;     // s into the stab
    static constexpr float kThrowAt = 0.4f;        // s into the throw
    static constexpr float kSpearHeight = 3.f;     // units above its feet where the spear starts
    static constexpr float kDeathImpulse = 30.f;

    TrollState currentState = TrollState::Idle;
    TrollState previousState = TrollState::None;
    Ref<GameObject> trollSpear;
    std::optional<Prefab> trollSpearThrow;
    bool wasDetected = false;
    float lastTimeAttack = 0;   // game seconds
    float attackInterval = 2;   // s
    TweenHandle idle, moving, attack, flee, attackBegin;
    std::string anim_idle = "Idle", anim_walk = "Walk", anim_attack = "AttackThrow", anim_melee = "AttackStab",
                anim_dead = "Dead", anim_hit = "Hit";

    void Start() override;
    void Update() override;
    std::string KindName() const override { return "Troll"; }
    std::string StateName() const override { return TrollStateName(currentState); }

    void DoIdle();
    void DoMoving();
    void DoAttack();
    void DoFlee();
    // The thrown spear, from above its head towards the hero.
    GameObject* ThrowSpear();

private:
    void Enter(TrollState s);
    void SetSpear(bool open);
    void ToFleeing();
    void OnHit();
    void OnDead();
    TweenHandle whoosh_;
};
