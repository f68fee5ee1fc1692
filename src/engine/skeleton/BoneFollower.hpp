#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;

// Keeps its object on a bone of a skeleton (weapon colliders, hands, shadows, carried props).
// Runs in LateUpdate, after the skeleton was posed in Update.
class BoneFollower final : public Component {
public:
    Ref<SkeletonAnimation> skeletonAnimation;
    std::string boneName;
    bool followBoneRotation = true;
    bool followSkeletonFlip = true;  // mirrors the object's x scale with the skeleton's flip
    bool followZPosition = false;    // false: the object keeps its own z

    // Null until the bone is found.
    bool valid() const { return boneIndex_ >= 0; }
    void Bind(SkeletonAnimation* animation, const std::string& bone);

    void LateUpdate() override;
    // Moves the object now.
    void Follow();

private:
    int boneIndex_ = -1;
    std::string boundName_;
};
