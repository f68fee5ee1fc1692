#pragma once
#include <string>
#include <vector>

#include "enemies/Trap.hpp"

class ParticleSystem;

// A vent that puffs poison gas for `duration` seconds every cycle while the hero is near.
// One cycle: `timeInterval` of quiet, the wind-up (kWindUp), then the gas.
class TrapPoisonController : public LauncherTrap {
public:
    static constexpr float kWindUp = 0.3f;  // s from "Attack" to the gas

    float duration = 2.f;      // s of gas
    float poisonHeight = 2.f;  // units
    float delayStart = 1.f;
    Ref<GameObject> poisonCollision;  // holds the gas's trigger
    Ref<GameObject> poisonFx;         // holds the gas's particle systems
    std::string anim_idle = "Idle";
    std::string anim_attack = "Attack";
    std::string anim_attackLoop = "LoopAttack";

    void Start() override;
    bool gasOut() const;

protected:
    bool HasPayload() const override { return static_cast<bool>(poisonCollision); }
    void Action() override;

private:
    void SetEmission(bool on);
    TweenHandle gasOn_, gasOff_;
    std::vector<Ref<ParticleSystem>> emitters_;  // on poisonFx and below, found at start
};

// The gas column: hurts the hero standing in it every `gettingDameInterval`.
class TrapPoisonBullet : public Component {
public:
    Ref<TrapPoisonController> parent;
    float lastTimeGettingDame = 0;  // game seconds
    float gettingDameInterval = 0.5f;

    void Start() override;
    void OnTriggerStay2D(Collider2D* other) override;
};
