/*
 * Switches a whole group of objects off when the list is set and on again the first time a
 * collider tagged as the player enters; isDone then blocks every later entry.
 */
#include "enemies/MonsterTrigger.hpp"

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

void MonsterTrigger::SetMonsters(const std::vector<Ref<GameObject>>& monsters) {
    monsterToAdd = monsters;
    for (const Ref<GameObject>& m : monsterToAdd)
        if (GameObject* go = m.Get()) go->SetActive(false);
}

void MonsterTrigger::OnTriggerEnter2D(Collider2D* other) {
    if (isDone || !other || !other->CompareTag(Constants::PlayerTag)) return;
    isDone = true;
    for (const Ref<GameObject>& m : monsterToAdd)
        if (GameObject* go = m.Get()) go->SetActive(true);
}
