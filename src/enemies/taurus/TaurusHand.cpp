/*
 * Reports the hero's touch to the boss as a catch, by setting isPlayerGrabed, only in the Grab
 * state with canGrab on.
 */
#include "enemies/taurus/TaurusHand.hpp"

#include "core/Constants.hpp"
#include "enemies/taurus/TaurusController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

void TaurusHand::Start() {
    if (!taurus) {
        GameObject* found = GameObject::Find("Taurus");
        // An instantiated boss can carry the "(Clone)" suffix, so both names are tried.
        if (!found) found = GameObject::Find("Taurus(Clone)");
        taurus = found;
    }
    if (GameObject* boss = taurus.Get()) taurusController = boss->GetComponent<TaurusController>();
}

void TaurusHand::OnTriggerEnter2D(Collider2D* other) {
    TaurusController* boss = taurusController.Get();
    if (!boss || !other || !other->CompareTag(Constants::PlayerTag)) return;
    if (boss->currentState == TaurusState::Grab && canGrab) boss->isPlayerGrabed = true;
}
