/*
 * Connects a rig to an object in the scene. Initialize builds a Skeleton and an AnimationState
 * over the same rig data; each Update then advances the state, applies it to the skeleton,
 * rebuilds the world matrices and caches the bounds. Draw, Prepare and the bone queries only read
 * that pose and place it with the object's transform.
 */
#include "engine/skeleton/SkeletonAnimation.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Renderer.hpp"

namespace {
// Outlives every call, so AnimationName can return a reference when there is no animation.
const std::string kNoAnimation;
}

bool SkeletonAnimation::Initialize(const std::string& rigPath) {
    std::string error;
    SkeletonDataHandle data = SkeletonData::Load(rigPath, error);
    if (!data) {
        Log::Error("%s", error.c_str());
        return false;
    }
    return Initialize(std::move(data));
}

bool SkeletonAnimation::Initialize(SkeletonDataHandle data) {
    if (!data) return false;
    data_ = std::move(data);
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    // The Skeleton constructor already posed the rig, so bounds exist before the first Update.
    hasBounds_ = skeleton_->Bounds(boundsMin_, boundsMax_);
    return true;
}

// Notes the track, name and loop flag of whatever plays now. OnReuse starts these again, so the
// template's animations must be set before this runs.
void SkeletonAnimation::OnReserved() {
    starting_.clear();
    startingTimeScale_ = timeScale;
    if (!state_) return;
    for (int t = 0; t < state_->trackCount(); ++t)
        if (TrackEntryHandle e = state_->GetCurrent(t); e && !e->isEmptyAnimation())
            starting_.push_back(StartingTrack{t, e->animationName(), e->loop});
}

void SkeletonAnimation::OnReuse() {
    timeScale = startingTimeScale_;
    if (!skeleton_ || !state_) return;
    skeleton_->SetToSetupPose();
    skeleton_->color = Color::White();
    skeleton_->addColor = Color{0, 0, 0, 0};
    skeleton_->flipX = skeleton_->flipY = false;
    state_->ClearTracks();
    state_->timeScale = 1;
    // Callbacks installed during the previous use must not fire in the next one.
    state_->onComplete = nullptr;
    state_->onEvent = nullptr;
    for (const StartingTrack& s : starting_) state_->SetAnimation(s.track, s.animation, s.loop);
    // The starting animations are set but not yet applied, so matrices and bounds show the setup
    // pose until the next Advance.
    skeleton_->UpdateWorldTransform();
    hasBounds_ = skeleton_->Bounds(boundsMin_, boundsMax_);
}

const std::string& SkeletonAnimation::AnimationName() const {
    if (!state_) return kNoAnimation;
    TrackEntryHandle e = state_->GetCurrent(0);
    return e && !e->isEmptyAnimation() ? e->animationName() : kNoAnimation;
}

void SkeletonAnimation::SetAnimationName(const std::string& name, bool loop) {
    // Asking for the name already playing does nothing, so calling this every frame does not
    // restart it. A different loop value is then ignored as well.
    if (!state_ || name == AnimationName()) return;
    if (name.empty()) state_->ClearTrack(0);
    else state_->SetAnimation(0, name, loop);
}

void SkeletonAnimation::Advance(float deltaTime) {
    if (!state_) return;
    state_->Update(deltaTime * timeScale);
    // Apply writes local bone values, the matrices come from those, and the bounds from the
    // matrices, so the order is fixed.
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
    hasBounds_ = skeleton_->Bounds(boundsMin_, boundsMax_);
}

void SkeletonAnimation::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

Vec2 SkeletonAnimation::BoneWorldPosition(const Bone& bone) const {
    return transform()->WorldMatrix().Apply(bone.worldPosition());
}

float SkeletonAnimation::BoneWorldRotation(const Bone& bone) const {
    // The matrices are multiplied because adding angles would go wrong under mirroring or uneven
    // scale.
    const Transform::Affine m = transform()->WorldMatrix() * bone.world;
    return std::atan2(m.c, m.a) * Mathf::Rad2Deg;
}

namespace {
// Puts the view's center in the middle of the target and turns y downwards. With ppu 100, size 800
// by 600 and center (1, 2), tx is 300 and ty is 500, so world (1, 2) lands on pixel (400, 300).
Transform::Affine WorldToPixels(const WorldView& view) {
    Transform::Affine toPixels;
    toPixels.a = view.ppu;
    toPixels.tx = view.size.x * 0.5f - view.center.x * view.ppu;
    toPixels.d = -view.ppu;
    toPixels.ty = view.size.y * 0.5f + view.center.y * view.ppu;
    return toPixels;
}
}  // namespace

void SkeletonAnimation::Draw(const WorldView& view) {
    if (!skeleton_ || !view.renderer) return;
    skeleton_->Draw(*view.renderer, WorldToPixels(view) * transform()->WorldMatrix());
}

void SkeletonAnimation::Prepare(const WorldView& view) {
    if (skeleton_ && view.renderer) skeleton_->Prepare(WorldToPixels(view) * transform()->WorldMatrix());
}

// Boxes the four transformed corners of the cached bounds. On a rotated object the result can be
// larger than the attachments need.
bool SkeletonAnimation::Bounds(Vec2& min, Vec2& max) const {
    if (!hasBounds_) return false;
    const Transform::Affine m = transform()->WorldMatrix();
    const Vec2 c[4] = {m.Apply(boundsMin_), m.Apply(boundsMax_), m.Apply({boundsMin_.x, boundsMax_.y}),
                       m.Apply({boundsMax_.x, boundsMin_.y})};
    min = max = c[0];
    for (const Vec2& p : c) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return true;
}
