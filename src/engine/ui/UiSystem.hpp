#pragma once
#include <string>
#include <vector>
#include "engine/core/EngineSystem.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/FocusNavigator.hpp"
#include "engine/ui/Graphic.hpp"

class Canvas;
class Selectable;
class Transform;
struct CanvasLayoutState;

// Runs the UI each frame: pointer events at the start of the frame, then (after LateUpdate) the
// controls' looks and the layout of every canvas, which drawing and the next frame's hit tests
// use. Installs the click handler of input scripts ("click PlayButton").
class UiSystem final : public EngineSystem {
public:
    explicit UiSystem(Vec2 screenWithoutRenderer = {1280, 720});
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Instance() { return instance_; }
    EventSystem& eventSystem() { return events_; }
    FocusNavigator& focus() { return focus_; }

    void OnFrameBegin() override;
    void OnLateUpdate() override;
    void OnSceneUnloading(Scene& scene) override;
    // Every control's list of graphics is made with the scene, hidden ones too, so that a panel
    // first shown mid-level lays out without allocating (and each has room for a few children);
    // the first layout after it readies the hidden UI's pictures.
    void OnSceneLoaded(Scene& scene) override;

    // Window size in pixels (the renderer's output, else the fallback).
    Vec2 screenSize() const;
    void SetFallbackScreenSize(Vec2 s) { fallback_ = s; }
    // Lays every canvas out now (tests, or before hit-testing a freshly built screen).
    void LayoutAll();
    // Clicks the active button (or toggle) on the object of that name.
    static bool ClickByName(const std::string& objectName);
    // Whether ClickByName would reach a control now, and the sorted names of all it would reach.
    static bool CanClickByName(const std::string& objectName);
    static std::vector<std::string> ClickableNames();

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

private:
    std::vector<Ref<Selectable>> controlsScratch_;
    std::vector<Ref<Canvas>> canvasScratch_;
    void LayoutCanvas(Canvas& canvas);
    void LayoutChildren(Transform* parent, CanvasLayoutState& state);
    void PrepareHidden(Transform* parent, const RectTransform::Rect& parentRect, const Graphic::Placement& at, bool hidden);
    bool prepareHidden_ = false;  // the first layout after a load lists the hidden UI
    // The hidden UI's graphics and where they will show, readied a few a frame after a load (so
    // that the load itself takes no longer), long before a player can open a popup.
    struct HiddenGraphic {
        Ref<Graphic> graphic;
        Graphic::Placement where;
    };
    std::vector<HiddenGraphic> hidden_;
    size_t hiddenNext_ = 0;
    static constexpr size_t kHiddenPerFrame = 8;

    static inline UiSystem* instance_ = nullptr;
    EventSystem events_;
    FocusNavigator focus_{events_};
    Vec2 fallback_;
    uint64_t serial_ = 0;
};
