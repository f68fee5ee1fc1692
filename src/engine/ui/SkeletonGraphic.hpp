#pragma once
#include <memory>
#include <string>

#include "engine/skeleton/AnimationState.hpp"
#include "engine/skeleton/Skeleton.hpp"
#include "engine/skeleton/SkeletonData.hpp"
#include "engine/ui/Graphic.hpp"

// A skeleton drawn in a canvas, at its rectangle's pivot (its root there, y up), in the canvas's
// drawing order. It animates in real time by default, so a figure on a popup moves while the
// game is paused.
class SkeletonGraphic final : public Graphic {
public:
    // Loads the rig; false, with one logged error naming the file, when it cannot.
    bool Initialize(const std::string& rigPath);
    bool valid() const { return skeleton_ != nullptr; }
    AnimationState* state() const { return state_.get(); }
    Skeleton* skeleton() const { return skeleton_.get(); }
    const std::string& AnimationName() const;
    void SetAnimationName(const std::string& name, bool loop = true);

    float unitsPerRigUnit = 100;  // canvas units per unit of the rig
    bool flipX = false;
    float timeScale = 1;
    bool useUnscaledTime = true;

    void Update() override;
    void Populate(UiMesh& mesh, float alpha) override;
    bool DrawSelf(Renderer& renderer, float alpha) override;

private:
    SkeletonDataHandle data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};
