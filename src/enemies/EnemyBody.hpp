#pragma once
#include <string>

#include "engine/core/Math.hpp"

class GameObject;
class ParticleSystem;
class SpriteRenderer;

// Building blocks of the ordinary enemies' templates: the rigged body with its colliders, and
// the sprites and particles of their effects and projectiles.
struct EnemyBody {
    // Solid colliders of enemy bodies: they stand on terrain but never block the hero, each
    // other or enemy attacks.
    static constexpr int kBodyLayer = 18;
    static constexpr int kEnemyOrder = 8;     // just behind the hero
    static constexpr int kProjectileOrder = 18;

    struct Shape {
        const char* rig;       // path under assets/
        Vec2 hitSize, hitCenter;    // the trigger that takes the hero's blows, from the root
        Vec2 bodySize, bodyCenter;  // the solid body (zero size: none)
        bool dynamic = true;        // falls and can be pushed; otherwise it stays put
        // Mass per unit area of the solid body: heavy enough that a blow's push-back reads as a
        // stagger of about a unit and a death throw as a short slide, not a flight.
        float bodyDensity = 1;
        float gravityScale = 1;
    };
    // Fills `root` (tag Enemy, layer of enemies) with the rig, a body and the hit trigger.
    static void Fill(GameObject& root, const Shape& shape);
    // A weapon box, switched off until a blow opens it, on a child, on the enemy attack layer.
    static GameObject* WeaponBox(GameObject& root, const char* name, Vec2 center, Vec2 size);
    // Terrain layers that enemies treat as ground.
    static uint32_t TerrainMask();

    // Art helpers for effects.
    static SpriteRenderer* Sprite(GameObject& go, const std::string& image, Vec2 size, int order);
    static ParticleSystem* Burst(GameObject& go, int count, Vec2 speed, Vec2 size, Vec2 life, Color a, Color b,
                                 float gravity, int order);
    static ParticleSystem* Trail(GameObject& go, float rate, Vec2 size, Vec2 life, Color a, Color b, int order,
                                 bool additive);
    // A projectile body: kinematic (or falling) trigger of `size` on the enemy attack layer.
    static void Projectile(GameObject& root, Vec2 size, bool falling);
};
