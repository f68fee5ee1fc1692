/*
 * Reacts to trigger entries by tag alone, ignoring null colliders and keeping no state between
 * entries.
 */
#include "core/Level1Controller.hpp"

#include "core/Constants.hpp"
#include "engine/physics/Collider2D.hpp"
#include "ui/GUIManager.hpp"

void Level1Controller::OnTriggerEnter2D(Collider2D* other) {
    if (other && other->CompareTag(Constants::PlayerTag)) GUIManager::Instance()->OpenPopupWin();
}
