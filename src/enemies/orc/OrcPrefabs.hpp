#pragma once
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"

class GameObject;

// The orc ("Orc", creatable by kind: the endless spawner and the Buddha's summon use it) and
// its landing burst ("FX_OrcSkillDown").
struct OrcPrefabs {
    static constexpr const char* kRig = "rigs/orc.json";
    static constexpr const char* kPortrait = "art/bosses/orc_portrait.svg";
    // Defaults of the level's orc (hit points before level scaling, units, units per second).
    static constexpr float kHP = 250;
    static constexpr float kSpeed = 2.5f;
    static constexpr float kStretch = 7.f;
    static constexpr float kDetect = 9.f;
    // Blow boxes from the feet; the cleaver reaches as far as the distance that starts a swing, for an orc facing right (the controller mirrors them).
    static constexpr Vec2 kWeaponCenter{2.4f, 1.6f}, kWeaponSize{3.4f, 2.8f};
    static constexpr Vec2 kChargeCenter{0.9f, 1.5f}, kChargeSize{2.0f, 2.8f};
    static constexpr Vec2 kSmashCenter{0, 0.6f}, kSmashSize{3.4f, 1.6f};
    static constexpr Vec2 kShadowSize{3.6f, 0.9f};
    // The small HP bar over its head (it has no bar on the HUD), from its feet.
    static constexpr float kBarAbove = 4.2f;
    static constexpr Vec2 kBarSize{1.9f, 0.26f}, kBarFill{1.78f, 0.15f};

    static void Fill(GameObject& root);
    // The camera shake of its landing ("OrcSmash"), also used by the Buddha's slam.
    static void RegisterShake();
    static void SkillDown(GameObject& root);
    static void AddTo(std::vector<Prefab>& catalog);
};
