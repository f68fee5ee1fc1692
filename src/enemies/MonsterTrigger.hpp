#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class GameObject;

// Keeps a group of enemies hidden until the hero first enters this object's trigger zone.
class MonsterTrigger : public Component {
public:
    std::vector<Ref<GameObject>> monsterToAdd;
    bool isDone = false;

    // Keeps the list and hides every enemy in it at once.
    void SetMonsters(const std::vector<Ref<GameObject>>& monsters);
    void OnTriggerEnter2D(Collider2D* other) override;
};
