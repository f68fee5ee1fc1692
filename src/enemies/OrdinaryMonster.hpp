#pragma once
#include <optional>
#include <vector>

#include "enemies/Monster.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

class SoundManager;
enum class SoundID : int32_t;

// What the ordinary enemies (not the bosses) share on top of Monster: facing, the ways they look
// for the hero, ground probes and the small chores of their hit and death reactions.
class OrdinaryMonster : public Monster {
public:
    static constexpr float kDeactivateAfterDeath = 2.f;  // s
    // Rays start this far above the enemy's feet so that they never begin inside the floor.
    static constexpr float kRayLift = 0.1f;  // units

    // The rig is drawn facing left: its horizontal flip means "faces right".
    bool FacingRight() const { return facingRight_; }
    void Face(bool right);
    void FaceHero();
    // Children whose local x follows the facing (weapon boxes), with their x when facing right.
    void MirrorWithFacing(Transform* child);

    // The activity check, and while the enemy lives its body leaves the physics world for as long
    // as it sleeps (a sleeping enemy does not move, and nothing that could touch it is near), so
    // that hundreds of them along a level cost next to nothing. Subclasses call this every frame.
    bool CheckActive();

    Transform* Hero() const { return player.Get(); }
    Vec2 HeroPosition() const;
    // Distance to the hero in the XY plane (infinity without him).
    float HeroDistance() const;
    bool HeroNear() const { return HeroDistance() < detectDistance; }
    // Near, and standing over the enemy's stretch of ground.
    bool Detects() const;
    bool HeroIsRight() const { return HeroPosition().x > transform()->position().x; }

    // How far the ground lies below `at` (a point at feet height); infinity when there is none.
    float GroundDepthBelow(Vec2 at) const;
    // Distance to terrain along `dir` from `from`; 0 when nothing is met (as the game reads it).
    float TerrainDistance(Vec2 from, Vec2 dir) const;
    void PushX(float impulse);
    void Sound(SoundID id) const;
    // Deactivates the object a little after its death animation started.
    void DeactivateLater();
    // A pooled effect at `at`, handed back after `seconds` of real time (nothing without it).
    static void PlayEffect(const Prefab* effect, Vec3 at, float seconds);
    // The puff of dark smoke and sparks every ordinary enemy leaves where it dies.
    void DeathPuff();

    const Prefab* deathFx = nullptr;  // "FX_EnemyDeath", the registry's own
    static constexpr float kDeathFxSeconds = 1.5f;

protected:
    void SetBodyInWorld(bool in);
    bool bodyInWorld_ = true;
    bool facingRight_ = false;
    std::vector<Ref<Transform>> mirrored_;
    std::vector<float> mirroredX_;
    TweenHandle deactivate_;
};
