#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/ScreenEffect.hpp"

class Renderable;
class ScreenEffect;
class Camera;
class CameraRig;
class ParallaxLayer;
class Transform;
struct WorldView;

// The world renderer in the frame loop: keeps the enabled drawables, sorts and draws them
// through the main camera, runs the screen effects, and frees art that no scene uses after
// each scene load. Works without a Renderer too (then nothing is drawn but cameras still map).
class RenderSystem final : public EngineSystem {
public:
    RenderSystem(Renderer* renderer, std::string assetRoot);
    ~RenderSystem() override;

    static RenderSystem* Instance() { return instance_; }
    Renderer* renderer() const { return renderer_; }

    // Loads an SVG through the renderer's cache. On failure logs one error naming the file and
    // the fault, and returns null. Without a renderer, validates the file all the same.
    ImageHandle LoadImage(const std::string& path);
    std::string ResolvePath(const std::string& path) const;

    void Register(Renderable* r);
    void Unregister(Renderable* r);
    void AddEffect(ScreenEffect* e);
    void RemoveEffect(ScreenEffect* e);
    // Camera rigs, then parallax layers, move after every LateUpdate, in enable order.
    void AddLateStep(CameraRig* rig);
    void RemoveLateStep(CameraRig* rig);
    void AddLateStep(ParallaxLayer* layer);
    void RemoveLateStep(ParallaxLayer* layer);
    size_t drawableCount() const { return drawables_.size(); }
    int drawnLastFrame() const { return drawn_; }

    // The world pass: every drawable, back to front, as the main camera sees it.
    void DrawWorld(Renderer& r);

    void OnFrameBegin() override;
    void OnLateUpdate() override;
    void OnSceneLoaded(Scene& scene) override;

private:
    void DrawEffects(Renderer& r);
    void ListHidden();
    void PrepareHidden(const WorldView& view);
    void PresentPoses(Camera* cam);
    void RestorePoses();
    void UpdateScreenSize();

    static inline RenderSystem* instance_ = nullptr;
    Renderer* renderer_;
    std::string assetRoot_;
    std::vector<Renderable*> drawables_;  // entries unregister themselves before they die
    std::vector<Renderable*> sorted_;
    std::vector<Renderable*> hidden_;  // scratch of the load's preparing pass
    // What was hidden at the load, readied a few a frame after it (the load takes no longer).
    std::vector<Ref<Renderable>> toPrepare_;
    size_t prepareNext_ = 0;
    static constexpr size_t kPreparedPerFrame = 8;
    std::vector<ScreenEffect*> effects_;  // likewise
    std::vector<ScreenEffect*> liveEffects_;
    std::vector<Ref<CameraRig>> rigs_;
    std::vector<Ref<ParallaxLayer>> layers_;
    Ref<Transform> cameraPresented_;
    Vec3 cameraSaved_{};
    std::vector<std::pair<Ref<Transform>, Vec3>> layerSaved_;
    bool worldInTarget_ = false;
    bool worldInPlace_ = false;
    bool prepareAll_ = false;  // the first frame after a load readies what is out of view
    ScreenEffectPass::Scratch effectScratch_;
    TextureHandle frameTarget_;
    TextureHandle effectTarget_;
    uint64_t nextSequence_ = 1;
    int drawn_ = 0;
};
