#include "core/GameManager.hpp"

#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/FloatingDamageController.hpp"
#include "enemies/FloatingDamageLabels.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

void GameManager::Awake() {
    Time::SetTargetFrameRate(60);
    player = GameObject::FindWithTag(Constants::PlayerTag);
}

void GameManager::Start() { Time::SetTimeScale(1.f); }

void GameManager::AddScore(int32_t score) {
    if (!isEndlessMode) return;
    currentScore += score;
}

void GameManager::Restart() {
    Engine* engine = Engine::Current();
    if (Scene* scene = engine->scenes().GetActiveScene(); scene && scene->buildIndex() >= 0)
        engine->scenes().LoadScene(scene->buildIndex());
}

void GameManager::ShowFloatingDamage(int32_t damage, Transform* target, bool isCrit) {
    PrefabsManager* prefabs = PrefabsManager::Instance();
    const Prefab* normal = prefabs->GetPrefabs(FloatingDamageLabels::kNormalTemplate);
    if (!normal || !GameObject::Find(FloatingDamageLabels::kCanvasName)) return;
    const Prefab* chosen = isCrit ? prefabs->GetPrefabs(FloatingDamageLabels::kCritTemplate) : normal;
    if (!chosen) return;
    GameObject* label = ObjectPool::Instance()->GetObject(*chosen);
    if (!label) return;
    GameObject* canvas = GameObject::Find(FloatingDamageLabels::kFloatCanvasName);
    label->transform()->SetParent(canvas ? canvas->transform() : nullptr, false);
    if (isCrit) {
        if (auto* c = label->GetComponent<FloatingDamageCritController>()) c->SetDamage(damage, target);
    } else if (auto* c = label->GetComponent<FloatingDamageController>()) {
        c->SetDamage(damage, target);
    }
}
