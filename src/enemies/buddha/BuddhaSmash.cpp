/*
 * Turns the hero's first touch of the live slam zone into a single hit, dealt through the boss.
 */
#include "enemies/buddha/BuddhaSmash.hpp"

#include "core/Constants.hpp"
#include "enemies/buddha/BuddhaController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

void BuddhaSmash::Start() {
    if (player) return;
    if (GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag)) player = hero->transform();
}

void BuddhaSmash::OnTriggerEnter2D(Collider2D* other) {
    if (!canAttack || !other) return;
    Transform* hero = player.Get();
    BuddhaController* boss = parent.Get();
    if (!hero || !boss || other->transform() != hero) return;
    boss->DamagePlayer(kDamage);
    // Spent for this slam; SetSmash(true) arms it again for the next one.
    canAttack = false;
}
