/*
 * Runs the show as a small state machine on top of the skeleton's animation queue. SetPhase()
 * starts the animation and dust of a phase, while Update() moves the hero and decides when the
 * phase is over. Blows come from the animation itself: its "hit" event calls OnHit(), which fires
 * the effects and pushes the dummy's spring.
 */
#include "scenes/ShowcaseDirector.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RippleEffect.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"

namespace {
// Dummy sway: a damped spring, degrees.
constexpr float kWobbleKick = 160.f;    // degrees per second given by a blow
// Stiffness 90 and damping 6 give an underdamped sway of about 0.7 s per swing, since sqrt(90 - 3
// * 3) = 9 radians per second.
constexpr float kWobbleStiffness = 90.f;
constexpr float kWobbleDamping = 6.f;
constexpr float kCloudDrift = 0.25f;    // units per second
}  // namespace

void ShowcaseDirector::Start() {
    SkeletonAnimation* anim = heroSkeleton.Get();
    if (!anim || !anim->state()) return;
    // The callback is stored in the animation state, so it holds a Ref and checks it instead of
    // keeping a raw `this`.
    Ref<ShowcaseDirector> self = this;
    anim->state()->onEvent = [self](TrackEntry&, const std::string& name) {
        if (name == "hit")
            if (ShowcaseDirector* d = self.Get()) d->OnHit();
    };
    SetPhase(Phase::WalkIn);
}

void ShowcaseDirector::SetPhase(Phase p) {
    phase_ = p;
    phaseTime_ = 0;
    SkeletonAnimation* anim = heroSkeleton.Get();
    if (!anim || !anim->state()) return;
    AnimationState& state = *anim->state();
    switch (p) {
    case Phase::WalkIn:
    case Phase::WalkOut:
        state.SetAnimation(0, "Walk", true);
        if (ParticleSystem* d = dust.Get()) d->Play();
        break;
    case Phase::Strike:
        // Counting restarts each round, so the first blow is the lighter one every time.
        strikes_ = 0;
        state.SetAnimation(0, "Attack", false);
        state.AddAnimation(0, "Attack", false, 0);
        // Idle is queued behind both attacks; Update() takes its arrival as the sign that the
        // strikes are over.
        state.AddAnimation(0, "Idle", true, 0);
        if (ParticleSystem* d = dust.Get()) d->Stop();
        break;
    case Phase::Turn:
        state.SetAnimation(0, "Idle", true);
        if (ParticleSystem* d = dust.Get()) d->Stop();
        break;
    }
}

void ShowcaseDirector::OnHit() {
    ++strikes_;
    if (ParticleSystem* s = sparks.Get()) s->Emit(strikes_ == 1 ? 26 : 40);
    if (CameraRig* r = rig.Get()) r->Shake(strikes_ == 1 ? "Light" : "Medium");
    if (RippleEffect* e = ripple.Get()) {
        if (Camera* cam = Camera::main()) {
            const Vec3 s = cam->WorldToViewportPoint(sparks->transform()->position());
            // The ripple takes y from the opposite edge, so a viewport y of 0.25 becomes 0.75.
            e->Trigger(Vec2{s.x, 1.f - s.y});
        }
    }
    // The kick adds to the current speed, so a second blow builds on what is left of the first.
    // The first gives 160 * 0.7 = 112.
    wobbleSpeed_ += kWobbleKick * (strikes_ == 1 ? 0.7f : 1.f);
}

void ShowcaseDirector::Update() {
    const float dt = Time::deltaTime();
    phaseTime_ += dt;
    Transform* h = hero.Get();
    SkeletonAnimation* anim = heroSkeleton.Get();
    Transform* d = dummy.Get();
    if (!h || !anim || !anim->skeleton() || !d) return;
    Vec3 p = h->position();
    const float strikeX = d->position().x - strikeDistance;
    switch (phase_) {
    case Phase::WalkIn:
        anim->skeleton()->flipX = false;
        // Clamping to strikeX stops an overshoot on a long frame and lets the test below succeed
        // on exact equality.
        p.x = std::min(strikeX, p.x + walkSpeed * dt);
        if (p.x >= strikeX) SetPhase(Phase::Strike);
        break;
    case Phase::Strike: {
        TrackEntryHandle current = anim->state()->GetCurrent(0);
        if (current && current->animationName() == "Idle" && phaseTime_ > 1.6f) SetPhase(Phase::WalkOut);
        break;
    }
    case Phase::WalkOut:
        anim->skeleton()->flipX = true;
        p.x = std::max(farLeft, p.x - walkSpeed * dt);
        if (p.x <= farLeft) SetPhase(Phase::Turn);
        break;
    case Phase::Turn:
        if (phaseTime_ > 0.6f) SetPhase(Phase::WalkIn);
        break;
    }
    h->SetPosition(p);
    if (ParticleSystem* t = swordTrail.Get()) {
        const TrackEntryHandle current = anim->state()->GetCurrent(0);
        const bool swinging = current && current->animationName() == "Attack" && current->animationTime() > 0.2f &&
                              current->animationTime() < 0.34f;
        t->emissionEnabled = swinging;
    }
    // The dummy sways back from each blow.
    wobbleSpeed_ += (-kWobbleStiffness * wobble_ - kWobbleDamping * wobbleSpeed_) * dt;
    // The angle moves by the new speed, not the old one. With the old one the sway would grow
    // instead of fade once a frame took longer than 6 / 90, about 0.067 s.
    wobble_ += wobbleSpeed_ * dt;
    d->SetLocalRotation(-wobble_ * 0.25f);
    if (Transform* c = clouds.Get()) {
        Vec3 cp = c->localPosition();
        cp.x += kCloudDrift * dt;
        c->SetLocalPosition(cp);
    }
}
