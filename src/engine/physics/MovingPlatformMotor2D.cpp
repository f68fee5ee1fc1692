/*
 * Moves a platform either at once or by its velocity on each fixed step, and brings the physics
 * shapes along in the same call. Both ways record the old position before placing, so riders can
 * read the last movement as position minus previousPosition.
 */
#include "engine/physics/MovingPlatformMotor2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

Vec2 MovingPlatformMotor2D::position() const { return transform()->position().xy(); }

void MovingPlatformMotor2D::Awake() { previousPosition_ = position(); }

void MovingPlatformMotor2D::Place(Vec2 p) {
    transform()->SetPosition(Vec3{p.x, p.y, transform()->position().z});
    // Queries of this step see the platform where it is now.
    if (!collidersFound_) {
        // The search runs only on the first move, so child colliders have to exist by then to be
        // synced here.
        std::vector<Collider2D*> found;
        gameObject()->GetComponentsInChildren(found);
        for (Collider2D* c : found) colliders_.push_back(c);
        collidersFound_ = true;
    }
    if (Rigidbody2D* rb = GetComponent<Rigidbody2D>()) rb->SyncTransform();
    for (const Ref<Collider2D>& c : colliders_)
        if (Collider2D* col = c.Get(); col && !col->attachedRigidbody()) col->SyncTransform();
}

void MovingPlatformMotor2D::SetPosition(Vec2 p) {
    previousPosition_ = position();
    velocity_ = {};
    velocitySet_ = false;
    Place(p);
}

void MovingPlatformMotor2D::FixedUpdate() {
    // A velocity of zero that was set still runs the step, which brings previousPosition_ level
    // with the position. At velocity 2 and a step of 0.02 the platform moves 0.04.
    if (!velocitySet_) return;
    previousPosition_ = position();
    Place(previousPosition_ + velocity_ * Time::fixedDeltaTime());
}
