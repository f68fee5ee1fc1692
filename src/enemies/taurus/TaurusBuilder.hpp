#pragma once
#include "engine/core/Math.hpp"

class GameObject;

// Builds the Taurus with its rig, body, hand and weapon colliders on their bones, the weapon's
// flame, the ground shadow and the templates of its fireball, earth split and spike.
struct TaurusBuilder {
    static constexpr const char* kRig = "rigs/taurus.json";
    static constexpr const char* kEarthSplitRig = "rigs/taurus_earthsplit.json";
    static constexpr const char* kPortrait = "art/bosses/taurus_portrait.svg";
    // The rig's origin is at the hips: its soles are kFeetBelow under it.
    static constexpr float kFeetBelow = 2.4f;
    static constexpr Vec2 kBodyBox{2.2f, 4.6f}, kBodyOffset{0, 0.05f};
    static constexpr Vec2 kHandBox{1.3f, 1.3f};
    // The blade and the upper haft: from 0.4 to 2.8 units along the haft from the grip.
    static constexpr Vec2 kWeaponBox{2.4f, 1.7f};
    static constexpr float kWeaponBoxAlong = 1.6f;
    static constexpr float kWeaponHeadAlong = 2.05f;  // the blade, where the flame burns
    static constexpr Vec2 kShadowSize{4.6f, 1.1f};
    static constexpr int kOrder = 8;                  // just behind the hero
    // Tuning set on the component in the scene.
    static constexpr float kWalkSpeed = 2.f;          // units per second
    static constexpr float kMaxHP = 400;
    static constexpr float kReachLeft = 7.f, kReachRight = 7.f;  // movement box around the landing
    // The thrown hero lands with his centre this far under the boss's height.
    static constexpr float kThrowDrop = 0.5f;

    // The boss waiting at `position` (its hips); into `into` when given.
    static GameObject* Build(Vec2 position, GameObject* into = nullptr);
};
