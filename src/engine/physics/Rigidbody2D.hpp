#pragma once
#include "engine/core/Component.hpp"
#include <vector>

#include "engine/core/Math.hpp"

class Collider2D;

class b2Body;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// A body simulated by the physics world. Colliders on the object and its children move with it.
// Kinematic bodies move by their velocity or by their transform; dynamic ones fall and collide.
class Rigidbody2D final : public Component {
public:
    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value);
    Vec2 velocity() const;
    void SetVelocity(Vec2 value);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool value);
    float mass() const;

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    Vec2 position() const;
    // Moves the body (and its transform) at once.
    void SetPosition(Vec2 p);
    // Re-reads the transform into the physics world now (queries see the body where it is).
    void SyncTransform();

    Rigidbody2D() { attached_.reserve(4); }  // a body and its few colliders, reserved up front

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    Vec2 velocity_{};          // kept while the body is not in the world
    float angularVelocity_ = 0;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> attached_;  // colliders whose fixtures are on this body
    Vec2 syncedPos_{};
    float syncedRot_ = 0;
};
