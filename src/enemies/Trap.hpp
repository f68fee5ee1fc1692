#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"

class AnimationState;
class GameObject;
class Skeleton;
class SkeletonAnimation;

// Base of every trap: recognises the hero and enemies touching its trigger, limits how often
// the hero is hurt, and puts the trap to sleep while the hero is far away.
class Trap : public Component {
public:
    static constexpr float kActiveDistance = 30.f;  // world units, the larger axis distance

    Ref<SkeletonAnimation> skeletonAnimation;
    Ref<Transform> player;
    float lastTimeDoesDamage = 0;  // game seconds
    float doesDameInterval = 0.5f;
    bool isStarted = false;

    std::function<void()> OnDamagePlayer;
    std::function<void(GameObject*)> OnKillMonster;

    void InitTrap();
    bool IsInActiveDistance();
    void PlayStateAnim(const std::string& anim, bool isLoop);
    void AddStateAnim(const std::string& anim, bool isLoop, float delay);
    float GetCurrentAnimTime() const;
    void SetStateAnimTimeScale(float time);
    AnimationState* animState() const;
    Skeleton* skeleton() const;

    void OnTriggerEnter2D(Collider2D* other) override;

    // Damage of a common hazard hit at the level being played.
    static int32_t LevelDamage(float base);

protected:
    // The hero's object (null when lost).
    GameObject* hero() const;
    // An enemy that fell into the trap dies at once (no number, no score).
    static void KillTouchedEnemy(GameObject* enemy);
    static bool GameIsOver();
};

// The repeating cycle of the fireball launcher and the gas vent: runs while the hero is near.
class LauncherTrap : public Trap {
public:
    TweenHandle attack;  // the pending action
    float timeInterval = 2.f;

    void Update() override;
    // Schedules the next action after `timeInterval`, when armed and started.
    void Fire();

protected:
    virtual bool HasPayload() const = 0;
    virtual void Action() = 0;
};
