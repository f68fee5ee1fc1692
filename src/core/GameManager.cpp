/*
 * Finds the level's shared objects, keeps the endless score and shows floating damage numbers.
 * FindSceneObjects runs in Awake and again in Start, filling only what is still empty, so
 * references set beforehand are kept. ShowFloatingDamage is static and works on the static canvas
 * and templates alone, so it repeats those lookups itself instead of relying on the manager's
 * start.
 */
#include "core/GameManager.hpp"

#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/FloatingDamageController.hpp"
#include "enemies/FloatingDamageLabels.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Text.hpp"
#include "services/SoundManager.hpp"
#include "ui/CanvasReference.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LocalizedText.hpp"

void GameManager::Awake() {
    Time::SetTargetFrameRate(60);
    FindSceneObjects();
}

void GameManager::FindSceneObjects() {
    if (!canvas)
        if (GameObject* c = GameObject::Find(FloatingDamageLabels::kCanvasName)) canvas = c->GetComponent<CanvasReference>();
    if (!player) player = GameObject::FindWithTag(Constants::PlayerTag);
    if (!scoreUI)
        if (GameObject* gui = GameObject::Find("ScoreGUI")) scoreUI = gui->GetComponentInChildren<Text>(true);
    // This reference is static and outlasts the manager, so the lookup is repeated whenever it is
    // found empty.
    if (!floatTextCanvas) floatTextCanvas = GameObject::Find(FloatingDamageLabels::kFloatCanvasName);
    if (!uiCamera)
        if (GameObject* cam = GameObject::Find("UICamera")) uiCamera = cam->GetComponent<Camera>();
    PrefabsManager* prefabs = PrefabsManager::Instance();
    // The template is copied, so later use does not depend on the returned pointer staying valid.
    if (!floatingDamagePref)
        if (const Prefab* p = prefabs->GetPrefabs(FloatingDamageLabels::kNormalTemplate)) floatingDamagePref = *p;
    if (!floatingDamageCritPref)
        if (const Prefab* p = prefabs->GetPrefabs(FloatingDamageLabels::kCritTemplate)) floatingDamageCritPref = *p;
}

void GameManager::Start() {
    FindSceneObjects();
    // The time scale is global, so a level entered from a paused one would otherwise start frozen.
    Time::SetTimeScale(1.f);
    SoundManager::Instance()->SetSoundVolume(1.f);
}

void GameManager::AddScore(int32_t score) {
    if (!isEndlessMode) return;
    currentScore += score;
    // The lambda holds a copy of the total, so each call must bind a new one: 50 added to 100
    // binds a text for 150.
    if (Text* t = scoreUI.Get())
        LocalizedText::Bind(t, [n = currentScore] { return LanguageController::GetRightText(std::to_string(n)); });
}

void GameManager::Restart() {
    Engine* engine = Engine::Current();
    // With no active scene or a negative build index there is nothing to reload by, and the call
    // does nothing.
    if (Scene* scene = engine->scenes().GetActiveScene(); scene && scene->buildIndex() >= 0)
        engine->scenes().LoadScene(scene->buildIndex());
}

void GameManager::ShowFloatingDamage(int32_t damage, Transform* target, bool isCrit) {
    // The templates are fetched once; a level that starts before its manager's first frame
    // (numbers from the very first step) still finds them.
    PrefabsManager* prefabs = PrefabsManager::Instance();
    if (!floatingDamagePref)
        if (const Prefab* p = prefabs->GetPrefabs(FloatingDamageLabels::kNormalTemplate)) floatingDamagePref = *p;
    if (!floatingDamageCritPref)
        if (const Prefab* p = prefabs->GetPrefabs(FloatingDamageLabels::kCritTemplate)) floatingDamageCritPref = *p;
    // The normal template is required even for a crit. The canvas here is only tested for; the
    // label's parent is looked up separately below.
    if (!floatingDamagePref || !GameObject::Find(FloatingDamageLabels::kCanvasName)) return;
    const std::optional<Prefab>& chosen = isCrit ? floatingDamageCritPref : floatingDamagePref;
    if (!chosen) return;
    GameObject* label = ObjectPool::Instance()->GetObject(*chosen);
    if (!label) return;
    if (!floatTextCanvas) floatTextCanvas = GameObject::Find(FloatingDamageLabels::kFloatCanvasName);
    GameObject* canvas = floatTextCanvas.Get();
    // Without the number canvas the label gets no parent, but it is still shown its damage value.
    label->transform()->SetParent(canvas ? canvas->transform() : nullptr, false);
    // The two templates carry different controller types, so this branch has to match the template
    // chosen above.
    if (isCrit) {
        if (auto* c = label->GetComponent<FloatingDamageCritController>()) c->SetDamage(damage, target);
    } else if (auto* c = label->GetComponent<FloatingDamageController>()) {
        c->SetDamage(damage, target);
    }
}
