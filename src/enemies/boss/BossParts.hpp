#pragma once
#include <optional>

#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"

class BoxCollider2D;
class GameObject;
class SkeletonAnimation;

// Building blocks the bosses' builders share.
struct BossParts {
    // A kinematic body without gravity, with a trigger box of `size` at `offset`.
    static void KinematicBody(GameObject& go, Vec2 size, Vec2 offset = {});
    // A trigger box on `go`.
    static BoxCollider2D* Trigger(GameObject* go, Vec2 size, Vec2 offset = {});
    // A child of `boss` riding the bone `bone` of its rig.
    static GameObject* Follower(const char* name, GameObject* boss, SkeletonAnimation* anim, const char* bone);
};

// An effect taken from the scene's pool at `at` and handed back `seconds` later (real time).
// The pool's clock runs the hand-back, so it outlives whoever asked for the effect.
struct PooledEffect {
    static GameObject* Lend(const Prefab& prefab, Vec3 at, float seconds);
    static GameObject* Lend(const std::optional<Prefab>& prefab, Vec3 at, float seconds) {
        return prefab ? Lend(*prefab, at, seconds) : nullptr;
    }
};
