#pragma once
#include <array>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Collider2D.hpp"

class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;  // points from the other collider towards this one
    float separation = 0;
};

// A solid contact reported to both objects (at least one body is dynamic).
struct Collision2D {
    Ref<Collider2D> colliderRef;       // this object's collider
    Ref<Collider2D> otherColliderRef;  // the one touched
    Vec2 relativeVelocity;             // other's velocity relative to this one's
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};

    Collider2D* collider() const { return colliderRef.Get(); }
    Collider2D* otherCollider() const { return otherColliderRef.Get(); }
};
