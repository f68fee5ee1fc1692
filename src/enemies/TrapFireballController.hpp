#pragma once
#include <optional>
#include <string>

#include "engine/core/Prefab.hpp"
#include "engine/core/RecycledStorage.hpp"
#include "enemies/Trap.hpp"

// A launcher that shoots a fireball along its up direction every `timeInterval` while the hero
// is near.
class TrapFireballController : public LauncherTrap {
public:
    static constexpr float kLaunchDelay = 0.2f;  // s from the wind-up to the shot
    static constexpr float kIdleDelay = 0.5f;    // s before the idle pose returns
    static constexpr float kMuzzle = 1.f;        // units along the up direction

    std::optional<Prefab> bulletPref;
    std::string anim_idle = "Idle";
    std::string anim_attack = "Attack";

    void Start() override;

protected:
    bool HasPayload() const override { return bulletPref.has_value(); }
    void Action() override;

private:
    void Launch();
    TweenHandle launch_;
};

// A launched fireball: flies along its launcher's up direction until it meets the hero or
// terrain, then bursts.
// Added at each launch and destroyed when the ball goes back to its pool: its storage is kept.
class TrapFireballBullet : public Component, public RecycledStorage<TrapFireballBullet> {
public:
    static constexpr float kExplosionSeconds = 1.f;  // real time, then back to the pool
    // A ball that meets nothing is taken back once well out of anyone's sight (units flown), so
    // that a launcher shooting into open sky does not pile up live balls.
    static constexpr float kMaxFlight = 40.f;

    float speed = 4;  // units per second
    Ref<Transform> parent;
    const Prefab* fireballEx = nullptr;  // the registry's own, which lives for the run

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void Explode();
    float flown_ = 0;
};
