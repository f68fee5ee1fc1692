#pragma once
#include "engine/core/Math.hpp"

class GameObject;

// Builds the hero (tag "PlayerCharacter", layer Player): a kinematic body with a box collider,
// the motor with the game's tuning, the controller, the animation state, HP and energy, and the
// on-screen button bindings.
struct HeroBuilder {
    // Collider of the hero, units: about 2.6 tall, his feet 1.3 below his centre.
    static constexpr Vec2 kColliderSize{0.9f, 2.6f};
    static GameObject* Build(Vec2 feet);
};
