#pragma once
#include <memory>
#include <string>

#include "engine/skeleton/AnimationState.hpp"
#include "engine/skeleton/Skeleton.hpp"
#include "engine/ui/Graphic.hpp"

// A skeleton drawn in a canvas: the rig's origin at the middle of the rectangle, one rig
// unit = `unitSize` canvas units. It animates on real time, so it plays in a paused game.
class SkeletonGraphic final : public Graphic {
public:
    bool Initialize(const std::string& rigPath);
    bool Initialize(SkeletonDataHandle data);
    bool valid() const { return skeleton_ != nullptr; }
    const SkeletonDataHandle& skeletonData() const { return data_; }
    AnimationState* state() const { return state_.get(); }
    // Plays `name` looping on track 0 (when the rig has it).
    void SetAnimation(const std::string& name);

    float unitSize = 100;
    std::string startingAnimation;
    bool startingLoop = true;  // false: the starting animation plays once and holds its last pose

    void OnEnable() override;
    void Update() override;
    void Populate(UiMesh& mesh, float alpha) override { mesh.Clear(); (void)alpha; }
    bool DrawDirect(Renderer& renderer, float alpha) override;
    void PrepareHidden(const Placement& where) override;

private:
    void PlayStarting();
    SkeletonDataHandle data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};
