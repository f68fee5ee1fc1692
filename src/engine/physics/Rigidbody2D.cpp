/*
 * Keeps a body's settings in plain fields and mirrors them into the Box2D body while `body_` is
 * set, so setters also work while the component is outside the world. Enabling and disabling
 * register and unregister it with the current PhysicsWorld, if there is one. Angles are degrees
 * here and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include "engine/core/TransformInterpolator.hpp"

#include <box2d/box2d.h>

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    // Moving bodies are drawn between their fixed steps; static ones never move.
    if (isActiveAndEnabled()) {
        // A disabled body skips this; OnEnable reads `type_` and decides about tracking then.
        if (type == RigidbodyType2D::Static) TransformInterpolator::Untrack(transform());
        else TransformInterpolator::Track(transform());
    }
    if (body_)
        body_->SetType(type == RigidbodyType2D::Dynamic ? b2_dynamicBody
                       : type == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody);
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale_ = value;
    if (body_) body_->SetGravityScale(value);
}

Vec2 Rigidbody2D::velocity() const {
    // With a body, Box2D's value wins, since stepping changes it and leaves `velocity_` at the
    // last value set.
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 value) {
    velocity_ = value;
    if (body_) body_->SetLinearVelocity(b2Vec2(value.x, value.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float d) {
    angularVelocity_ = d;
    if (body_) body_->SetAngularVelocity(d * Mathf::Deg2Rad);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation_ = value;
    if (body_) body_->SetFixedRotation(value);
}

float Rigidbody2D::mass() const { return body_ ? body_->GetMass() : 0.f; }

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
    // Without a body the push is dropped, not stored for later.
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    // An impulse changes velocity at once by f / mass (6 on mass 2 adds 3), while a force acts
    // over the next step. `true` wakes a sleeping body.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(b2Vec2(f.x, f.y), true);
    else
        body_->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform()->position().xy();
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vec2 p) {
    // The transform is written first because the sync reads from it; z is kept, as physics only
    // knows x and y.
    transform()->SetPosition(Vec3{p.x, p.y, transform()->position().z});
    SyncTransform();
}

void Rigidbody2D::SyncTransform() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncBody(this);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RegisterBody(this);
    if (type_ != RigidbodyType2D::Static) TransformInterpolator::Track(transform());
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->UnregisterBody(this);
    TransformInterpolator::Untrack(transform());
}
