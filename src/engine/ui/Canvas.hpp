#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Graphic;
class Renderer;

// A screen-space overlay layer of UI, drawn after the world; higher sortingOrder on top (and
// hit first). A canvas below another canvas is part of it unless it overrides the sorting.
class Canvas final : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    // Window pixels per canvas unit (from the CanvasScaler, else 1).
    float scaleFactor() const { return scaleFactor_; }
    // The canvas's size in canvas units.
    Vec2 size() const { return size_; }
    bool isRootCanvas() const;
    // Graphics in drawing order, as of the last layout.
    const std::vector<Ref<Graphic>>& drawList() const { return drawList_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Awake() override;

private:
    friend class UiSystem;
    friend class EventSystem;
    void Draw(Renderer& r);
    float scaleFactor_ = 1;
    Vec2 size_{1280, 720};
    std::vector<Ref<Graphic>> drawList_;
    int overlayId_ = 0;
    int overlayOrder_ = 0;
    uint64_t enableSerial_ = 0;
};

// How a canvas scales with the window. Expand (the default) keeps the whole reference area on
// screen at any aspect ratio: 4:3 gets extra height, 21:9 extra width.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f;  // 0 width .. 1 height, for MatchWidthOrHeight
    float scaleFactor = 1;            // for ConstantPixelSize

    float ScaleFor(Vec2 screenPixels) const;
};

// Marks a canvas as one that pointers hit. A canvas without one is drawn but ignores input.
class GraphicRaycaster final : public Component {
public:
    bool blockingAllPointers = false;
};

// Fades and locks a whole subtree: alpha multiplies into every graphic below; interactable
// false disables every control below; blocksRaycasts false lets pointers through.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};
