#include "core/GameModeManager.hpp"

#include <vector>

#include "core/GameManager.hpp"
#include "engine/core/GameObject.hpp"

namespace {
// The plate waits hidden under the canvas, where a plain Find (active objects only) misses it.
GameObject* FindUnder(Transform* root, const std::string& name) {
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject()->name() == name) return t->gameObject();
        for (Transform* c : t->children()) stack.push_back(c);
    }
    return nullptr;
}
}  // namespace

void GameModeManager::Start() {
    scoreGUI = GameObject::Find("ScoreGUI");
    if (!scoreGUI)
        if (GameObject* canvas = GameObject::Find("Canvas")) scoreGUI = FindUnder(canvas->transform(), "ScoreGUI");
    if (GameObject* plate = scoreGUI.Get(); plate && GameManager::Instance()->isEndlessMode) plate->SetActive(true);
}
