/*
 * Deals the crack's damage once: the first hero touch sets isAttacked, which turns away later
 * ones.
 */
#include "enemies/taurus/TaurusEarthSplit.hpp"

#include "core/Constants.hpp"
#include "enemies/HeroLink.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

void TaurusEarthSplit::Start() {
    if (!player)
        if (GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag)) player = hero->transform();
}

void TaurusEarthSplit::OnTriggerEnter2D(Collider2D* other) {
    if (isAttacked || !other || !other->CompareTag(Constants::PlayerTag)) return;
    isAttacked = true;
    // The flag is already set here, so without a hero reference the touch still counts.
    if (Transform* hero = player.Get()) HeroLink::OnBulletDamage(hero->gameObject(), kDamage);
}
