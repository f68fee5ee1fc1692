#pragma once
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"

class GameObject;

// Builds the Buddha with its rig, body, the muzzles of its fireballs and blast on their bones,
// and the zone under it that the slam brings down; and the templates of its blast and effects.
struct BuddhaBuilder {
    static constexpr const char* kRig = "rigs/buddha.json";
    static constexpr const char* kPortrait = "art/bosses/buddha_portrait.svg";
    // The rig's origin is under its lotus seat; the figure rises about 3.9 units above it.
    static constexpr Vec2 kBodyBox{2.6f, 3.4f}, kBodyOffset{0, 1.9f};
    // Under the seat, reaching the floor when the slam bottoms out.
    static constexpr Vec2 kSmashBox{4.4f, 2.4f}, kSmashOffset{0, -0.3f};
    static constexpr int kOrder = 8;                // just behind the hero
    // Tuning set on the component in the scene.
    static constexpr float kDriftSpeed = 1.6f;      // units per second
    static constexpr float kMaxHP = 600;
    static constexpr float kReachLeft = 8.f, kReachRight = 8.f;  // its drift box around its post

    // The boss hovering at `position` (under its seat); into `into` when given. Its controller
    // stays disabled until the boss zone enables it.
    static GameObject* Build(Vec2 position, GameObject* into = nullptr);
    // Its blast ("BuddhaFireball") and effects (slam impact, summoning, death).
    static void AddTo(std::vector<Prefab>& catalog);
};
