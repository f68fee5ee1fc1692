/*
 * Shows contacts to a level designer in two ways: trigger callbacks switch the sprite's colour and
 * log, while solid collisions only log. Awake has to run first, because it caches the sprite and
 * the colour that a trigger exit puts back. Without a sprite the logging still works.
 */
#include "world/MessageOnCollision.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

void MessageOnCollision::Awake() {
    sprite_ = GetComponent<SpriteRenderer>();
    if (SpriteRenderer* s = sprite_.Get()) startColor_ = s->color;
}

void MessageOnCollision::Tint(bool on) {
    if (SpriteRenderer* s = sprite_.Get()) s->color = on ? triggerColor : startColor_;
}

void MessageOnCollision::Report(const char* kind, const Collider2D* other) const {
    Log::Info("%s: %s %s", name().c_str(), kind, other ? other->name().c_str() : "(gone)");
}

void MessageOnCollision::OnTriggerEnter2D(Collider2D* other) {
    Tint(true);
    Report("trigger enter", other);
}
void MessageOnCollision::OnTriggerStay2D(Collider2D* other) {
    // Tinting again on stay matters with two colliders inside: when one leaves, its exit restores
    // the start colour, and the other's next stay brings the tint back.
    Tint(true);
    Report("trigger stay", other);
}
void MessageOnCollision::OnTriggerExit2D(Collider2D* other) {
    Tint(false);
    Report("trigger exit", other);
}
void MessageOnCollision::OnCollisionEnter2D(const Collision2D& c) { Report("collision enter", c.otherCollider()); }
void MessageOnCollision::OnCollisionStay2D(const Collision2D& c) { Report("collision stay", c.otherCollider()); }
void MessageOnCollision::OnCollisionExit2D(const Collision2D& c) { Report("collision exit", c.otherCollider()); }
