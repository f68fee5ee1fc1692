/*
 * Copies a bone's world position, and if asked its rotation and mirroring, onto this object's
 * transform. Bind and LateUpdate both end in Follow, which caches the bone's index and searches by
 * name again when the name changes or no bone has been found.
 */
#include "engine/skeleton/BoneFollower.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"

void BoneFollower::Bind(SkeletonAnimation* animation, const std::string& bone) {
    skeletonAnimation = animation;
    boneName = bone;
    // The same name can sit at another index in a different rig, so the old index is dropped.
    boneIndex_ = -1;
    Follow();
}

void BoneFollower::LateUpdate() { Follow(); }

void BoneFollower::Follow() {
    SkeletonAnimation* anim = skeletonAnimation.Get();
    if (!anim || !anim->skeleton()) return;
    Skeleton& skeleton = *anim->skeleton();
    if (boneIndex_ < 0 || boundName_ != boneName) {
        boneIndex_ = skeleton.data()->FindBone(boneName);
        boundName_ = boneName;
        if (boneIndex_ < 0) {
            Log::Warning("%s: bone follower '%s' found no bone '%s'", skeleton.data()->path().c_str(), name().c_str(),
                         boneName.c_str());
            return;
        }
    }
    const Bone& bone = skeleton.bones()[size_t(boneIndex_)];
    Transform* t = transform();
    const Vec2 p = anim->BoneWorldPosition(bone);
    const float z = followZPosition ? anim->transform()->position().z : t->position().z;
    t->SetPosition(Vec3{p.x, p.y, z});
    if (followBoneRotation) {
        // With flipX a bone at 30 degrees reads 150; adding 180 gives 330, which under a negative
        // x scale points along the bone again.
        float r = anim->BoneWorldRotation(bone);
        // A mirrored skeleton's bone points the other way; the follower mirrors instead of turning.
        if (followSkeletonFlip && skeleton.flipX) r += 180.f;
        t->SetRotation(r);
    }
    if (followSkeletonFlip) {
        Vec3 s = t->localScale();
        // Taking fabs first keeps repeated calls from toggling the sign.
        s.x = std::fabs(s.x) * (skeleton.flipX ? -1.f : 1.f);
        t->SetLocalScale(s);
    }
}
