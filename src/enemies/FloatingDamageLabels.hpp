#pragma once
#include <cstdint>
#include <string>

class GameObject;
class Transform;

// Floating damage numbers: pooled labels under the "FloatTextCanvas" object, the crit kind for
// critical hits. Show is the level's one entry point (GameManager's, when it offers one).
struct FloatingDamageLabels {
    static constexpr const char* kNormalTemplate = "FloatingDamage";
    static constexpr const char* kCritTemplate = "FloatingDamageCrit";
    static constexpr const char* kCanvasName = "Canvas";
    static constexpr const char* kFloatCanvasName = "FloatTextCanvas";
    static constexpr const char* kTag = "FloatDamage";

    // A number `damage` over `target`; nothing without the template or a "Canvas" object.
    static void Show(int32_t damage, Transform* target, bool isCrit);

    // The label's text element (kept behind these so the labels do not depend on its kind).
    static void SetText(GameObject* label, const std::string& text);
    // The number in the player's language, shaped again if the language switches while it floats.
    static void SetNumber(GameObject* label, int32_t number);
    static std::string GetText(const GameObject* label);
    static void SetAlpha(GameObject* label, float alpha);
    static float GetAlpha(const GameObject* label);
    static void SetFont(GameObject* label, const std::string& font);
    // Puts the label at a screen point (pixels, origin bottom-left) of its canvas.
    static void PlaceAtScreenPoint(GameObject* label, float x, float y);
};
