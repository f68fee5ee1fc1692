#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/tween/Ease.hpp"

class Object;
class Transform;

// Tweens, sequences and delayed calls. Everything is driven by the TweenSystem (add it with
// `engine.AddSystem<TweenSystem>(200)`), once per frame after the components' Update.
//
// Timing rule. A tween created during frame N first advances in frame N + 1 (one created between
// frames first advances in the next frame). Each advance adds the frame's scaled delta (or the
// real delta with SetUpdate(true)); delay, duration and loops all count on that one clock, and a
// tween is done once it has covered its full length within 1e-5 s. So with 1/60 s frames a tween
// or delayed call of d seconds (delay included) completes on its ceil(d * 60)-th advance, that is
// in frame N + ceil(d * 60); 0.5 s takes exactly 30 advances, a zero-length one completes on its
// first advance. Callbacks run inside the tween update; tweens they create start like any other
// created in that frame (next frame), tweens they kill are skipped at once and recycled after the
// update.
//
// Handles are weak: once a tween has completed or been killed (or its target was destroyed) every
// call through its handle is a no-op and every query reads false / 0.

enum class LoopType { Restart, Yoyo, Incremental };

struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: the empty handle
    uint32_t system = 0;      // serial of the TweenSystem that made it
    bool operator==(const TweenId&) const = default;
};

// What every handle can query and control.
class TweenRef {
public:
    // Not completed, not killed (a tween nested in a live sequence is active).
    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused
    // Time covered after the delay (all loops when includeLoops, else within the current loop).
    float Elapsed(bool includeLoops = true) const;
    // Length after the delay: one loop, or all of them (infinity for infinite loops).
    float Duration(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;  // 0..1
    int CompletedLoops() const;
    float Delay() const;

    // Kill: stops the tween where it is (OnKill runs). With complete, first jumps to the end value
    // (OnUpdate, OnComplete; an infinite loop ends its current loop). Tweens nested in a sequence
    // go with their sequence and ignore these. Returns whether a live tween was affected.
    bool Kill(bool complete = false);
    bool Complete() { return Kill(true); }
    void Pause();
    void Play();

    TweenId id() const { return id_; }
    bool operator==(const TweenRef& o) const { return id_ == o.id_; }

protected:
    TweenRef() = default;
    explicit TweenRef(TweenId id) : id_(id) {}

    void SetEaseImpl(Ease ease, float overshootOrAmplitude, float period);
    void SetDelayImpl(float seconds);
    void SetLoopsImpl(int count, LoopType type);
    void SetRelativeImpl(bool relative);
    void SetUpdateImpl(bool unscaled);
    void SetTargetImpl(const Object* target);
    void SetIdImpl(int id);
    void SetIdImpl(std::string id);
    enum class Callback { Start, Update, StepComplete, Complete, Kill };
    void SetCallbackImpl(Callback which, std::function<void()> fn);

    TweenId id_;
};

// Chainable options; each returns the handle so that calls can be strung together.
template <class Self>
class TweenOptions : public TweenRef {
public:
    // Default kDefaultEase (sequences: Linear). Back: overshoot; elastic: amplitude, period;
    // flash: number of rises, how far each fall returns.
    Self& SetEase(Ease ease, float overshootOrAmplitude = kDefaultEaseOvershoot, float period = 0.f) {
        SetEaseImpl(ease, overshootOrAmplitude, period);
        return self();
    }
    // Seconds before the tween starts (before its first advance only).
    Self& SetDelay(float seconds) { SetDelayImpl(seconds); return self(); }
    // Number of plays, -1 for ever. Ignored on a tween nested in a sequence.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) { SetLoopsImpl(count, type); return self(); }
    // The end value is an offset from the value at the start (before the first advance only).
    Self& SetRelative(bool relative = true) { SetRelativeImpl(relative); return self(); }
    // Real time (true: runs on while the time scale is 0) instead of the scaled game time.
    Self& SetUpdate(bool unscaled) { SetUpdateImpl(unscaled); return self(); }
    // The object for Tween::Kill(target); once it is destroyed the tween dies silently.
    Self& SetTarget(const Object* target) { SetTargetImpl(target); return self(); }
    Self& SetId(int id) { SetIdImpl(id); return self(); }
    Self& SetId(std::string id) { SetIdImpl(std::move(id)); return self(); }
    // At the end of the delay, once.
    Self& OnStart(std::function<void()> fn) { SetCallbackImpl(Callback::Start, std::move(fn)); return self(); }
    // After every advance past the delay (once per frame; for a nested tween, while it plays).
    Self& OnUpdate(std::function<void()> fn) { SetCallbackImpl(Callback::Update, std::move(fn)); return self(); }
    // At the end of every loop.
    Self& OnStepComplete(std::function<void()> fn) { SetCallbackImpl(Callback::StepComplete, std::move(fn)); return self(); }
    // When the last loop ends (or on Kill(true)).
    Self& OnComplete(std::function<void()> fn) { SetCallbackImpl(Callback::Complete, std::move(fn)); return self(); }
    // When the tween dies by completing or by Kill (not when its target was destroyed).
    Self& OnKill(std::function<void()> fn) { SetCallbackImpl(Callback::Kill, std::move(fn)); return self(); }

protected:
    using TweenRef::TweenRef;
    Self& self() { return static_cast<Self&>(*this); }
};

class TweenHandle : public TweenOptions<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : TweenOptions(id) {}
};

// A timeline of tweens and callbacks; itself a tween (loops, update mode, kill, callbacks).
// It is built before it first advances; tweens put into it must not have advanced yet and then
// belong to it: the sequence's clock drives them (their own update mode and pause no longer
// count), their callbacks run as the sequence reaches them, and Kill through their handles is
// ignored. Callbacks only run while the sequence plays forwards (not on the way back of a yoyo).
// Restart and Yoyo loops are supported (Incremental plays as Restart). Default ease: Linear.
class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenOptions(id) {}
    operator TweenHandle() const { return TweenHandle(id_); }  // NOLINT: a sequence is a tween

    Sequence& Append(const TweenRef& tween);              // at the current end
    Sequence& Join(const TweenRef& tween);                // with the previously added tween
    Sequence& Insert(float atSeconds, const TweenRef& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);             // shifts everything already in
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

// The entry points. With no TweenSystem running they log once and return empty handles.
class Tween {
public:
    Tween() = delete;

    // Any value through a getter and a setter; int values round halves to even.
    static TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static TweenHandle To(std::function<int()> get, std::function<void(int)> set, int end, float duration);
    static TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    static TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // The alpha of a colour, the other channels left as the getter reads them.
    static TweenHandle Fade(std::function<Color()> get, std::function<void(Color)> set, float endAlpha, float duration);

    // Transform tweens: the transform is the target. Rotation is the z angle in degrees, tweened as
    // a plain number (-360 turns once).
    static TweenHandle Move(Transform* t, Vec3 end, float duration);
    static TweenHandle MoveX(Transform* t, float end, float duration);
    static TweenHandle MoveY(Transform* t, float end, float duration);
    static TweenHandle LocalMove(Transform* t, Vec3 end, float duration);
    static TweenHandle LocalMoveX(Transform* t, float end, float duration);
    static TweenHandle LocalMoveY(Transform* t, float end, float duration);
    static TweenHandle Scale(Transform* t, Vec3 end, float duration);
    static TweenHandle Scale(Transform* t, float end, float duration);  // all three axes
    static TweenHandle Rotate(Transform* t, float endDegrees, float duration);
    static TweenHandle LocalRotate(Transform* t, float endDegrees, float duration);

    // World position to `end` while hopping `numJumps` times `jumpPower` high (parabolic hops).
    // Linear by default; an ease warps the whole jump's time.
    static TweenHandle Jump(Transform* t, Vec3 end, float jumpPower, int numJumps, float duration);

    // Punch: out along `punch` and back to the start, swinging max(2, vibrato x duration) legs of
    // falling amplitude; elasticity 0..1 is how far the swings go past the start. Position is local.
    static TweenHandle PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
    static TweenHandle PunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
    static TweenHandle PunchRotation(Transform* t, float punchDegrees, float duration, int vibrato = 10, float elasticity = 1.f);
    // Shake: max(2, vibrato x duration) random legs of falling amplitude, each turning about 180
    // degrees +- `randomness` degrees from the last, ending at the start. Position is local. The
    // directions come from the game's Random, drawn when the shake starts.
    static TweenHandle ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.f);
    static TweenHandle ShakePosition(Transform* t, float duration, float strength = 1.f, int vibrato = 10, float randomness = 90.f);
    static TweenHandle ShakeRotation(Transform* t, float duration, float strength = 90.f, int vibrato = 10, float randomness = 90.f);

    // Calls `callback` after `seconds` (a tween of that length: OnUpdate runs every frame meanwhile).
    // Without `unscaled` it follows the system's default update mode.
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback, std::optional<bool> unscaled = std::nullopt);
    static Sequence NewSequence();

    // Kill every live tween / those whose target (or animated transform, or its object) is
    // `target` / those with the id. Returns the number killed.
    static int KillAll(bool complete = false);
    static int Kill(const Object* target, bool complete = false);
    static int Kill(int id, bool complete = false);
    static int Kill(const std::string& id, bool complete = false);
    // Live top-level tweens (sequences count once).
    static int ActiveCount();
};
