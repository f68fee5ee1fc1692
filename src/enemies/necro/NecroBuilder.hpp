#pragma once
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"

class GameObject;

// Builds the Necro with its rig, body, the hand and skull on their bones, its effects and the
// ground shadow; its controller stays disabled until the boss zone wakes it.
struct NecroBuilder {
    static constexpr const char* kRig = "rigs/necro.json";
    static constexpr const char* kPortrait = "art/bosses/necro_portrait.svg";
    static constexpr const char* kSkullImage = "art/bosses/necro/skull.svg";
    // The rig's origin is at the hips; the robe's hem floats kHemBelow under it.
    static constexpr float kHemBelow = 1.3f;
    static constexpr Vec2 kBodyBox{1.8f, 3.4f}, kBodyOffset{0, 0.6f};
    static constexpr Vec2 kHandBox{0.9f, 0.9f};
    static constexpr float kSkullSize = 0.7f;       // units, drawn and hit box
    static constexpr Vec2 kShadowSize{2.8f, 0.7f};
    static constexpr int kOrder = 8;                // just behind the hero
    // Tuning set on the component in the scene.
    static constexpr float kGlideSpeed = 1.6f;      // units per second
    static constexpr float kMaxHP = 360;
    static constexpr float kReachLeft = 7.f, kReachRight = 7.f;  // movement box around its post

    // The boss floating at `position` (its hips); into `into` when given.
    static GameObject* Build(Vec2 position, GameObject* into = nullptr);
    // Its effects: the summoning glow and the two death explosions.
    static void AddTo(std::vector<Prefab>& catalog);
};
