#include "core/GameManager.hpp"

#include "core/Constants.hpp"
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
