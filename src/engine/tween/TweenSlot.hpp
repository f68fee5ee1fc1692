#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"

class Transform;

// Internal to the tween facility: one pooled tween. Slots are reused; their vectors and strings
// keep their capacity so that a warm pool creates tweens without allocating.

enum class TweenKind : uint8_t { Empty, Value, Jump, Punch, Shake, Sequence };

// Where the value goes.
enum class TweenProperty : uint8_t {
    None,
    Custom,  // the accessor
    Alpha,   // the alpha of the colour accessor
    Position, PositionX, PositionY,
    LocalPosition, LocalPositionX, LocalPositionY,
    Scale,
    Rotation, LocalRotation,
};

enum class TweenHome : uint8_t { Free, Pending, Active, Child };

template <class T>
struct TweenAccessor {
    std::function<T()> get;
    std::function<void(T)> set;
};
using TweenAccessors = std::variant<std::monostate, TweenAccessor<float>, TweenAccessor<int>,
                                    TweenAccessor<Vec3>, TweenAccessor<Color>>;

struct TweenSequenceEntry {
    uint32_t index;  // the child slot
    double at;       // start on the sequence's timeline, seconds
};

struct TweenSlot {
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    // Hot: read on every advance.
    double time = 0;      // on the tween's own timeline, delay included
    double duration = 0;  // one loop
    double delay = 0;
    int loops = 1;  // -1: for ever
    int loopsReported = 0;
    TweenKind kind = TweenKind::Empty;
    TweenProperty property = TweenProperty::None;
    TweenHome home = TweenHome::Free;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool alive = false;
    bool started = false;    // start values captured, OnStart ran
    bool completed = false;  // at the end of its last loop
    bool reached = false;    // nested: the parent's time has come to it
    bool paused = false;
    bool unscaled = false;
    bool relative = false;
    bool hasTarget = false;
    bool completeRequested = false;
    int busy = 0;  // advances or completions in progress on this top-level tween
    float overshoot = kDefaultEaseOvershoot;
    float period = 0;
    float start[4] = {};
    float change[4] = {};
    float endIn[4] = {};  // end value as given (offset when relative); punch vector; shake strength
    float param[3] = {};  // jump: power, count; punch: segments, elasticity; shake: segments, randomness
    Ref<Transform> transform;
    Ref<Object> target;
    uint32_t index = 0;  // own place in the pool
    uint32_t generation = 1;
    uint32_t parent = kNone;
    int64_t eligibleFrame = 0;

    // Sequences.
    std::vector<TweenSequenceEntry> entries;
    double lastInsert = 0;
    int seqLoop = 0;
    double seqLocal = 0;

    TweenAccessors accessors;
    std::vector<Vec3> keys;  // shake offsets

    bool hasIntId = false;
    int intId = 0;
    std::string stringId;  // empty: none

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
};
