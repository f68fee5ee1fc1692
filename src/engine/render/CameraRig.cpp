/*
 * Moves a camera's object so that it follows a weighted average of targets, held within optional
 * bounds, with a shake laid on top. Step() drives it: it ramps the target weights, drops finished
 * or dead targets, springs the follow states towards the averaged point, advances the shake and
 * writes the position. Two follow states run side by side, sim_ from the targets' own positions
 * and shown_ from their drawn ones, and Step() moves the transform by sim_. The shake offset is
 * kept apart from both, so it does not feed back into the spring.
 */
#include "engine/render/CameraRig.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TransformInterpolator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"

namespace {
std::vector<ShakePreset>& Presets() {
    static std::vector<ShakePreset> presets{
        {"Light", {0.12f, 0.12f}, 0.25f, 25, 90.f, true},
        {"Medium", {0.3f, 0.3f}, 0.4f, 22, 90.f, true},
        {"Heavy", {0.6f, 0.5f}, 0.7f, 18, 90.f, true},
    };
    return presets;
}

std::vector<Ref<CameraRig>>& Rigs() {
    static std::vector<Ref<CameraRig>> rigs;
    return rigs;
}

// Critically damped spring towards `target` taking about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // With no time passed the value holds still, and with almost no smoothing time it jumps to the
    // target. Both drop the velocity, and the second keeps omega from dividing by zero.
    if (smoothTime <= 1e-4f || dt <= 0) {
        velocity = 0;
        return dt <= 0 ? current : target;
    }
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) cheaply: a smoothTime of 0.5 and a dt of 0.02 give x = 0.08 and a decay
    // of about 0.923.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Going from 8 to 10, a result of 10.1 makes both sides true, so the value lands on 10 and
    // stops.
    if ((target - current > 0.f) == (out > target)) {  // never overshoot
        out = target;
        velocity = 0;
    }
    return out;
}
}  // namespace

CameraRig* CameraRig::Instance() {
    for (const Ref<CameraRig>& r : Rigs())
        if (CameraRig* rig = r.Get(); rig && rig->isActiveAndEnabled()) return rig;
    return nullptr;
}

void CameraRig::Awake() {
    targets_.reserve(8);  // the hero, a boss and a few more join mid-level without allocating
    // Its own draws, seeded from the game's source: shakes never disturb gameplay randomness
    // beyond this one draw, and the same seed gives the same shakes.
    rng_ = Random::NextUInt() | 1u;
}

void CameraRig::OnEnable() {
    Rigs().push_back(this);
    if (RenderSystem* rs = RenderSystem::Instance()) rs->AddLateStep(this);
}

void CameraRig::OnDisable() {
    auto& rigs = Rigs();
    for (size_t i = 0; i < rigs.size(); ++i)
        if (rigs[i] == this) {
            rigs.erase(rigs.begin() + std::ptrdiff_t(i));
            break;
        }
    if (RenderSystem* rs = RenderSystem::Instance()) rs->RemoveLateStep(this);
}

// Adding a target that is already followed reuses its entry and ramps from the weight it has now.
// One fading out at 0.4 therefore climbs back from 0.4 with no jump. The returned pointer refers
// into targets_, so it holds only until that list grows past its capacity or loses an entry.
CameraTarget* CameraRig::AddCameraTarget(Transform* target, float influenceH, float influenceV, float duration,
                                         Vec2 offset) {
    if (!target) return nullptr;
    CameraTarget* t = GetCameraTarget(target);
    if (!t) {
        targets_.push_back(CameraTarget{});
        t = &targets_.back();
        t->target = target;
        t->weight = duration > 0 ? 0.f : 1.f;
    }
    t->targetInfluenceH = influenceH;
    t->targetInfluenceV = influenceV;
    t->targetOffset = offset;
    t->removing = false;
    t->rampFrom = t->weight;
    t->rampTo = 1;
    t->rampTime = 0;
    t->rampDuration = duration;
    if (duration <= 0) t->weight = 1;
    return t;
}

void CameraRig::RemoveCameraTarget(Transform* target, float duration) {
    for (size_t i = 0; i < targets_.size(); ++i) {
        CameraTarget& t = targets_[i];
        if (t.target != target) continue;
        if (duration <= 0) {
            targets_.erase(targets_.begin() + std::ptrdiff_t(i));
            return;
        }
        // The entry stays in the list and keeps pulling, less and less, until Step() finds the
        // ramp finished and erases it.
        t.removing = true;
        t.rampFrom = t.weight;
        t.rampTo = 0;
        t.rampTime = 0;
        t.rampDuration = duration;
        return;
    }
}

void CameraRig::RemoveAllCameraTargets(float duration) {
    if (duration <= 0) {
        targets_.clear();
        return;
    }
    // All weights shrink by the same factor, so their average does not shift during the fade. The
    // view goes on following until the entries are erased, then stays where it is.
    for (CameraTarget& t : targets_) {
        t.removing = true;
        t.rampFrom = t.weight;
        t.rampTo = 0;
        t.rampTime = 0;
        t.rampDuration = duration;
    }
}

CameraTarget* CameraRig::GetCameraTarget(Transform* target) {
    for (CameraTarget& t : targets_)
        if (t.target == target) return &t;
    return nullptr;
}

// Averages each axis separately by influence times weight: targets at x 0 and x 10 with pulls 1
// and 0.5 give 5 / 1.5, about 3.33. It also updates the ground height in `s`, so each follow state
// has to be passed with its own kind of position.
Vec2 CameraRig::TargetPoint(FollowState& s, bool drawn, bool& any) const {
    float sx = 0, wx = 0, sy = 0, wy = 0;
    for (const CameraTarget& t : targets_) {
        const Transform* tr = t.target.Get();
        if (!tr) continue;
        Vec2 p = (drawn ? TransformInterpolator::DrawnPosition(tr) : tr->position()).xy();
        if (t.platformer.enabled) {
            const PlatformerFollow& pf = t.platformer;
            p.x += s.lookAhead;
            // The height the view holds: the ground, unless he leaves the dead zone around it.
            const bool grounded = pf.grounded && pf.grounded();
            s.below = false;
            // Without a known ground yet, the present height serves as ground, even in mid-air.
            if (grounded || !s.hasGround) {
                s.groundY = p.y;
                s.hasGround = true;
            } else if (p.y > s.groundY + pf.deadZoneAbove) {
                // The held height trails by the dead zone: with ground 0 and a zone of 2, rising
                // to 3 moves it to 1.
                s.groundY = p.y - pf.deadZoneAbove;
            } else if (p.y < s.groundY - pf.deadZoneBelow) {
                s.groundY = p.y + pf.deadZoneBelow;
                s.below = true;
            }
            p.y = s.groundY;
        }
        // Added after the ground height is settled, so the offset shifts the view without counting
        // towards the dead zone.
        p += t.targetOffset;
        const float ih = t.targetInfluenceH * t.weight, iv = t.targetInfluenceV * t.weight;
        sx += p.x * ih;
        wx += ih;
        sy += p.y * iv;
        wy += iv;
    }
    any = wx > 0 || wy > 0;
    // An axis no target pulls on stays where it is.
    return {wx > 0 ? sx / wx : s.position.x, wy > 0 ? sy / wy : s.position.y};
}

// The first bounds limit the centre of the view, the second what the view may show. The view
// bounds are applied last, so they win where the two disagree.
Vec2 CameraRig::ClampToViews(Vec2 p) const {
    if (useBounds) {
        p.x = Mathf::Clamp(p.x, boundsMin.x, std::max(boundsMin.x, boundsMax.x));
        p.y = Mathf::Clamp(p.y, boundsMin.y, std::max(boundsMin.y, boundsMax.y));
    }
    if (useViewBounds) {
        const Camera* cam = GetComponent<Camera>();
        const Vec2 half = cam ? cam->viewSize() * 0.5f : Vec2{};
        auto axis = [](float v, float lo, float hi, float h) {
            // For a range of 0 to 40 and a half view of 11 the centre stays within 11 to 29; for 0
            // to 20 it sits at 10.
            if (hi - lo <= 2 * h) return (lo + hi) * 0.5f;  // narrower than the view: centred
            return Mathf::Clamp(v, lo + h, hi - h);
        };
        p.x = axis(p.x, viewBoundsMin.x, viewBoundsMax.x, half.x);
        p.y = axis(p.y, viewBoundsMin.y, viewBoundsMax.y, half.y);
    }
    return p;
}

// Jumps both follow states to their goal without the spring, with look-ahead at full reach and the
// ground taken afresh. The transform itself moves at the next Step().
void CameraRig::CenterOnTargets() {
    for (FollowState* s : {&sim_, &shown_}) {
        s->hasGround = false;
        s->lookAhead = s->lookAheadVelocity = 0;
        for (const CameraTarget& t : targets_)
            if (t.platformer.enabled && t.platformer.facing) s->lookAhead = t.platformer.facing() * t.platformer.lookAhead;
        bool any = false;
        const Vec2 p = TargetPoint(*s, s == &shown_, any);
        // With nothing pulling, the position is left as it was.
        if (!any) return;
        s->position = ClampToViews(p + overallOffset);
        s->velocity = {};
        s->placed = true;
    }
}

void CameraRig::Follow(FollowState& s, bool drawn, float dt) {
    // Look-ahead swings towards where the followed character faces.
    for (const CameraTarget& t : targets_) {
        if (!t.target || !t.platformer.enabled) continue;
        const float want = (t.platformer.facing ? t.platformer.facing() : 1.f) * t.platformer.lookAhead;
        s.lookAhead = SmoothDamp(s.lookAhead, want, s.lookAheadVelocity, t.platformer.lookAheadSeconds, dt);
        // A follow state has a single look-ahead value, so the first live platformer target drives
        // it.
        break;
    }
    bool any = false;
    const Vec2 goal = TargetPoint(s, drawn, any) + overallOffset;
    if (any) {
        float vertical = verticalFollowSmoothness;
        // Below the dead zone the shorter of the two times is used, so a fall is never followed
        // more slowly than usual.
        if (s.below)
            for (const CameraTarget& t : targets_)
                if (t.platformer.enabled) vertical = std::min(vertical, t.platformer.fallSeconds);
        if (followHorizontal) s.position.x = SmoothDamp(s.position.x, goal.x, s.velocity.x, horizontalFollowSmoothness, dt);
        if (followVertical) s.position.y = SmoothDamp(s.position.y, goal.y, s.velocity.y, vertical, dt);
    }
    // Clamping the sprung position rather than the goal keeps the view in bounds even when no
    // target pulls.
    s.position = ClampToViews(s.position);
}

void CameraRig::Step() {
    Transform* tr = transform();
    const float dt = Time::deltaTime();
    if (!sim_.placed) {
        // The shake is taken out so that an offset already in the transform does not become part
        // of the followed position.
        sim_.position = tr->position().xy() - shakeOffset_;
        sim_.placed = true;
    }
    if (!shown_.placed) shown_ = sim_;
    // Influence transitions, and targets whose object is gone.
    for (size_t i = 0; i < targets_.size();) {
        CameraTarget& t = targets_[i];
        if (t.rampDuration > 0 && t.rampTime < t.rampDuration) {
            // Capping the time makes the last ratio exactly 1, so the weight ends on rampTo.
            t.rampTime = std::min(t.rampTime + dt, t.rampDuration);
            t.weight = Mathf::Lerp(t.rampFrom, t.rampTo, t.rampTime / t.rampDuration);
        }
        const bool done = t.removing && (t.rampDuration <= 0 || t.rampTime >= t.rampDuration);
        // After an erase the next entry slides into this index, so `i` must not advance.
        if (done || !t.target) targets_.erase(targets_.begin() + std::ptrdiff_t(i));
        else ++i;
    }
    Follow(sim_, false, dt);
    if (TransformInterpolator::enabled()) Follow(shown_, true, dt);
    else shown_ = sim_;
    // On unscaled time a shake can keep playing while game time is slowed or stopped.
    StepShake(shake_.ignoreTimeScale ? Time::unscaledDeltaTime() : dt);
    const Vec3 old = tr->position();
    tr->SetPosition(Vec3{sim_.position.x + shakeOffset_.x, sim_.position.y + shakeOffset_.y, old.z});
}

// ---- shakes ----

void CameraRig::AddShakePreset(const ShakePreset& preset) {
    for (ShakePreset& p : Presets())
        if (p.name == preset.name) {
            p = preset;
            return;
        }
    Presets().push_back(preset);
}

const ShakePreset* CameraRig::FindShakePreset(const std::string& name) {
    for (const ShakePreset& p : Presets())
        if (p.name == name) return &p;
    return nullptr;
}

bool CameraRig::Shake(const std::string& presetName) {
    const ShakePreset* p = FindShakePreset(presetName);
    if (!p) {
        Log::Warning("camera shake: no preset named '%s'", presetName.c_str());
        return false;
    }
    Shake(*p);
    return true;
}

void CameraRig::Shake(const ShakePreset& preset) {
    // The preset is copied, so replacing it in the list later does not alter a running shake.
    shake_ = preset;
    shakeTime_ = 0;
    shakeSegment_ = 0;
    // Starting from the present offset lets a new shake take over from a running one without a
    // jump.
    shakeFrom_ = shakeOffset_;
    shakeAngle_ = NextRandom() * 360.f;
    shakeTo_ = Vec2{std::cos(shakeAngle_ * Mathf::Deg2Rad) * preset.strength.x,
                    std::sin(shakeAngle_ * Mathf::Deg2Rad) * preset.strength.y};
}

void CameraRig::StopShaking() {
    // Putting the time at the end makes StepShake() treat the shake as over.
    shakeTime_ = shake_.duration;
    shakeOffset_ = {};
}

// The shifts would turn a zero state into zero forever, which is why Awake() sets the lowest bit.
// Dropping the low eight bits leaves 24, which a float holds exactly, so the result is at least 0
// and below 1.
float CameraRig::NextRandom() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ >> 8) / float(1u << 24);
}

void CameraRig::StepShake(float dt) {
    if (shakeTime_ >= shake_.duration) {
        shakeOffset_ = {};
        return;
    }
    shakeTime_ += dt;
    if (shakeTime_ >= shake_.duration) {
        shakeOffset_ = {};
        return;
    }
    // Vibrato counts direction changes per second: 25 gives segments of 0.04 s. The minimum of 1
    // prevents a division by zero.
    const float segment = 1.f / float(std::max(shake_.vibrato, 1));
    shakeSegment_ += dt;
    // A long frame may cross several segments: 0.1 s over 0.04 s segments turns twice and carries
    // 0.02 s on.
    while (shakeSegment_ >= segment) {
        shakeSegment_ -= segment;
        // Each new direction turns away from the last by about half a turn, within the randomness.
        shakeAngle_ += 180.f + (NextRandom() * 2.f - 1.f) * shake_.randomness;
        // Strength falls linearly with time, so halfway through a shake new directions reach half
        // as far.
        const float fade = 1.f - shakeTime_ / shake_.duration;
        shakeFrom_ = shakeTo_;
        shakeTo_ = Vec2{std::cos(shakeAngle_ * Mathf::Deg2Rad) * shake_.strength.x * fade,
                        std::sin(shakeAngle_ * Mathf::Deg2Rad) * shake_.strength.y * fade};
    }
    const float t = shakeSegment_ / segment;
    // Eases in and out, so the offset slows to a stop at each turning point instead of jerking; a
    // quarter of the way in time is about 0.16 of the distance.
    const float s = t * t * (3.f - 2.f * t);
    shakeOffset_ = Vec2::Lerp(shakeFrom_, shakeTo_, s);
}
