/*
 * Passes a touch of the hero on to the boss as one blow of fixed damage, then closes its own
 * window.
 */
#include "enemies/taurus/TaurusWeapon.hpp"

#include "enemies/taurus/TaurusController.hpp"
#include "engine/physics/Collider2D.hpp"

void TaurusWeapon::OnTriggerEnter2D(Collider2D* other) {
    if (!canAttack || !other) return;
    Transform* hero = player.Get();
    TaurusController* boss = parent.Get();
    if (!hero || !boss || other->transform() != hero) return;
    boss->DamagePlayer(TaurusController::kWeaponDamage);
    canAttack = false;
}
