/*
 * Plays a skeletal animation inside a canvas rectangle. Both the skeleton and its animation state
 * are built from one shared rig data handle, at Initialize and again on each enable. Update
 * advances the state and poses the skeleton, and DrawDirect draws that pose centred in the
 * rectangle. Until a rig has been loaded, these steps do nothing.
 */
#include "engine/ui/SkeletonGraphic.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"

bool SkeletonGraphic::Initialize(const std::string& rigPath) {
    std::string error;
    SkeletonDataHandle data = SkeletonData::Load(rigPath, error);
    if (!data) {
        Log::Error("%s", error.c_str());
        return false;
    }
    return Initialize(std::move(data));
}

bool SkeletonGraphic::Initialize(SkeletonDataHandle data) {
    if (!data) return false;
    data_ = std::move(data);
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    // startingAnimation and startingLoop are read here, so they must be set before Initialize to
    // take effect without a re-enable.
    if (!startingAnimation.empty()) PlayStarting();
    // Gives the skeleton a computed pose even if it is drawn before the first Update.
    skeleton_->UpdateWorldTransform();
    return true;
}

void SkeletonGraphic::PlayStarting() {
    if (!state_ || !data_ || !data_->FindAnimation(startingAnimation)) return;
    state_->SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonGraphic::SetAnimation(const std::string& name) {
    // A name the rig lacks leaves the current animation playing.
    if (!state_ || !data_ || !data_->FindAnimation(name)) return;
    state_->SetAnimation(0, name, true);
}

void SkeletonGraphic::OnEnable() {
    // Re-enabled: the pose starts over, as a freshly built skeleton would.
    if (!data_) return;
    // The old objects are destroyed here, so a pointer taken earlier from state() must be fetched
    // again.
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    if (!startingAnimation.empty()) PlayStarting();
    skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::Update() {
    if (!state_) return;
    // The order matters: time moves first, then the animation poses the bones, then the world
    // transforms follow from that pose.
    state_->Update(Time::unscaledDeltaTime());
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

namespace {
// Skeleton space -> the rectangle's local units: centred, `unit` local units per skeleton unit.
Transform::Affine CentredIn(const RectTransform::Rect& r, float unit) {
    // For a rectangle with x -100, width 200 and unit 100, tx is 0 and a rig point at x 1 lands at
    // local x 100.
    Transform::Affine local;
    local.a = unit;
    local.d = unit;
    local.tx = r.x + r.width * 0.5f;
    local.ty = r.y + r.height * 0.5f;
    return local;
}
}  // namespace

void SkeletonGraphic::PrepareHidden(const Placement& where) {
    // The UI shows no hit flashes.
    if (skeleton_) skeleton_->Prepare(where.toScreen * CentredIn(where.rect, unitSize), where.rasterFactor, false);
}

bool SkeletonGraphic::DrawDirect(Renderer& renderer, float alpha) {
    // True even with nothing to draw: Populate only clears the mesh, so there is no triangle
    // version to fall back on.
    if (!skeleton_) return true;
    const RectTransform* rt = rectTransform();
    if (!rt) return true;
    const Transform::Affine local = CentredIn(rt->rect(), unitSize);
    Color c = color_;
    c.r *= tint.r, c.g *= tint.g, c.b *= tint.b;
    c.a *= tint.a * alpha;
    skeleton_->Draw(renderer, rt->localToScreen() * local, c, rasterFactor());
    return true;
}
