#pragma once
#include <optional>
#include <string>

#include "enemies/OrdinaryMonster.hpp"

enum class DemonTreeState { None = 0, Idle = 1, Attack = 2 };
const char* DemonTreeStateName(DemonTreeState s);

// A rooted tree that, once it has noticed the hero, attacks every few seconds: three poison
// balls rolling along the ground, or (more likely with every rolling volley) three that climb
// high and fall on him.
class DemonTreeController : public OrdinaryMonster {
public:
    static constexpr int32_t kSpecialStart = 20;   // percent
    static constexpr int32_t kSpecialStep = 20;    // percent added by every rolling volley
    static constexpr float kLaunchAt = 2.f / 3.f;  // of the attack animation
    static constexpr float kRollGap = 0.3f;        // s between rolling balls
    static constexpr float kFallGap = 0.4f;        // s between falling balls
    static constexpr int kVolley = 3;              // balls
    static constexpr float kBallLow = 1.f, kBallHigh = 2.f;  // units above its feet
    static constexpr float kRiseSpread = 2.f;      // units either side
    static constexpr float kRiseAbove = 15.f;      // units over the hero
    static constexpr float kRiseSeconds = 1.f;
    static constexpr float kFallBelow = 5.f;       // units under the hero where a fall ends
    static constexpr float kFallSpeed = 5.f;       // units per second
    static constexpr float kBurstSeconds = 1.f;
    static constexpr float kHitRecover = 0.5f;     // s

    DemonTreeState currentState = DemonTreeState::Idle;
    DemonTreeState previousState = DemonTreeState::None;
    std::optional<Prefab> poison;
    bool wasDetected = false;
    int32_t chanceToSpecial = kSpecialStart;
    TweenHandle idle, attack, hit;
    std::string anim_idle = "Idle", anim_attack = "Attack", anim_dead = "Dead";

    void Start() override;
    void Update() override;
    std::string KindName() const override { return "DemonTree"; }
    std::string StateName() const override { return DemonTreeStateName(currentState); }

    void DoIdle();
    void DoAttack();
    // One ball of each kind, launched now (the volleys call these on their schedule).
    GameObject* LaunchRollingBall();
    GameObject* LaunchFallingBall();

private:
    void Enter(DemonTreeState s);
    void Volley(bool falling);
    void OnHit();
    void OnDead();
};
