#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderable.hpp"
#include "engine/skeleton/AnimationState.hpp"
#include "engine/skeleton/Skeleton.hpp"

// A skeleton in the world: loads a rig, plays it through its animation state every frame
// (game time, times its own time scale) and draws it at the object's transform.
class SkeletonAnimation final : public Renderable {
public:
    // Loads the rig (see assets/rigs/README.md). False, with one logged error naming the file
    // and the fault, when it is missing or malformed; the component then draws nothing.
    bool Initialize(const std::string& rigPath);
    bool Initialize(SkeletonDataHandle data);
    bool valid() const { return skeleton_ != nullptr; }

    // Null before a successful Initialize.
    AnimationState* state() const { return state_.get(); }
    Skeleton* skeleton() const { return skeleton_.get(); }
    const SkeletonDataHandle& data() const { return data_; }

    float timeScale = 1;
    bool useUnscaledTime = false;
    // Name of the animation on track 0 ("" when none); setting it plays it looping, if new.
    const std::string& AnimationName() const;
    void SetAnimationName(const std::string& name, bool loop = true);

    // Bones' world pose, for followers. `bone` in world space of the scene.
    Vec2 BoneWorldPosition(const Bone& bone) const;
    float BoneWorldRotation(const Bone& bone) const;

    // Advances and poses now (Update does this every frame).
    void Advance(float deltaTime);

    void Update() override;
    void Draw(const WorldView& view) override;
    bool Bounds(Vec2& min, Vec2& max) const override;
    void Prepare(const WorldView& view) override;
    // Recycled: back to the pose and the animations its template gave it.
    void OnReserved() override;
    void OnReuse() override;

private:
    struct StartingTrack {
        int track;
        std::string animation;
        bool loop;
    };
    std::vector<StartingTrack> starting_;  // what the template set playing
    float startingTimeScale_ = 1;
    SkeletonDataHandle data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    Vec2 boundsMin_{}, boundsMax_{};
    bool hasBounds_ = false;
};
