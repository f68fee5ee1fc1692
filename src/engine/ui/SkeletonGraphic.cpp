#include "engine/ui/SkeletonGraphic.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {
const std::string kNone;
}

bool SkeletonGraphic::Initialize(const std::string& rigPath) {
    std::string error;
    SkeletonDataHandle data = SkeletonData::Load(rigPath, error);
    if (!data) {
        Log::Error("%s", error.c_str());
        return false;
    }
    data_ = std::move(data);
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    skeleton_->UpdateWorldTransform();
    return true;
}

const std::string& SkeletonGraphic::AnimationName() const {
    if (!state_) return kNone;
    TrackEntryHandle e = state_->GetCurrent(0);
    return e && !e->isEmptyAnimation() ? e->animationName() : kNone;
}

void SkeletonGraphic::SetAnimationName(const std::string& name, bool loop) {
    if (!state_ || name == AnimationName()) return;
    if (name.empty()) state_->ClearTrack(0);
    else state_->SetAnimation(0, name, loop);
}

void SkeletonGraphic::Update() {
    if (!state_) return;
    state_->Update((useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * timeScale);
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::Populate(UiMesh&, float) {}

bool SkeletonGraphic::DrawSelf(Renderer& renderer, float alpha) {
    const RectTransform* rt = rectTransform();
    if (!skeleton_ || !rt) return true;
    Transform::Affine scale;
    scale.a = flipX ? -unitsPerRigUnit : unitsPerRigUnit;
    scale.d = unitsPerRigUnit;
    Color tint = color_ * this->tint;
    tint.a *= alpha;
    skeleton_->Draw(renderer, rt->localToScreen() * scale, tint);
    return true;
}
