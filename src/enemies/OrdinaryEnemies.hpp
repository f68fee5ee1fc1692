#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"

class GameObject;
class Transform;

// The ordinary enemies by kind name ("Skeleton", "Troll", "DemonTree", "DemonBird"): the
// templates the spawners and levels create them from. Ground enemies stand with their feet at
// the position they are given, the bird hovers with its centre there.
struct OrdinaryEnemies {
    struct Kind {
        const char* name;
        void (*fill)(GameObject& root);
    };
    static const std::vector<Kind>& Kinds();
    // A new enemy of `kind` (null for an unknown kind). Its movement box is measured from `at`
    // when it first wakes, so fields may still be changed after this call.
    static GameObject* Spawn(const std::string& kind, Vec2 at, Transform* parent = nullptr);
    // Makes `into` (an object the level map made, so that references to it hold) an enemy of
    // `kind` standing at `at`; false for an unknown kind.
    static bool Fill(const std::string& kind, GameObject& into, Vec2 at);
    // The enemies and their effect and projectile templates.
    static void AddTo(std::vector<Prefab>& catalog);
};
