#pragma once
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "world/Layers.hpp"

// A trigger filling a zone drawn in the map, on the level-areas layer.
inline BoxCollider2D* AddZoneTrigger(GameObject* go, Vec2 size) {
    go->SetLayer(Layers::Areas);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize(size);
    return box;
}
