/*
 * Runs pooled tweens through a frame: new ones wait in pending_, move to active_ once their frame
 * has come, and are advanced by Goto, which captures start values, renders and fires callbacks. A
 * sequence renders by calling Goto on its children, so nested tweens follow the same path with
 * their parent's clock instead of the frame delta. Dying and recycling are separate steps:
 * MarkDead makes handles stale at once, while Release resets the slot later, when no callback is
 * running on it. Since user callbacks may kill or create tweens at almost any point, the advancing
 * code checks alive again after each one.
 */
#include "engine/tween/TweenSystem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenSlot.hpp"

namespace {
// A tween is done once it has covered its length within this much, so that frames of 1/60 s
// (which are not exact in binary) end a 0.5 s tween on the 30th advance, not the 31st.
constexpr double kTimeEpsilon = 1e-5;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Full length on the tween's own clock, delay included: delay 0.5, duration 2 and 3 loops give
// 6.5. The near-zero duration test comes before the loop test, so a zero-length tween with endless
// loops still has a finite span.
double SpanOf(const TweenSlot& s) {
    if (s.duration <= kTimeEpsilon) return s.delay;
    if (s.loops < 0) return kInfinity;
    return s.delay + s.duration * s.loops;
}

// Position along keyframes 0..count, each leg eased in and out so swings slow at their ends.
template <class KeyFn>
Vec3 SampleLegs(int count, float e, KeyFn&& key) {
    // Clamping keeps an overshooting ease from indexing outside the keys, and the cap on i makes e
    // = 1 land on key(count) with f = 1 instead of reading key(count + 1). With count 4 and e
    // 0.625, x is 2.5, so the result lies halfway between keys 2 and 3. count must be at least 1.
    const float x = Mathf::Clamp(e, 0.f, 1.f) * static_cast<float>(count);
    const int i = std::min(static_cast<int>(x), count - 1);
    const float f = x - static_cast<float>(i);
    const float w = 0.5f - 0.5f * std::cos(Mathf::PI * f);
    return Vec3::Lerp(key(i), key(i + 1), w);
}

// Gives null for null and for objects that are neither a GameObject nor a Component, so such a
// target does not tie a tween to a scene.
Scene* SceneOf(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) return go->scene();
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject()->scene();
    return nullptr;
}
}  // namespace

namespace {
// Made with the system, so that a level's busiest moment (hits, pickups, damage numbers all at
// once) reuses storage instead of allocating.
constexpr size_t kWarmSlots = 512;
constexpr size_t kWarmSequenceLists = 32;
constexpr size_t kWarmSequenceEntries = 8;
constexpr size_t kWarmShakeLists = 8;
constexpr size_t kWarmShakeKeys = 64;
}  // namespace

// The first system made becomes the shared instance. The serial goes into every handle it issues,
// which lets Resolve turn away handles made by another system.
TweenSystem::TweenSystem() : serial_(++nextSerial_) {
    if (!instance_) instance_ = this;
    chunks_.reserve(16);
    while (chunks_.size() * kChunk < kWarmSlots) chunks_.push_back(std::make_unique<TweenSlot[]>(kChunk));
    free_.reserve(kWarmSlots);
    pending_.reserve(kWarmSlots);
    active_.reserve(kWarmSlots);
    spareEntries_.reserve(kWarmSequenceLists * 2);
    for (size_t i = 0; i < kWarmSequenceLists; ++i) spareEntries_.emplace_back().reserve(kWarmSequenceEntries);
    spareKeys_.reserve(kWarmShakeLists * 2);
    for (size_t i = 0; i < kWarmShakeLists; ++i) spareKeys_.emplace_back().reserve(kWarmShakeKeys);
}

TweenSystem::~TweenSystem() {
    if (instance_ == this) instance_ = nullptr;
    // Captured state of callbacks goes now; nothing can reach this system any more.
    chunks_.clear();
}

// A failed lookup leaves instance_ null, so the next call asks the engine again; a successful one
// is kept until the destructor clears it.
TweenSystem* TweenSystem::Instance() {
    if (instance_) return instance_;
    if (Engine* engine = Engine::Current()) instance_ = engine->GetSystem<TweenSystem>();
    return instance_;
}

// The high bits pick the chunk and the low bits the slot in it, which requires kChunk to be 1 <<
// kChunkBits. Growing the pool adds a chunk and moves no slot, so a TweenSlot& held across a
// callback stays valid even if that callback creates tweens.
TweenSlot& TweenSystem::At(uint32_t index) const { return chunks_[index >> kChunkBits][index & (kChunk - 1)]; }

// The lists may still hold tweens that died or were nested since the last clean-up, so membership
// alone is not enough: alive and home must agree with the list.
int TweenSystem::ActiveCount() const {
    int n = 0;
    for (uint32_t i : active_) n += (At(i).alive && At(i).home == TweenHome::Active) ? 1 : 0;
    for (uint32_t i : pending_) n += (At(i).alive && At(i).home == TweenHome::Pending) ? 1 : 0;
    return n;
}

// ---- pool ----

TweenSlot* TweenSystem::Resolve(TweenId id) const {
    // The generation check is what makes handles weak: a reused slot has a higher generation than
    // the old handle carries, so that handle finds nothing instead of the slot's new tenant.
    if (id.generation == 0 || id.system != serial_ || id.index >= size_) return nullptr;
    TweenSlot& s = At(id.index);
    return (s.alive && s.generation == id.generation) ? &s : nullptr;
}

TweenId TweenSystem::IdOf(const TweenSlot& slot) const { return TweenId{slot.index, slot.generation, serial_}; }

// Takes the most recently freed slot, or a fresh one when none is free, and relies on Release
// having put a reused slot's other fields back to their defaults.
TweenSlot& TweenSystem::Create(TweenKind kind, float duration) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if ((size_ >> kChunkBits) >= chunks_.size()) chunks_.push_back(std::make_unique<TweenSlot[]>(kChunk));
        index = size_++;
        At(index).index = index;
    }
    TweenSlot& s = At(index);
    s.kind = kind;
    s.unscaled = defaultUnscaled_;
    // Key and entry lists travel between slots through the spare pools, so a plain value tween
    // does not hold on to one. With the pool empty the vector simply allocates as it grows.
    if (kind == TweenKind::Sequence && s.entries.capacity() == 0 && !spareEntries_.empty()) {
        s.entries = std::move(spareEntries_.back());
        spareEntries_.pop_back();
    }
    if (kind == TweenKind::Shake && s.keys.capacity() == 0 && !spareKeys_.empty()) {
        s.keys = std::move(spareKeys_.back());
        spareKeys_.pop_back();
    }
    // NaN, infinite and negative lengths all become 0, so the later arithmetic can count on a
    // finite, non-negative duration.
    s.duration = std::isfinite(duration) ? std::max(0.0, static_cast<double>(duration)) : 0.0;
    s.ease = (kind == TweenKind::Sequence || kind == TweenKind::Jump) ? Ease::Linear : kDefaultEase;
    s.alive = true;
    s.home = TweenHome::Pending;
    const Engine* engine = Engine::Current();
    // Inside frame N the tween becomes eligible in N + 1, even if it is created before this
    // frame's tween update. Outside a frame the current count is enough, because Promote accepts
    // any eligible frame up to the present one.
    s.eligibleFrame = (engine && engine->inFrame()) ? Time::frameCount() + 1 : Time::frameCount();
    pending_.push_back(index);
    return s;
}

// Children are released along with their sequence. A nested tween that died earlier keeps its slot
// until then, because the sequence's entries still refer to it by index.
void TweenSystem::Release(uint32_t index) {
    TweenSlot& s = At(index);
    for (const TweenSequenceEntry& e : s.entries) Release(e.index);
    // MarkDead has already raised the generation of a killed slot; this covers a slot released
    // while still alive. Zero is skipped on wrap-around because it marks the empty handle.
    if (s.alive && ++s.generation == 0) s.generation = 1;  // never reached for killed slots
    s.time = s.duration = s.delay = 0;
    s.loops = 1;
    s.loopsReported = 0;
    s.kind = TweenKind::Empty;
    s.property = TweenProperty::None;
    s.home = TweenHome::Free;
    s.loopType = LoopType::Restart;
    s.ease = kDefaultEase;
    s.alive = s.started = s.completed = s.reached = s.paused = false;
    s.unscaled = s.relative = s.hasTarget = s.completeRequested = false;
    s.busy = 0;
    s.overshoot = kDefaultEaseOvershoot;
    s.period = 0;
    std::fill(std::begin(s.start), std::end(s.start), 0.f);
    std::fill(std::begin(s.change), std::end(s.change), 0.f);
    std::fill(std::begin(s.endIn), std::end(s.endIn), 0.f);
    std::fill(std::begin(s.param), std::end(s.param), 0.f);
    s.transform.Reset();
    s.target.Reset();
    s.parent = TweenSlot::kNone;
    // Clearing keeps the capacity, so the list returns to the pool ready for the next sequence.
    if (s.entries.capacity() > 0) {
        s.entries.clear();
        spareEntries_.push_back(std::move(s.entries));
        s.entries = {};
    }
    s.lastInsert = 0;
    s.seqLoop = 0;
    s.seqLocal = 0;
    s.accessors = std::monostate{};
    if (s.keys.capacity() > 0) {
        s.keys.clear();
        spareKeys_.push_back(std::move(s.keys));
        s.keys = {};
    }
    s.hasIntId = false;
    s.intId = 0;
    s.stringId.clear();
    s.onStart = nullptr;
    s.onUpdate = nullptr;
    s.onStepComplete = nullptr;
    s.onComplete = nullptr;
    s.onKill = nullptr;
    free_.push_back(index);
}

// Handles go stale here, but the callbacks and other data stay until Release, which is why callers
// can still run onKill afterwards. Children die with their sequence, without their own onKill
// being called.
void TweenSystem::MarkDead(TweenSlot& s) {
    if (!s.alive) return;
    s.alive = false;
    if (++s.generation == 0) s.generation = 1;
    for (const TweenSequenceEntry& e : s.entries) MarkDead(At(e.index));
}

void TweenSystem::KillSilently(TweenSlot& s) {
    // A nested tween whose target died just drops out of its sequence.
    MarkDead(s);
}

// Compacts pending_ in place, r reading and w writing, so tweens that must wait keep their order.
// Tweens killed while waiting are recycled here, without ever entering active_.
void TweenSystem::Promote() {
    const int64_t frame = Time::frameCount();
    size_t w = 0;
    for (size_t r = 0; r < pending_.size(); ++r) {
        const uint32_t index = pending_[r];
        TweenSlot& s = At(index);
        if (s.home != TweenHome::Pending) continue;  // now in a sequence, or released
        if (!s.alive) {
            Release(index);
            continue;
        }
        if (s.eligibleFrame <= frame) {
            s.home = TweenHome::Active;
            active_.push_back(index);
        } else {
            pending_[w++] = index;
        }
    }
    pending_.resize(w);
}

// ---- the update ----

void TweenSystem::OnAfterUpdate(float deltaTime, float unscaledDeltaTime) {
    // Promotion comes first so that a tween made in the previous frame gets its first advance in
    // this one.
    Promote();
    // Tweens created from here on go to pending_, so this list holds still while callbacks run.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenSlot& s = At(active_[i]);
        if (!s.alive || s.home != TweenHome::Active || s.paused) continue;
        const double step = s.unscaled ? unscaledDeltaTime : deltaTime;
        // At time scale 0 a scaled tween is skipped entirely: no OnUpdate runs, and even a
        // zero-length one does not complete. Written this way, the test also rejects NaN.
        if (!(step > 0.0)) continue;
        // While busy is above zero, CompleteNow records a request instead of calling Goto again
        // inside the advance that is still running.
        ++s.busy;
        const bool alive = Goto(s, s.time + step, true);
        --s.busy;
        if (!alive) continue;
        // A finite tween that reached its end in this same advance does not run onComplete twice,
        // since Goto returns early when completed is already set.
        if (s.completeRequested) {
            s.completeRequested = false;
            CompleteNow(s);
        } else if (s.completed) {
            // Dead before onKill, so a callback that kills the same tween through its handle finds
            // nothing and cannot recurse.
            MarkDead(s);
            if (s.onKill) s.onKill();
        }
    }
    size_t w = 0;
    for (size_t r = 0; r < active_.size(); ++r) {
        const uint32_t index = active_[r];
        TweenSlot& s = At(index);
        // A listed tween can have become a child meanwhile, for instance one that was paused
        // before its first advance and then added to a sequence. It leaves the list, but its slot
        // now belongs to the sequence and must not be released.
        if (s.home != TweenHome::Active) continue;
        if (!s.alive) {
            Release(index);
            continue;
        }
        active_[w++] = index;
    }
    active_.resize(w);
    // Released nested tweens may still be listed as pending; drop them before their slots return.
    w = 0;
    for (size_t r = 0; r < pending_.size(); ++r)
        if (At(pending_[r]).home == TweenHome::Pending) pending_[w++] = pending_[r];
    pending_.resize(w);
}

// Either the target or the animated transform being in the scene is enough. No callbacks run, and
// the slots are recycled by the next update. Nested tweens are not looked at one by one; they go
// if their top-level sequence goes.
void TweenSystem::OnSceneUnloading(Scene& scene) {
    auto sweep = [&](const std::vector<uint32_t>& list, TweenHome home) {
        for (uint32_t index : list) {
            TweenSlot& s = At(index);
            if (!s.alive || s.home != home) continue;
            Object* target = s.target.Get();
            Object* animated = s.transform.Get();
            if ((target && SceneOf(target) == &scene) || (animated && SceneOf(animated) == &scene)) KillSilently(s);
        }
    };
    sweep(active_, TweenHome::Active);
    sweep(pending_, TweenHome::Pending);
}

// ---- control ----

bool TweenSystem::Kill(TweenSlot& s, bool complete) {
    if (!s.alive || s.home == TweenHome::Child) return false;
    if (complete) return CompleteNow(s);
    MarkDead(s);
    if (s.onKill) s.onKill();
    return true;
}

// Jumps to the end through Goto, so a tween that has not begun still captures its start and runs
// onStart first. Returning true may mean that completion is merely scheduled for the end of the
// current advance.
bool TweenSystem::CompleteNow(TweenSlot& s) {
    if (!s.alive || s.home == TweenHome::Child) return false;
    if (s.busy > 0) {  // asked from its own callback: finish once the current advance returns
        s.completeRequested = true;
        return true;
    }
    ++s.busy;
    const bool infinite = s.loops < 0 && s.duration > kTimeEpsilon;
    double end = SpanOf(s);
    // Finds the next loop boundary: with delay 1, duration 2 and time 4.5 the body is 3.5,
    // floor(1.75) + 1 is 2, and end becomes 5. The epsilon makes a time just short of a boundary
    // count as already past it.
    if (infinite) {
        const double body = std::max(0.0, s.time - s.delay);
        end = s.delay + s.duration * (std::floor((body + kTimeEpsilon) / s.duration) + 1.0);
    }
    bool alive = Goto(s, end, true);
    // Goto does not report an endless tween as finished, so its onComplete has to be called here.
    if (alive && infinite && s.onComplete) {
        s.onComplete();
        alive = s.alive;
    }
    --s.busy;
    // If a callback killed the tween during the jump, its death has already been dealt with, and
    // running onKill again would report it twice.
    if (alive) {
        s.completeRequested = false;
        MarkDead(s);
        if (s.onKill) s.onKill();
    }
    return true;
}

void TweenSystem::Pause(TweenSlot& s, bool paused) {
    if (s.home != TweenHome::Child) s.paused = paused;
}

// The first filter given wins, in the order target, int id, string id; with none, every top-level
// tween matches. Each is tested for alive just before its turn, because onKill or onComplete of an
// earlier match may have killed it.
int TweenSystem::KillMatching(bool complete, const Object* target, const int* intId, const std::string* stringId) {
    const Ref<Object> targetRef(target);
    auto matches = [&](const TweenSlot& s) {
        if (target) {
            if (s.target == targetRef) return true;
            const Transform* t = s.transform.Get();
            return t && (t == target || static_cast<const Object*>(t->gameObject()) == target);
        }
        if (intId) return s.hasIntId && s.intId == *intId;
        if (stringId) return !s.stringId.empty() && s.stringId == *stringId;
        return true;
    };
    int count = 0;
    // Only tweens alive at the call; indices, because callbacks may create tweens meanwhile.
    const size_t activeCount = active_.size(), pendingCount = pending_.size();
    for (size_t i = 0; i < activeCount; ++i) {
        TweenSlot& s = At(active_[i]);
        if (s.alive && s.home == TweenHome::Active && matches(s) && Kill(s, complete)) ++count;
    }
    for (size_t i = 0; i < pendingCount; ++i) {
        TweenSlot& s = At(pending_[i]);
        if (s.alive && s.home == TweenHome::Pending && matches(s) && Kill(s, complete)) ++count;
    }
    return count;
}

// ---- sequences ----

namespace {
// Once time has moved, the entries and duration must hold still: rendering positions children
// against them, and a parent sequence has already reserved room for a nested one.
bool Buildable(const TweenSlot& seq) {
    if (seq.kind == TweenKind::Sequence && !seq.started && seq.time == 0 && seq.home != TweenHome::Child) return true;
    Log::Warning("tween: a sequence can only be built before it starts or is nested");
    return false;
}
}  // namespace

bool TweenSystem::SequenceAdd(TweenSlot& seq, TweenId childId, int placement, double at) {
    if (!Buildable(seq)) return false;
    TweenSlot* c = Resolve(childId);
    if (!c) return false;  // killed or empty: nothing to add
    // Together with Buildable refusing nested sequences, this keeps nesting a tree. Release and
    // MarkDead recurse through the entries and would not end on a cycle.
    if (c == &seq || c->home == TweenHome::Child || c->started || c->time != 0) {
        Log::Warning("tween: only a tween that has not started and is in no sequence can be added");
        return false;
    }
    // An endless child would give the sequence itself an infinite duration, leaving no position
    // for the next Append.
    if (c->loops < 0) {
        Log::Warning("tween: infinite loops inside a sequence play once");
        c->loops = 1;
    }
    // Appending a 1 s tween with 0.5 s delay puts it at 0 and makes the duration 1.5; appending a
    // second 1 s tween puts it at 1.5 for a total of 2.5; joining a third places it at 1.5 as
    // well.
    double pos = placement == kAppend ? seq.duration : placement == kJoin ? seq.lastInsert : at;
    pos = std::max(0.0, pos);
    seq.entries.push_back(TweenSequenceEntry{c->index, pos});
    seq.lastInsert = pos;
    seq.duration = std::max(seq.duration, pos + SpanOf(*c));
    c->home = TweenHome::Child;
    c->parent = seq.index;
    c->paused = false;
    return true;
}

// An interval is no entry, just extra length. Appending leaves lastInsert alone, so a later Join
// still goes with the last tween; prepending shifts it along with the entries.
void TweenSystem::SequenceInterval(TweenSlot& seq, double seconds, bool prepend) {
    if (!Buildable(seq) || !(seconds > 0)) return;
    if (prepend) {
        for (TweenSequenceEntry& e : seq.entries) e.at += seconds;
        seq.lastInsert += seconds;
    }
    seq.duration += seconds;
}

void TweenSystem::SequenceCallback(TweenSlot& seq, double at, bool append, std::function<void()> fn) {
    if (!Buildable(seq) || !fn) return;
    // The callback is a zero-length child whose onComplete fires when the sequence reaches it.
    // Create also lists it in pending_, so home has to change below or it would be promoted as a
    // tween of its own. lastInsert is not touched, hence Join skips over callbacks.
    TweenSlot& c = Create(TweenKind::Empty, 0.f);  // slots are stable: `seq` stays valid
    c.onComplete = std::move(fn);
    const double pos = append ? seq.duration : std::max(0.0, at);
    seq.entries.push_back(TweenSequenceEntry{c.index, pos});
    seq.duration = std::max(seq.duration, pos);
    c.home = TweenHome::Child;
    c.parent = seq.index;
}

// ---- advancing one tween ----

bool TweenSystem::Goto(TweenSlot& s, double time, bool callbacks) {
    // hasTarget tells a tween whose target is gone from one that had none. The check precedes any
    // callback, as those may use the target.
    if (s.hasTarget && !s.target.Get()) {
        KillSilently(s);
        return false;
    }
    const bool zeroLength = s.duration <= kTimeEpsilon;
    const int loops = zeroLength ? 1 : s.loops;  // a zero-length tween plays once
    const bool finite = loops >= 0;
    const double body = finite ? s.duration * loops : kInfinity;
    time = std::clamp(time, 0.0, s.delay + body);
    const double previous = s.time;
    s.time = time;

    if (time < s.delay - kTimeEpsilon) {
        // Still waiting (or sent back into the delay by a yoyo parent: show the start).
        if (s.started && time < previous && !Apply(s, 0, 0.0, false)) return false;
        s.completed = false;
        s.loopsReported = 0;
        return s.alive;
    }
    // Start values are read when the delay ends, not at creation, and once: Rewind leaves started
    // set. If this point is passed with callbacks off, onStart is not made up for later.
    if (!s.started) {
        s.started = true;
        if (!Capture(s)) return false;
        if (callbacks && s.onStart) {
            s.onStart();
            if (!s.alive) return false;
        }
    }

    const double elapsed = std::max(0.0, time - s.delay);
    bool finished;
    int done;
    double u;
    if (zeroLength) {
        finished = true;
        done = 1;
        u = 1;
    } else if (finite && elapsed >= body - kTimeEpsilon) {
        finished = true;
        done = loops;
        u = 1;
    } else {
        finished = false;
        // With duration 0.5, 3 loops and elapsed 0.75, done is 1 and u is 0.5. At elapsed 0.499995
        // the epsilon already counts the first loop as done, and the slightly negative u is
        // clamped to 0. The cap on loopsIn keeps a long-running endless tween from overflowing
        // int.
        const double loopsIn = std::floor((elapsed + kTimeEpsilon) / s.duration);
        done = static_cast<int>(std::min(loopsIn, static_cast<double>(std::numeric_limits<int>::max() - 1)));
        if (finite) done = std::min(done, loops - 1);
        u = std::clamp((elapsed - done * s.duration) / s.duration, 0.0, 1.0);
    }

    // The end is rendered as the last loop at u = 1, not as the start of one more loop. A yoyo of
    // 2 loops therefore finishes on loop 1 run backwards, at its start value.
    if (!Apply(s, finished ? done - 1 : done, u, callbacks)) return false;
    if (callbacks && s.onUpdate) {
        s.onUpdate();
        if (!s.alive) return false;
    }
    // A long frame that crosses three loop ends runs this three times but onUpdate once. The
    // counter goes up before the call, and the assignment below also swallows loops passed
    // silently.
    if (callbacks && s.onStepComplete) {
        while (s.loopsReported < done) {
            ++s.loopsReported;
            s.onStepComplete();
            if (!s.alive) return false;
        }
    }
    s.loopsReported = done;
    if (!finished) {
        s.completed = false;
        return true;
    }
    // A repeated visit to the end does not fire onComplete again; moving back from the end clears
    // the flag and arms it once more.
    if (s.completed) return true;
    s.completed = true;
    if (callbacks && s.onComplete) {
        s.onComplete();
        if (!s.alive) return false;
    }
    return true;
}

// Reads the value at the start: the base of relative, incremental, punch and shake tweens.
bool TweenSystem::Capture(TweenSlot& s) {
    if (s.kind == TweenKind::Empty || s.kind == TweenKind::Sequence) return true;
    float v[4] = {0, 0, 0, 0};
    switch (s.property) {
    case TweenProperty::Custom:
        if (auto* f = std::get_if<TweenAccessor<float>>(&s.accessors)) v[0] = f->get();
        else if (auto* i = std::get_if<TweenAccessor<int>>(&s.accessors)) v[0] = static_cast<float>(i->get());
        else if (auto* p = std::get_if<TweenAccessor<Vec3>>(&s.accessors)) {
            const Vec3 q = p->get();
            v[0] = q.x, v[1] = q.y, v[2] = q.z;
        } else if (auto* c = std::get_if<TweenAccessor<Color>>(&s.accessors)) {
            const Color q = c->get();
            v[0] = q.r, v[1] = q.g, v[2] = q.b, v[3] = q.a;
        }
        break;
    case TweenProperty::Alpha:
        if (auto* c = std::get_if<TweenAccessor<Color>>(&s.accessors)) v[0] = c->get().a;
        break;
    case TweenProperty::None: break;
    default: {
        const Transform* t = s.transform.Get();
        if (!t) {
            KillSilently(s);
            return false;
        }
        Vec3 q;
        switch (s.property) {
        case TweenProperty::Position: case TweenProperty::PositionX: case TweenProperty::PositionY:
            q = t->position();
            break;
        case TweenProperty::LocalPosition: case TweenProperty::LocalPositionX: case TweenProperty::LocalPositionY:
            q = t->localPosition();
            break;
        case TweenProperty::Scale: q = t->localScale(); break;
        case TweenProperty::Rotation: q = Vec3(t->rotation(), 0); break;
        case TweenProperty::LocalRotation: q = Vec3(t->localRotation(), 0); break;
        default: break;
        }
        // Single-axis properties keep their coordinate in v[0], y included, which is where Write
        // looks for it.
        if (s.property == TweenProperty::PositionX || s.property == TweenProperty::LocalPositionX) q = Vec3(q.x, 0);
        if (s.property == TweenProperty::PositionY || s.property == TweenProperty::LocalPositionY) q = Vec3(q.y, 0);
        v[0] = q.x, v[1] = q.y, v[2] = q.z;
    }
    }
    if (!s.alive) return false;  // a getter may kill its own tween

    for (int i = 0; i < 4; ++i) {
        s.start[i] = v[i];
        const bool offsets = s.kind == TweenKind::Punch || s.kind == TweenKind::Shake;
        // From 3 to an endIn of 5 the change is 2; as a relative tween it is 5 and ends at 8. For
        // punch and shake endIn holds a vector or strength, so the base stays put and Apply adds
        // offsets to it.
        s.change[i] = offsets ? 0.f : (s.relative ? s.endIn[i] : s.endIn[i] - v[i]);
    }
    if (s.kind == TweenKind::Shake) {
        const int legs = static_cast<int>(s.param[0]);
        const float randomness = s.param[1];
        s.keys.resize(static_cast<size_t>(legs) + 1);
        s.keys[0] = s.keys[static_cast<size_t>(legs)] = Vec3{};
        float angle = Random::Range(0.f, 360.f);
        // Amplitude falls evenly: with 5 legs the inner keys get 1, 0.75, 0.5 and 0.25, between
        // zero keys at both ends. The keys are drawn once per tween, so further loops repeat the
        // same shake.
        for (int i = 1; i < legs; ++i) {
            if (i > 1) angle += 180.f + Random::Range(-randomness, randomness);
            const float amplitude = static_cast<float>(legs - i) / static_cast<float>(legs - 1);
            const float a = angle * Mathf::Deg2Rad;
            s.keys[static_cast<size_t>(i)] =
                Vec3(std::cos(a) * s.endIn[0] * amplitude, std::sin(a) * s.endIn[1] * amplitude, 0);
        }
    }
    return true;
}

bool TweenSystem::Apply(TweenSlot& s, int loop, double u, bool callbacks) {
    if (s.kind == TweenKind::Empty) return true;
    if (s.kind == TweenKind::Sequence) return RenderSequence(s, loop, u, callbacks);

    // Yoyo mirrors progress before easing, so the way back retraces the same curve: loop 1 at u
    // 0.25 shows what loop 0 showed at 0.75.
    const bool backwards = s.loopType == LoopType::Yoyo && (loop & 1) != 0;
    const float f = static_cast<float>(backwards ? 1.0 - u : u);
    const float e = s.ease == Ease::Linear ? f : Evaluate(s.ease, f, s.overshoot, s.period);
    float v[4];
    switch (s.kind) {
    case TweenKind::Value:
    case TweenKind::Jump: {
        // Incremental stacks whole changes: start 10, change 4, loop 2 and e 0.5 give k 2.5 and a
        // value of 20.
        const float k = e + (s.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.f);
        for (int i = 0; i < 4; ++i) v[i] = s.start[i] + s.change[i] * k;
        if (s.kind == TweenKind::Jump) {
            // Each hop is a parabola over an equal share of the (eased) progress.
            const float hops = Mathf::Clamp01(e) * s.param[1];
            // With 2 hops and power 3, e 0.25 gives h 0.5 and a height of 3 * 4 * 0.25 = 3. At e =
            // 1 a whole hop count leaves h at 0, so the jump lands exactly on its end.
            const float h = hops - std::floor(hops);
            v[1] += s.param[0] * 4.f * h * (1.f - h);
        }
        break;
    }
    case TweenKind::Punch: {
        const int legs = static_cast<int>(s.param[0]);
        const float elasticity = s.param[1];
        const Vec3 punch(s.endIn[0], s.endIn[1], s.endIn[2]);
        // With 4 legs and elasticity 0.5 the keys are 0, 1, -1/3, 1/3 and 0 times the punch. The
        // early return for the outer keys also keeps a single leg from dividing by zero.
        const Vec3 o = SampleLegs(legs, e, [&](int i) {
            if (i == 0 || i == legs) return Vec3{};
            const float amplitude = static_cast<float>(legs - i) / static_cast<float>(legs - 1);
            return punch * (amplitude * ((i & 1) ? 1.f : -elasticity));
        });
        v[0] = s.start[0] + o.x, v[1] = s.start[1] + o.y, v[2] = s.start[2] + o.z, v[3] = s.start[3];
        break;
    }
    case TweenKind::Shake: {
        const int legs = static_cast<int>(s.keys.size()) - 1;
        const Vec3 o = SampleLegs(legs, e, [&](int i) { return s.keys[static_cast<size_t>(i)]; });
        v[0] = s.start[0] + o.x, v[1] = s.start[1] + o.y, v[2] = s.start[2] + o.z, v[3] = s.start[3];
        break;
    }
    default: return true;
    }
    return Write(s, v);
}

bool TweenSystem::Write(TweenSlot& s, const float* v) {
    switch (s.property) {
    case TweenProperty::None: return true;
    case TweenProperty::Custom:
        if (auto* f = std::get_if<TweenAccessor<float>>(&s.accessors)) f->set(v[0]);
        else if (auto* i = std::get_if<TweenAccessor<int>>(&s.accessors)) i->set(static_cast<int>(std::lrint(v[0])));
        else if (auto* p = std::get_if<TweenAccessor<Vec3>>(&s.accessors)) p->set(Vec3(v[0], v[1], v[2]));
        else if (auto* c = std::get_if<TweenAccessor<Color>>(&s.accessors)) c->set(Color(v[0], v[1], v[2], v[3]));
        return s.alive;
    case TweenProperty::Alpha:
        // The colour is read afresh on each write, so changes others make to its remaining
        // channels survive. The single-axis position cases below do the same, which lets X and Y
        // tweens share a transform.
        if (auto* c = std::get_if<TweenAccessor<Color>>(&s.accessors)) c->set(c->get().WithAlpha(v[0]));
        return s.alive;
    default: break;
    }
    Transform* t = s.transform.Get();
    // A destroyed transform ends the tween without onKill, even if SetTarget named another object
    // that still lives.
    if (!t) {
        KillSilently(s);
        return false;
    }
    switch (s.property) {
    case TweenProperty::Position: t->SetPosition(Vec3(v[0], v[1], v[2])); break;
    case TweenProperty::PositionX: {
        Vec3 p = t->position();
        p.x = v[0];
        t->SetPosition(p);
        break;
    }
    case TweenProperty::PositionY: {
        Vec3 p = t->position();
        p.y = v[0];
        t->SetPosition(p);
        break;
    }
    case TweenProperty::LocalPosition: t->SetLocalPosition(Vec3(v[0], v[1], v[2])); break;
    case TweenProperty::LocalPositionX: {
        Vec3 p = t->localPosition();
        p.x = v[0];
        t->SetLocalPosition(p);
        break;
    }
    case TweenProperty::LocalPositionY: {
        Vec3 p = t->localPosition();
        p.y = v[0];
        t->SetLocalPosition(p);
        break;
    }
    case TweenProperty::Scale: t->SetLocalScale(Vec3(v[0], v[1], v[2])); break;
    case TweenProperty::Rotation: t->SetRotation(v[0]); break;
    case TweenProperty::LocalRotation: t->SetLocalRotation(v[0]); break;
    default: break;
    }
    return true;
}

// A sequence at position u of loop `loop`: every loop boundary passed since the last render is
// played out (children to their ends, then rewound for a restart) before the new position.
bool TweenSystem::RenderSequence(TweenSlot& s, int loop, double u, bool callbacks) {
    const double d = s.duration;
    auto backwards = [&](int l) { return s.loopType == LoopType::Yoyo && (l & 1) != 0; };
    // seqLoop and seqLocal remember the last rendered loop and position. Rewinding in reverse
    // order leaves the earliest entry's start value standing when several children animate the
    // same property.
    if (loop < s.seqLoop) {  // sent back over its own loops by a parent: replay silently
        for (size_t i = s.entries.size(); i-- > 0;) Rewind(At(s.entries[i].index));
        s.seqLoop = 0;
        s.seqLocal = 0;
        callbacks = false;
    }
    while (s.seqLoop < loop) {
        if (!RenderChildren(s, backwards(s.seqLoop) ? 0.0 : d, callbacks)) return false;
        ++s.seqLoop;
        // A forward loop needs its children unreached so that their callbacks can fire again.
        // Before a yoyo's way back they keep their end state, and seqLocal stays at d so that
        // RenderChildren sees backward motion.
        if (!backwards(s.seqLoop)) {
            for (size_t i = s.entries.size(); i-- > 0;) Rewind(At(s.entries[i].index));
            s.seqLocal = 0;
        }
    }
    double f = u;
    if (s.ease != Ease::Linear) f = Evaluate(s.ease, static_cast<float>(u), s.overshoot, s.period);
    const double t = backwards(loop) ? d - f * d : f * d;
    return RenderChildren(s, t, callbacks);
}

bool TweenSystem::RenderChildren(TweenSlot& s, double t, bool callbacks) {
    const bool forward = t >= s.seqLocal;
    s.seqLocal = t;
    const size_t n = s.entries.size();  // fixed once the sequence has started
    if (forward) {
        // Children run in the order they were added, not by their start time, so two callbacks
        // crossed in one frame fire in insertion order.
        for (size_t i = 0; i < n; ++i) {
            const TweenSequenceEntry e = s.entries[i];
            TweenSlot& c = At(e.index);
            if (!c.alive || t < e.at - kTimeEpsilon) continue;
            const double ct = std::min(std::max(0.0, t - e.at), SpanOf(c));
            // The time comparison skips finished children, but reached must be tested too: a
            // callback child starts with time 0 equal to ct 0 and would otherwise never fire.
            if (c.reached && ct == c.time) continue;
            c.reached = true;
            // The child's own result is ignored, since a child that dies merely drops out. What
            // matters is whether one of its callbacks killed the whole sequence.
            Goto(c, ct, callbacks);
            if (!s.alive) return false;
        }
    } else {
        // Unwinding from the last entry to the first undoes overlapping tweens in the opposite
        // order to how they were applied, with callbacks off.
        for (size_t i = n; i-- > 0;) {
            const TweenSequenceEntry e = s.entries[i];
            TweenSlot& c = At(e.index);
            if (!c.alive) continue;
            if (t < e.at - kTimeEpsilon) {
                Rewind(c);
                if (!s.alive) return false;
                continue;
            }
            const double ct = std::min(std::max(0.0, t - e.at), SpanOf(c));
            if (!c.reached || ct == c.time) continue;
            Goto(c, ct, false);
            if (!s.alive) return false;
        }
    }
    return true;
}

// Back to "not reached yet", showing the start values; OnStart does not run again.
void TweenSystem::Rewind(TweenSlot& c) {
    // started and the captured start values are kept, so the next pass replays from the same base,
    // while clearing reached, completed and loopsReported lets onComplete and onStepComplete fire
    // again.
    if (!c.reached || !c.alive) return;
    if (c.kind == TweenKind::Sequence) {
        for (size_t i = c.entries.size(); i-- > 0;) Rewind(At(c.entries[i].index));
    } else if (c.started) {
        if (!Apply(c, 0, 0.0, false)) return;
    }
    c.time = 0;
    c.reached = false;
    c.completed = false;
    c.loopsReported = 0;
    c.seqLoop = 0;
    c.seqLocal = 0;
}
