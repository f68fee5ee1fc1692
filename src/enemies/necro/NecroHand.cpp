/*
 * Turns the hero's contact with the hand's trigger into a strike or a catch, depending on two
 * flags that NecroController opens and closes.
 */
#include "enemies/necro/NecroHand.hpp"

#include "core/Constants.hpp"
#include "enemies/necro/NecroController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

void NecroHand::Start() {
    if (!necro) {
        GameObject* found = GameObject::Find("Necro");
        if (!found) found = GameObject::Find("Necro(Clone)");
        necro = found;
    }
    if (GameObject* boss = necro.Get()) necroController = boss->GetComponent<NecroController>();
}

void NecroHand::OnTriggerEnter2D(Collider2D* other) {
    NecroController* boss = necroController.Get();
    if (!boss || !other || !other->CompareTag(Constants::PlayerTag)) return;
    if (boss->currentState == NecroState::Grab && canGrab) boss->isPlayerGrabed = true;
    // Closing the flag on the first hit keeps one strike from hurting twice.
    if (canAttack) {
        boss->DamagePlayer(NecroController::kHandDamage);
        canAttack = false;
    }
}
