/*
 * Finds the hero by tag unless he was already assigned, then turns his first touch in an open
 * window into one DamagePlayer call, clearing canAttack until someone sets it again.
 */
#include "enemies/orc/OrcWeapon.hpp"

#include "core/Constants.hpp"
#include "enemies/orc/OrcController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

void OrcBlow::Start() {
    if (player) return;
    if (GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag)) player = hero->transform();
}

void OrcBlow::OnTriggerEnter2D(Collider2D* other) {
    if (!canAttack || !other) return;
    Transform* hero = player.Get();
    OrcController* orc = parent.Get();
    if (!hero || !orc || other->transform() != hero) return;
    orc->DamagePlayer(Amount());
    canAttack = false;
}
