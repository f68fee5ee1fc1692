#pragma once
#include <optional>
#include <string>

#include "enemies/OrdinaryMonster.hpp"

enum class DemonBirdState { None = 0, Idle = 1, Moving = 2, Fleeing = 3, Attack = 4 };
const char* DemonBirdStateName(DemonBirdState s);

// A flyer that roams its box, shoots fireballs straight at the hero, backs away when he comes
// too close and dodges sideways when struck with room to spare.
class DemonBirdController : public OrdinaryMonster {
public:
    static constexpr float kIdleSeconds = 2.f;
    static constexpr float kFleeSeconds = 2.f;
    static constexpr float kAttackTimeScale = 0.5f;  // its wind-up plays slowly
    static constexpr float kShootAt = 0.2f;          // s into the attack
    static constexpr float kAttackRest = 0.5f;       // s after the shot
    static constexpr Vec2 kMuzzle{0.8f, 0.8f};       // units ahead of and above its centre
    static constexpr float kDodgeRoom = 2.5f;        // units of free air needed behind it
    static constexpr float kDodge = 2.f;             // units
    static constexpr float kDodgeSeconds = 0.5f;
    static constexpr float kFallGravity = 5.f;       // gravity scale of the dead body

    DemonBirdState currentState = DemonBirdState::Idle;
    DemonBirdState previousState = DemonBirdState::None;
    const Prefab* fireballPref = nullptr;  // the registry's own, which lives for the run
    bool wasDetected = false;
    TweenHandle idle, moving, fleeing, attack;
    std::string anim_idle = "Idle", anim_attack = "Attack", anim_dead = "Dead";

    void Start() override;
    void Update() override;
    std::string KindName() const override { return "DemonBird"; }
    std::string StateName() const override { return DemonBirdStateName(currentState); }

    void DoIdle();
    void DoMoving();
    void DoFleeing();
    void DoAttack();
    GameObject* Shoot();

private:
    void Enter(DemonBirdState s);
    bool OutsideBox() const;
    void OnHit();
    void OnDead();
};
