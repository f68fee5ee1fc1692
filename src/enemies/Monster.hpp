#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Constants.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/tween/Tween.hpp"

class AnimationState;
class GameObject;
class Skeleton;
class SkeletonAnimation;

// What every enemy and boss shares: hit points scaled by the level, the reception of the hero's
// weapon hits (tag → damage, the hit window, critical hits), the hit flash and effect, floating
// numbers, contact damage, coin drops, the activity check that puts far enemies to sleep, and
// thin wrappers over the skeletal animation. Subclasses call InitMonster first thing in Start,
// subscribe to OnMonsterHit / OnMonsterDead, and skip their frame while IsInActiveDistance() is
// false or they are dead.
class Monster : public Component {
public:
    // Enemies' bodies never collide with one another, nor with enemy attacks.
    static constexpr int kEnemyLayer = 16;
    static constexpr int kEnemyAttackLayer = 17;

    static constexpr float kActiveDistance = 25.f;        // world units, on either axis
    static constexpr float kFlashSeconds = 0.2f;
    static constexpr float kFlashChannel = 50.f / 255.f;  // green and blue while flashing
    static constexpr float kHitFxSeconds = 1.f;           // real time
    static constexpr float kAnimStopAfterKill = 2.f;      // real time
    static constexpr float kLastBlowFactor = 1.5f;        // third combo blow
    static constexpr int32_t kContactDamage = 10;         // before level scaling
    static constexpr float kCoinRange = 1.f, kCoinHigh = 3.f;  // the common drop's jump

    // Alive from the start: hidden enemies that have not set up yet must not count as dead.
    float currentHP = 100;
    float maxHP = 100;
    float speed = 3;  // units per second
    CoinType coinType = CoinType::Silver;
    Ref<GameObject> hpBar;
    float distanceLeft = 1, distanceRight = 1, distanceTop = 0.5f, distanceBot = 0.5f;
    float detectDistance = 10;
    uint32_t terrainMask = 0;

    Ref<SkeletonAnimation> skeletonAnimation;
    Ref<Transform> player;
    float boundLeft = 0, boundRight = 0, boundTop = 0, boundBot = 0;
    Vec2 hpBarStartScale{0, 0};

    float lastTimeGettingDame = 0;    // game seconds
    float gettingDameInterval = 0.2f;
    float lastTimeDoesDame = 0;       // game seconds
    float doesDameInterval = 1.f;

    // The registry's templates (null when missing).
    const Prefab* hitFx = nullptr;
    const Prefab *coinSilverPref = nullptr, *coinGoldenPref = nullptr, *diamondPref = nullptr, *redDiamondPref = nullptr;

    // Subscribers add and remove themselves; raised after a surviving hit / once at death.
    std::function<void()> OnMonsterHit;
    std::function<void()> OnMonsterDead;

    void InitMonster();
    void UpdateHpForLevel();
    void CalculateBound();
    bool IsInActiveDistance();
    void DamagePlayer(int32_t value);
    void KillMonster();
    // Drops one coin of `type` that jumps `high` to the ground within `range` of the enemy.
    void CreateCoin(CoinType type, float range, float high);
    // The common drop of ordinary enemies: red diamond, diamond or `coinType` by chance.
    void CreateCommonCoin();
    static CoinType RollCoinType(CoinType ordinary);
    // The one overridable step; bosses replace it.
    virtual void DamageMonster(int32_t value, Collider2D* collider);

    void PlayStateAnim(const std::string& name, bool isLoop);
    void AddStateAnim(const std::string& name, bool isLoop, float delay);
    float GetCurrentAnimTime() const;
    void SetStateAnimTimeScale(float time);

    AnimationState* animState() const;
    Skeleton* skeleton() const;
    bool isDead() const { return currentHP <= 0; }

    // What the run report shows of an enemy: its kind and the name of its current state.
    // Enemies with a state machine override both; the defaults suit enemies without one.
    virtual std::string KindName() const { return "Monster"; }
    virtual std::string StateName() const { return isDead() ? "Dead" : "Alive"; }
    // Near enough to the hero to act: the box of IsInActiveDistance, without its side effects.
    bool IsAwake() const;

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerStay2D(Collider2D* other) override;

    // Base damage of a hero collider's tag, with its spread; false for other tags.
    static bool WeaponDamage(const std::string& tag, int32_t& base, int32_t& spread);

protected:
    void HitFlash();

private:
    TweenHandle flash_;
    Color flashRestore_ = Color::White();  // the skeleton's colour before the flash
};
