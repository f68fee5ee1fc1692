/*
 * Passes the hero's contact with freedom areas, ladders and restricted areas on to his motor;
 * other colliders are ignored. A ladder also remembers the motor from entry to exit, and its
 * FixedUpdate turns the held jump button into climbing in between.
 */
#include "world/LevelAreas.hpp"

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "player/PlayerController2D.hpp"

namespace {
PlatformerMotor2D* HeroMotor(Collider2D* other) {
    if (!other || !other->CompareTag(Constants::PlayerTag)) return nullptr;
    return other->GetComponent<PlatformerMotor2D>();
}
Bounds2D AreaBounds(const Component* c) {
    const Collider2D* col = c->GetComponent<Collider2D>();
    // An area without a collider falls back to its object's position.
    return col ? col->bounds() : Bounds2D{c->transform()->position().xy(), {}};
}
}  // namespace

void FreedomArea::OnTriggerEnter2D(Collider2D* other) {
    if (PlatformerMotor2D* m = HeroMotor(other)) m->FreedomAreaEnter();
}
void FreedomArea::OnTriggerExit2D(Collider2D* other) {
    if (PlatformerMotor2D* m = HeroMotor(other)) m->FreedomAreaExit();
}

void Ladder::OnTriggerEnter2D(Collider2D* other) {
    PlatformerMotor2D* m = HeroMotor(other);
    if (!m) return;
    hero_ = m;
    m->LadderAreaEnter(AreaBounds(this), topHeight, bottomHeight);
}

void Ladder::OnTriggerExit2D(Collider2D* other) {
    PlatformerMotor2D* m = HeroMotor(other);
    if (!m) return;
    // Climbing input is cleared before the motor leaves the ladder, so none of it is left over.
    m->normalizedYMovement = 0;
    m->LadderAreaExit();
    m->FreedomAreaExit();
    hero_ = nullptr;
}

void Ladder::FixedUpdate() {
    PlatformerMotor2D* m = hero_.Get();
    if (!m || !m->IsOnLadder()) return;
    const PlayerController2D* pc = m->GetComponent<PlayerController2D>();
    const bool climbing = pc && pc->isJumpHeld;
    // Already climbing: a held jump moves him up, and letting go sets the movement to 0.
    if (m->IsUserHandled()) {
        m->normalizedYMovement = climbing ? 1.f : 0.f;
        // At the foot, letting go puts the hero back on his feet.
        if (!climbing && m->ladderZone() == LadderZone::Bottom) m->FreedomStateExit();
    } else if (climbing && m->velocity().y <= 0.f && !m->IsDashing()) {
        // He takes hold only when not rising or dashing, so a jump begun in front of the ladder
        // first runs to its peak.
        m->FreedomStateEnter();
        m->normalizedYMovement = 1.f;
    }
}

void RestrictedArea::OnTriggerEnter2D(Collider2D* other) {
    PlatformerMotor2D* m = HeroMotor(other);
    if (!m) return;
    // The bounds are handed over before the restriction is switched on.
    m->SetRestrictedArea(AreaBounds(this), disableTop);
    m->EnableRestrictedArea();
}
