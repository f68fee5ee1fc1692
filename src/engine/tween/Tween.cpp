/*
 * Creates tweens in the running TweenSystem and forwards queries, options and control to it.
 * Handles work through an id that Find resolves to a slot anew in each call, so once the id no
 * longer resolves, calls do nothing or return zero or false. The factories share one path: make
 * sure a system runs, take a slot from Create, fill in end values and parameters, and return a
 * handle built from IdOf. Sequences are slots too, to which the system adds other tweens by id.
 */
#include "engine/tween/Tween.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenSlot.hpp"
#include "engine/tween/TweenSystem.hpp"

namespace {
// For the factories, where a missing system means that a request is dropped. The static flag
// limits the warning to one per run, so repeated creation does not flood the log.
TweenSystem* RunningSystem() {
    TweenSystem* sys = TweenSystem::Instance();
    if (!sys) {
        static bool logged = false;
        if (!logged) {
            logged = true;
            Log::Warning("tween: no TweenSystem is running; tweens are ignored");
        }
    }
    return sys;
}

// Silent counterpart of RunningSystem: null when no system runs and also when the id does not
// resolve. A non-null result therefore proves that TweenSystem::Instance() is non-null, and the
// methods below use it unchecked on that ground.
TweenSlot* Find(TweenId id) {
    TweenSystem* sys = TweenSystem::Instance();
    return sys ? sys->Resolve(id) : nullptr;
}

constexpr double kLoopEpsilon = 1e-5;  // as the system's completion tolerance

// `end` holds the target for Value and Jump tweens, but the punch or strength vector for Punch and
// Shake. Properties made of a single number carry it in end.x, whichever axis they move.
TweenHandle TransformTween(Transform* t, TweenKind kind, TweenProperty property, Vec3 end, float duration) {
    TweenSystem* sys = RunningSystem();
    if (!sys) return {};
    // Checked before Create, so a refused call takes no slot.
    if (!t) {
        Log::Warning("tween: null transform, tween ignored");
        return {};
    }
    TweenSlot& s = sys->Create(kind, duration);
    s.property = property;
    s.transform = t;
    s.endIn[0] = end.x, s.endIn[1] = end.y, s.endIn[2] = end.z;
    return TweenHandle(sys->IdOf(s));
}

// `end` must point to four floats whatever T is, since all four are copied; callers pad with
// zeros. `property` stays Custom when the whole T is tweened, while Fade passes Alpha to tween one
// channel of a Color.
template <class T>
TweenHandle AccessorTween(std::function<T()> get, std::function<void(T)> set, const float* end, float duration,
                          TweenProperty property = TweenProperty::Custom) {
    TweenSystem* sys = RunningSystem();
    if (!sys) return {};
    // Calling an empty std::function throws, so both are required before a slot is taken.
    if (!get || !set) {
        Log::Warning("tween: missing getter or setter, tween ignored");
        return {};
    }
    TweenSlot& s = sys->Create(TweenKind::Value, duration);
    s.property = property;
    s.accessors.emplace<TweenAccessor<T>>(TweenAccessor<T>{std::move(get), std::move(set)});
    std::copy(end, end + 4, s.endIn);
    return TweenHandle(sys->IdOf(s));
}

// Treats vibrato as a rate per second and returns the rounded count for the whole duration, at
// least 2. A vibrato of 10 over 0.5 s gives 5; over 0.1 s it gives 1, raised to 2. Negative input
// counts as 0.
float Legs(int vibrato, float duration) {
    return static_cast<float>(std::max(2L, std::lround(std::max(0, vibrato) * std::max(0.f, duration))));
}
}  // namespace

// ---- queries and control ----

bool TweenRef::IsActive() const { return Find(id_) != nullptr; }

bool TweenRef::IsPlaying() const {
    const TweenSlot* s = Find(id_);
    // Looks at the pause flag alone, so a tween still waiting out its delay counts as playing.
    return s && !s->paused;
}

float TweenRef::Elapsed(bool includeLoops) const {
    const TweenSlot* s = Find(id_);
    if (!s) return 0;
    // The slot's time includes the delay, so the result stays 0 until the delay has passed.
    double e = std::max(0.0, s->time - s->delay);
    // Position within the current loop: with duration 2 and 5 s elapsed, floor(2.5) = 2 loops are
    // taken off and 1 s is left. The epsilon counts a time just short of a border as the next
    // loop, which can leave a tiny negative rest, hence the max. A completed tween takes the other
    // branch, where it is capped at its duration instead of wrapping to 0.
    if (!includeLoops && s->duration > 0 && !s->completed) {
        e -= std::floor((e + kLoopEpsilon) / s->duration) * s->duration;
        e = std::max(0.0, e);
    } else if (!includeLoops) {
        e = std::min(e, s->duration);
    }
    return static_cast<float>(e);
}

float TweenRef::Duration(bool includeLoops) const {
    const TweenSlot* s = Find(id_);
    if (!s) return 0;
    if (!includeLoops) return static_cast<float>(s->duration);
    // Endless loops of zero length still last 0 s, so they fall through to the product below,
    // where the max turns a loop count of -1 into 1.
    if (s->loops < 0 && s->duration > 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(s->duration * std::max(1, s->loops));
}

float TweenRef::ElapsedPercentage(bool includeLoops) const {
    const TweenSlot* s = Find(id_);
    if (!s) return 0;
    // The total is infinite here, and any elapsed time divided by it would be 0.
    if (includeLoops && s->loops < 0) includeLoops = false;  // of the current loop
    const float d = Duration(includeLoops);
    // Nothing to divide by, so completion alone decides between 0 and 1.
    if (d <= 0) return s->completed ? 1.f : 0.f;
    return std::clamp(Elapsed(includeLoops) / d, 0.f, 1.f);
}

int TweenRef::CompletedLoops() const {
    const TweenSlot* s = Find(id_);
    return s ? s->loopsReported : 0;
}

float TweenRef::Delay() const {
    const TweenSlot* s = Find(id_);
    return s ? static_cast<float>(s->delay) : 0.f;
}

bool TweenRef::Kill(bool complete) {
    TweenSlot* s = Find(id_);
    // False when the id no longer resolves; otherwise the system's own answer.
    return s && TweenSystem::Instance()->Kill(*s, complete);
}

void TweenRef::Pause() {
    // Pause and Play are the same system call with opposite flags.
    if (TweenSlot* s = Find(id_)) TweenSystem::Instance()->Pause(*s, true);
}

void TweenRef::Play() {
    if (TweenSlot* s = Find(id_)) TweenSystem::Instance()->Pause(*s, false);
}

// ---- options ----

void TweenRef::SetEaseImpl(Ease ease, float overshootOrAmplitude, float period) {
    if (TweenSlot* s = Find(id_)) {
        // All three are overwritten together, so an overshoot or period from an earlier call does
        // not linger.
        s->ease = ease;
        s->overshoot = overshootOrAmplitude;
        s->period = period;
    }
}

void TweenRef::SetDelayImpl(float seconds) {
    TweenSlot* s = Find(id_);
    // A nested tween's place in its sequence is fixed, and a started one has no delay left.
    if (s && !s->started && s->time == 0 && s->home != TweenHome::Child)
        s->delay = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
}

void TweenRef::SetLoopsImpl(int count, LoopType type) {
    TweenSlot* s = Find(id_);
    // Loops have to be set before a tween is nested; a child ignores the call.
    if (!s || s->home == TweenHome::Child) return;
    // Any negative count is stored as -1, meaning endless, and 0 becomes a single run.
    s->loops = count < 0 ? -1 : std::max(1, count);
    s->loopType = type;
}

void TweenRef::SetRelativeImpl(bool relative) {
    TweenSlot* s = Find(id_);
    // Has an effect only before the tween starts; later calls are ignored.
    if (s && !s->started) s->relative = relative;
}

void TweenRef::SetUpdateImpl(bool unscaled) {
    if (TweenSlot* s = Find(id_)) s->unscaled = unscaled;
}

void TweenRef::SetTargetImpl(const Object* target) {
    if (TweenSlot* s = Find(id_)) {
        s->target = target;
        // Passing null takes an earlier target away again.
        s->hasTarget = target != nullptr;
    }
}

// Int and string ids are kept side by side, and setting one leaves the other in place. The flag
// tells an id of 0 from no id.
void TweenRef::SetIdImpl(int id) {
    if (TweenSlot* s = Find(id_)) {
        s->hasIntId = true;
        s->intId = id;
    }
}

void TweenRef::SetIdImpl(std::string id) {
    if (TweenSlot* s = Find(id_)) s->stringId.assign(id);  // keeps the pooled capacity
}

// Each event holds one function: a second call replaces the first, and an empty function removes
// it.
void TweenRef::SetCallbackImpl(Callback which, std::function<void()> fn) {
    TweenSlot* s = Find(id_);
    if (!s) return;
    switch (which) {
    case Callback::Start: s->onStart = std::move(fn); break;
    case Callback::Update: s->onUpdate = std::move(fn); break;
    case Callback::StepComplete: s->onStepComplete = std::move(fn); break;
    case Callback::Complete: s->onComplete = std::move(fn); break;
    case Callback::Kill: s->onKill = std::move(fn); break;
    }
}

// ---- sequences ----

Sequence& Sequence::Append(const TweenRef& tween) {
    // The added tween is passed by id and not resolved here. This and the other builders return
    // *this even when the sequence itself is gone, so a chain runs on without effect.
    if (TweenSlot* s = Find(id_)) TweenSystem::Instance()->SequenceAdd(*s, tween.id(), TweenSystem::kAppend, 0);
    return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
    if (TweenSlot* s = Find(id_)) TweenSystem::Instance()->SequenceAdd(*s, tween.id(), TweenSystem::kJoin, 0);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenRef& tween) {
    // The only mode that passes a time; Append and Join hand over 0 and let the mode decide the
    // place.
    if (TweenSlot* s = Find(id_)) TweenSystem::Instance()->SequenceAdd(*s, tween.id(), TweenSystem::kInsert, atSeconds);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // The last argument chooses the side: false adds the gap at the end, true at the front.
    if (TweenSlot* s = Find(id_)) TweenSystem::Instance()->SequenceInterval(*s, seconds, false);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenSlot* s = Find(id_)) TweenSystem::Instance()->SequenceInterval(*s, seconds, true);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // Here the flag means append, with 0 in place of a time; InsertCallback passes false together
    // with its time.
    if (TweenSlot* s = Find(id_)) TweenSystem::Instance()->SequenceCallback(*s, 0, true, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (TweenSlot* s = Find(id_)) TweenSystem::Instance()->SequenceCallback(*s, atSeconds, false, std::move(fn));
    return *this;
}

// ---- entry points ----

TweenHandle Tween::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    const float e[4] = {end, 0, 0, 0};
    return AccessorTween<float>(std::move(get), std::move(set), e, duration);
}

TweenHandle Tween::To(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
    const float e[4] = {static_cast<float>(end), 0, 0, 0};
    return AccessorTween<int>(std::move(get), std::move(set), e, duration);
}

TweenHandle Tween::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    const float e[4] = {end.x, end.y, end.z, 0};
    return AccessorTween<Vec3>(std::move(get), std::move(set), e, duration);
}

TweenHandle Tween::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    const float e[4] = {end.r, end.g, end.b, end.a};
    return AccessorTween<Color>(std::move(get), std::move(set), e, duration);
}

TweenHandle Tween::Fade(std::function<Color()> get, std::function<void(Color)> set, float endAlpha, float duration) {
    // The end alpha goes into the first float, not the fourth as in a full Color; the Alpha
    // property marks the difference.
    const float e[4] = {endAlpha, 0, 0, 0};
    return AccessorTween<Color>(std::move(get), std::move(set), e, duration, TweenProperty::Alpha);
}

TweenHandle Tween::Move(Transform* t, Vec3 end, float duration) {
    return TransformTween(t, TweenKind::Value, TweenProperty::Position, end, duration);
}
TweenHandle Tween::MoveX(Transform* t, float end, float duration) {
    return TransformTween(t, TweenKind::Value, TweenProperty::PositionX, Vec3(end, 0), duration);
}
TweenHandle Tween::MoveY(Transform* t, float end, float duration) {
    return TransformTween(t, TweenKind::Value, TweenProperty::PositionY, Vec3(end, 0), duration);
}
TweenHandle Tween::LocalMove(Transform* t, Vec3 end, float duration) {
    return TransformTween(t, TweenKind::Value, TweenProperty::LocalPosition, end, duration);
}
TweenHandle Tween::LocalMoveX(Transform* t, float end, float duration) {
    return TransformTween(t, TweenKind::Value, TweenProperty::LocalPositionX, Vec3(end, 0), duration);
}
TweenHandle Tween::LocalMoveY(Transform* t, float end, float duration) {
    return TransformTween(t, TweenKind::Value, TweenProperty::LocalPositionY, Vec3(end, 0), duration);
}
TweenHandle Tween::Scale(Transform* t, Vec3 end, float duration) {
    return TransformTween(t, TweenKind::Value, TweenProperty::Scale, end, duration);
}
TweenHandle Tween::Scale(Transform* t, float end, float duration) {
    // One factor for all three axes, z included.
    return TransformTween(t, TweenKind::Value, TweenProperty::Scale, Vec3(end, end, end), duration);
}
TweenHandle Tween::Rotate(Transform* t, float endDegrees, float duration) {
    return TransformTween(t, TweenKind::Value, TweenProperty::Rotation, Vec3(endDegrees, 0), duration);
}
TweenHandle Tween::LocalRotate(Transform* t, float endDegrees, float duration) {
    return TransformTween(t, TweenKind::Value, TweenProperty::LocalRotation, Vec3(endDegrees, 0), duration);
}

TweenHandle Tween::Jump(Transform* t, Vec3 end, float jumpPower, int numJumps, float duration) {
    TweenHandle h = TransformTween(t, TweenKind::Jump, TweenProperty::Position, end, duration);
    // A refused tween comes back as an empty handle, so the parameters are written only when Find
    // yields a slot. At least one jump is stored, even for 0 or negative counts.
    if (TweenSlot* s = Find(h.id())) {
        s->param[0] = jumpPower;
        s->param[1] = static_cast<float>(std::max(1, numJumps));
    }
    return h;
}

namespace {
// param[0] takes the count from Legs and param[1] the elasticity, held to 0..1. Shake fills the
// same two fields but puts its randomness in param[1], so their meaning depends on the kind.
TweenHandle Punch(Transform* t, TweenProperty property, Vec3 punch, float duration, int vibrato, float elasticity) {
    TweenHandle h = TransformTween(t, TweenKind::Punch, property, punch, duration);
    if (TweenSlot* s = Find(h.id())) {
        s->param[0] = Legs(vibrato, duration);
        s->param[1] = Mathf::Clamp01(elasticity);
    }
    return h;
}

TweenHandle Shake(Transform* t, TweenProperty property, Vec3 strength, float duration, int vibrato, float randomness) {
    TweenHandle h = TransformTween(t, TweenKind::Shake, property, strength, duration);
    if (TweenSlot* s = Find(h.id())) {
        s->param[0] = Legs(vibrato, duration);
        // A wider range than the elasticity in Punch: 0 to 180.
        s->param[1] = Mathf::Clamp(randomness, 0.f, 180.f);
    }
    return h;
}
}  // namespace

TweenHandle Tween::PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, TweenProperty::LocalPosition, punch, duration, vibrato, elasticity);
}
TweenHandle Tween::PunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, TweenProperty::Scale, punch, duration, vibrato, elasticity);
}
TweenHandle Tween::PunchRotation(Transform* t, float punchDegrees, float duration, int vibrato, float elasticity) {
    // A rotation is one number, so it travels in x like the other single-value properties.
    return Punch(t, TweenProperty::LocalRotation, Vec3(punchDegrees, 0), duration, vibrato, elasticity);
}
TweenHandle Tween::ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato, float randomness) {
    return Shake(t, TweenProperty::LocalPosition, strength, duration, vibrato, randomness);
}
TweenHandle Tween::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness) {
    // A single strength shakes x and y alike and leaves z at 0.
    return Shake(t, TweenProperty::LocalPosition, Vec3(strength, strength, 0), duration, vibrato, randomness);
}
TweenHandle Tween::ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness) {
    return Shake(t, TweenProperty::LocalRotation, Vec3(strength, 0), duration, vibrato, randomness);
}

// A timer is a tween with nothing to animate: kind Empty, `seconds` long, with the callback stored
// as onComplete. Setting a Complete callback on the returned handle therefore replaces this one.
// When `unscaled` is not given, the slot keeps what Create put there.
TweenHandle Tween::DelayedCall(float seconds, std::function<void()> callback, std::optional<bool> unscaled) {
    TweenSystem* sys = RunningSystem();
    if (!sys) return {};
    TweenSlot& s = sys->Create(TweenKind::Empty, seconds);
    s.onComplete = std::move(callback);
    if (unscaled) s.unscaled = *unscaled;
    return TweenHandle(sys->IdOf(s));
}

Sequence Tween::NewSequence() {
    TweenSystem* sys = RunningSystem();
    if (!sys) return {};
    // Created with duration 0; the builder methods of Sequence add the content.
    return Sequence(sys->IdOf(sys->Create(TweenKind::Sequence, 0.f)));
}

int Tween::KillAll(bool complete) {
    TweenSystem* sys = TweenSystem::Instance();
    // Null means no filter, so three nulls match without restriction. It asks Instance directly,
    // since having nothing to kill deserves no warning.
    return sys ? sys->KillMatching(complete, nullptr, nullptr, nullptr) : 0;
}

int Tween::Kill(const Object* target, bool complete) {
    TweenSystem* sys = TweenSystem::Instance();
    // A null target must be stopped here: passed on, it would make the very call KillAll makes.
    return (sys && target) ? sys->KillMatching(complete, target, nullptr, nullptr) : 0;
}

int Tween::Kill(int id, bool complete) {
    TweenSystem* sys = TweenSystem::Instance();
    // Passed by address, so every int, 0 included, works as an id while null still means no
    // filter.
    return sys ? sys->KillMatching(complete, nullptr, &id, nullptr) : 0;
}

int Tween::Kill(const std::string& id, bool complete) {
    TweenSystem* sys = TweenSystem::Instance();
    // An empty id returns 0 without asking the system.
    return (sys && !id.empty()) ? sys->KillMatching(complete, nullptr, nullptr, &id) : 0;
}

int Tween::ActiveCount() {
    TweenSystem* sys = TweenSystem::Instance();
    return sys ? sys->ActiveCount() : 0;
}
