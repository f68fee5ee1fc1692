#include "enemies/FloatingDamageLabels.hpp"

#include "core/GameManager.hpp"
#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/FloatingDamageController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace {

// The level's own entry point when the game manager has one, else the same steps here.
template <class G = GameManager>
void ShowThrough(int32_t damage, Transform* target, bool isCrit) {
    if constexpr (requires { G::ShowFloatingDamage(damage, target, isCrit); }) {
        G::ShowFloatingDamage(damage, target, isCrit);
    } else {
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
}

}  // namespace

void FloatingDamageLabels::Show(int32_t damage, Transform* target, bool isCrit) { ShowThrough(damage, target, isCrit); }

void FloatingDamageLabels::SetText(GameObject* label, const std::string& text) {
    if (Text* t = label ? label->GetComponentInChildren<Text>(true) : nullptr) t->SetText(text);
}

std::string FloatingDamageLabels::GetText(const GameObject* label) {
    Text* t = label ? label->GetComponentInChildren<Text>(true) : nullptr;
    return t ? t->text() : std::string();
}

void FloatingDamageLabels::SetAlpha(GameObject* label, float alpha) {
    if (Text* t = label ? label->GetComponentInChildren<Text>(true) : nullptr) t->SetAlpha(alpha);
}

float FloatingDamageLabels::GetAlpha(const GameObject* label) {
    Text* t = label ? label->GetComponentInChildren<Text>(true) : nullptr;
    return t ? t->color().a : 0.f;
}

void FloatingDamageLabels::SetFont(GameObject* label, const std::string& font) {
    if (Text* t = label ? label->GetComponentInChildren<Text>(true) : nullptr) t->SetFont(font);
}

void FloatingDamageLabels::PlaceAtScreenPoint(GameObject* label, float x, float y) {
    if (!label) return;
    RectTransform* rt = label->GetComponent<RectTransform>();
    if (!rt) {
        label->transform()->SetPosition({x, y, 0});
        return;
    }
    const Canvas* canvas = label->GetComponentInParent<Canvas>();
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.f;
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->SetAnchoredPosition({x / scale, y / scale});
}
