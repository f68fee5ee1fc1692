/*
 * Gives callers access to a floating number's text and screen position while they hold only the
 * label object. The text accessors look the Text up among the children on every call, inactive
 * ones included. With a null label or no Text the setters do nothing and the getters return an
 * empty string or 0.
 */
#include "enemies/FloatingDamageLabels.hpp"

#include "core/GameManager.hpp"
#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/FloatingDamageController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LocalizedText.hpp"

void FloatingDamageLabels::Show(int32_t damage, Transform* target, bool isCrit) {
    GameManager::ShowFloatingDamage(damage, target, isCrit);
}

void FloatingDamageLabels::SetText(GameObject* label, const std::string& text) {
    if (Text* t = label ? label->GetComponentInChildren<Text>(true) : nullptr) t->SetText(text);
}

void FloatingDamageLabels::SetNumber(GameObject* label, int32_t number) {
    // The lambda keeps the number by value, so the text can be built again long after this call
    // has returned.
    if (Text* t = label ? label->GetComponentInChildren<Text>(true) : nullptr)
        LocalizedText::Bind(t, [number] { return LanguageController::GetRightText(std::to_string(number)); });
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
    // Without a RectTransform the pixel coordinates are used directly as a world position.
    if (!rt) {
        label->transform()->SetPosition({x, y, 0});
        return;
    }
    const Canvas* canvas = label->GetComponentInParent<Canvas>();
    // Anchored positions are in canvas units: at a scale factor of 2, pixel 800 becomes 400. A
    // missing canvas or a factor of 0 or less counts as 1, which also rules out a division by
    // zero.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.f;
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->SetAnchoredPosition({x / scale, y / scale});
}
