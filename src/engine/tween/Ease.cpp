/*
 * Computes easing curves as a value and its analytic slope, built from a few base shapes. Two
 * tables turn a public id into a Shape: Evaluate looks its row up at run time, while the motion
 * curves bind theirs at compile time as template instances kept in function pointer arrays. Both
 * paths meet in Unit, which sends Linear, Spring and Elastic to their own formulas and derives the
 * rest from an ease-in half through Compose. Flash yields no slope, so Evaluate calls it directly.
 * The entry points settle or clamp t first, so the formulas only have to be right within 0..1.
 */
#include "engine/tween/Ease.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

constexpr float kPi = 3.14159265358979f;
// Needed for the slopes: the derivative of 2^(10t) is 10 ln2 times the value.
constexpr float kLn2 = 0.693147180559945f;
constexpr float kBackInOutScale = 1.525f;      // in-out back stretches its overshoot
constexpr float kElasticPeriod = 0.3f;         // fraction of the curve per oscillation
constexpr float kElasticInOutPeriod = 0.45f;
constexpr float kMinCircRoot = 1e-6f;          // caps the infinite slope of circ ends
// Bounds the leg count in Flash to 2e6 - 1, which fits an int and is still exact as a float.
constexpr float kMaxFlashes = 1e6f;

// Value and slope of a unit curve (0 -> 1 over t in 0..1).
struct Point {
    float v;
    float d;
};

enum class Family { Linear, Pow, Sine, Expo, Circ, Back, Elastic, Bounce, Spring, Flash };
enum class Mode { In, Out, InOut };

struct Shape {
    Family family;
    Mode mode;
    int power;  // Pow: the exponent; Flash: 1 when the mode warps time, 0 for plain Flash
};

// Each formula reads only its own fields; Evaluate fills overshoot and amplitude from the same
// argument.
struct Params {
    float overshoot;  // back
    float amplitude;  // elastic
    float period;     // elastic period, or flash depth
};

// The loop leaves p = t^(n-1), which serves both results: for n = 3 and t = 0.5, p is 0.25, the
// value 0.125 and the slope 0.75.
Point InPow(float t, int n) {
    float p = 1.0f;  // t^(n-1)
    for (int i = 1; i < n; ++i) p *= t;
    return {p * t, static_cast<float>(n) * p};
}

Point InSine(float t) {
    const float a = t * kPi * 0.5f;
    return {1.0f - std::cos(a), kPi * 0.5f * std::sin(a)};
}

Point InExpo(float t) {
    // Exactly 0 at the start so that out/in-out variants land exactly on their ends too.
    const float e = std::exp2(10.0f * (t - 1.0f));
    // At t = 0 the formula gives 2^-10, about 0.001. Only the value is forced to 0; the slope
    // stays at about 0.007.
    return {t <= 0.0f ? 0.0f : e, 10.0f * kLn2 * e};
}

Point InCirc(float t) {
    // The max keeps the root from turning NaN should t pass 1. At t = 1 the root is 0, and the
    // slope becomes 1 / 1e-6 = 1e6.
    const float r = std::sqrt(std::max(1.0f - t * t, 0.0f));
    return {1.0f - r, t / std::max(r, kMinCircRoot)};
}

// The value is (s+1)t^3 - s t^2: negative until t = s/(s+1), about 0.63 for an overshoot of
// 1.70158, and 1 at t = 1 whatever s is.
Point InBack(float t, float s) {
    return {t * t * ((s + 1.0f) * t - s), 3.0f * (s + 1.0f) * t * t - 2.0f * s * t};
}

// Four parabolic hops of shrinking height, the last landing on 1.
Point OutBounce(float t) {
    // k is w squared, so the first parabola k t^2 reaches 1 exactly at t = 1/w.
    constexpr float k = 7.5625f;
    constexpr float w = 2.75f;
    float offset = 0.0f;
    float lift = 0.0f;
    if (t < 1.0f / w) {
    } else if (t < 2.0f / w) {
        // Each later hop is centred on its offset and has height 1 at both borders, so the pieces
        // join. Here x runs from -0.5/w to 0.5/w, where k x^2 is 0.25, and 0.25 + 0.75 = 1.
        offset = 1.5f / w;
        lift = 0.75f;
    } else if (t < 2.5f / w) {
        offset = 2.25f / w;
        lift = 0.9375f;
    } else {
        offset = 2.625f / w;
        lift = 0.984375f;
    }
    const float x = t - offset;
    return {k * x * x + lift, 2.0f * k * x};
}

Point InBounce(float t) {
    // Mirrored in time and in value; the two sign changes cancel, so the slope carries over as it
    // is.
    const Point o = OutBounce(1.0f - t);
    return {1.0f - o.v, o.d};
}

// Compose calls InPow itself for Pow, as it needs the exponent. A family without a case comes out
// linear.
Point In(Family family, float t, float overshoot) {
    switch (family) {
        case Family::Sine: return InSine(t);
        case Family::Expo: return InExpo(t);
        case Family::Circ: return InCirc(t);
        case Family::Back: return InBack(t, overshoot);
        case Family::Bounce: return InBounce(t);
        default: return {t, 1.0f};
    }
}

// Derives all modes from the ease-in curve. Out runs it backwards and upside down; InOut squeezes
// it into the first half and its mirror image into the second, meeting at 0.5. Quad InOut at t =
// 0.75 takes in(0.5) = 0.25 and returns 1 - 0.125 = 0.875 with slope 1.
Point Compose(Shape shape, float t, const Params& p) {
    auto in = [&](float x, float overshoot) {
        return shape.family == Family::Pow ? InPow(x, shape.power) : In(shape.family, x, overshoot);
    };
    switch (shape.mode) {
        case Mode::In: return in(t, p.overshoot);
        case Mode::Out: {
            const Point r = in(1.0f - t, p.overshoot);
            return {1.0f - r.v, r.d};
        }
        case Mode::InOut: {
            const float s = p.overshoot * kBackInOutScale;
            if (t < 0.5f) {
                const Point r = in(2.0f * t, s);
                // The factor 2 from the inner 2t cancels the 0.5, so the slope passes through
                // unscaled; the second half works the same way.
                return {0.5f * r.v, r.d};
            }
            const Point r = in(2.0f - 2.0f * t, s);
            return {1.0f - 0.5f * r.v, r.d};
        }
    }
    return {t, 1.0f};
}

// Exponentially decaying sine. Not a mirror image between in and out once the amplitude exceeds
// 1, so each mode is written out.
Point Elastic(Mode mode, float t, float amplitude, float period) {
    // The asin below needs an argument of at most 1, so smaller amplitudes, and NaN, become 1.
    const float a = amplitude >= 1.0f ? amplitude : 1.0f;
    const float p = period > 0.0f ? period
                                  : (mode == Mode::InOut ? kElasticInOutPeriod : kElasticPeriod);
    const float w = 2.0f * kPi / p;
    const float s = std::asin(1.0f / a) / w;  // phase that puts the curve on its end value
    const float decay = 10.0f * kLn2;
    switch (mode) {
        case Mode::In: {
            const float x = t - 1.0f;
            const float e = std::exp2(10.0f * x);
            const float ang = (x - s) * w;
            return {-a * e * std::sin(ang), -a * e * (decay * std::sin(ang) + w * std::cos(ang))};
        }
        case Mode::Out: {
            const float e = std::exp2(-10.0f * t);
            const float ang = (t - s) * w;
            return {a * e * std::sin(ang) + 1.0f,
                    a * e * (w * std::cos(ang) - decay * std::sin(ang))};
        }
        case Mode::InOut: {
            // x runs from -1 to 1, and both branches give 0.5 at x = 0. The slopes lack the 0.5
            // because dx/dt is 2.
            const float x = 2.0f * t - 1.0f;
            const float ang = (x - s) * w;
            if (x < 0.0f) {
                const float e = std::exp2(10.0f * x);
                return {-0.5f * a * e * std::sin(ang),
                        -a * e * (decay * std::sin(ang) + w * std::cos(ang))};
            }
            const float e = std::exp2(-10.0f * x);
            return {0.5f * a * e * std::sin(ang) + 1.0f,
                    a * e * (w * std::cos(ang) - decay * std::sin(ang))};
        }
    }
    return {t, 1.0f};
}

// Overshoots and wobbles before settling: (sin(pi t (0.2 + 2.5 t^3)) (1-t)^2.2 + t) (1 + 1.2 (1-t)).
Point Spring(float t) {
    const float u = 1.0f - t;
    const float phase = kPi * t * (0.2f + 2.5f * t * t * t);
    const float dPhase = kPi * (0.2f + 10.0f * t * t * t);
    const float damp = std::pow(u, 2.2f);
    const float dDamp = -2.2f * std::pow(u, 1.2f);
    const float g = std::sin(phase) * damp + t;
    // Product and chain rule on the damped sine; the return value then adds g times the slope of
    // h, which is -1.2.
    const float dg = std::cos(phase) * dPhase * damp + std::sin(phase) * dDamp + 1.0f;
    const float h = 1.0f + 1.2f * u;
    return {g * h, dg * h - 1.2f * g};
}

// Blinks 0 -> 1 -> depth -> 1 ... ending on 1; see Evaluate in the header.
float Flash(Mode mode, bool warped, float t, float count, float depth) {
    float x = t;
    if (warped) {
        // Warps time only. The empty Params do no harm, since Pow reads none of them.
        const Point w = Compose({Family::Pow, mode, 2}, t, {});
        x = w.v;
    }
    // The 1e-4 makes a count just short of a whole number, such as 2.99995, count as 3. NaN gives
    // one rise.
    const float flashes = count >= 1.0f ? std::floor(std::min(count, kMaxFlashes) + 1e-4f) : 1.0f;
    // n rises have n - 1 falls between them, so the legs start and end with a rise. Two rises make
    // 3 legs: unwarped t = 0.5 gives pos 1.5, leg 1, s = 0.5 and, at depth 0, the value 0.5.
    const int legs = 2 * static_cast<int>(flashes) - 1;
    const float pos = x * static_cast<float>(legs);
    const int leg = std::clamp(static_cast<int>(pos), 0, legs - 1);
    const float s = 0.5f * (1.0f - std::cos(kPi * (pos - static_cast<float>(leg))));
    const float low = depth > 0.0f ? std::min(depth, 1.0f) : 0.0f;
    if (leg == 0) return s;
    if (leg % 2 == 1) return 1.0f - (1.0f - low) * s;
    return low + (1.0f - low) * s;
}

// Flash must be handled by the caller: here it would pass through Compose and come out linear.
Point Unit(Shape shape, float t, const Params& p) {
    switch (shape.family) {
        case Family::Linear: return {t, 1.0f};
        case Family::Spring: return Spring(t);
        case Family::Elastic: return Elastic(shape.mode, t, p.amplitude, p.period);
        default: return Compose(shape, t, p);
    }
}

// Indexed by the numeric value of Ease, so the rows must follow the order of the enum.
constexpr Shape kEaseShapes[] = {
    {Family::Linear, Mode::In, 1},
    {Family::Sine, Mode::In, 0},    {Family::Sine, Mode::Out, 0},    {Family::Sine, Mode::InOut, 0},
    {Family::Pow, Mode::In, 2},     {Family::Pow, Mode::Out, 2},     {Family::Pow, Mode::InOut, 2},
    {Family::Pow, Mode::In, 3},     {Family::Pow, Mode::Out, 3},     {Family::Pow, Mode::InOut, 3},
    {Family::Pow, Mode::In, 4},     {Family::Pow, Mode::Out, 4},     {Family::Pow, Mode::InOut, 4},
    {Family::Pow, Mode::In, 5},     {Family::Pow, Mode::Out, 5},     {Family::Pow, Mode::InOut, 5},
    {Family::Expo, Mode::In, 0},    {Family::Expo, Mode::Out, 0},    {Family::Expo, Mode::InOut, 0},
    {Family::Circ, Mode::In, 0},    {Family::Circ, Mode::Out, 0},    {Family::Circ, Mode::InOut, 0},
    {Family::Back, Mode::In, 0},    {Family::Back, Mode::Out, 0},    {Family::Back, Mode::InOut, 0},
    {Family::Elastic, Mode::In, 0}, {Family::Elastic, Mode::Out, 0}, {Family::Elastic, Mode::InOut, 0},
    {Family::Bounce, Mode::In, 0},  {Family::Bounce, Mode::Out, 0},  {Family::Bounce, Mode::InOut, 0},
    {Family::Flash, Mode::In, 0},   // plain Flash: no time warp
    {Family::Flash, Mode::In, 1},   {Family::Flash, Mode::Out, 1},   {Family::Flash, Mode::InOut, 1},
};
// Catches a missing or extra row, but not two swapped ones.
static_assert(std::size(kEaseShapes) == static_cast<std::size_t>(Ease::InOutFlash) + 1);

// Indexed by EasingFunctionId, whose order differs from that of Ease.
constexpr Shape kMotorShapes[] = {
    {Family::Pow, Mode::In, 2},     {Family::Pow, Mode::Out, 2},     {Family::Pow, Mode::InOut, 2},
    {Family::Pow, Mode::In, 3},     {Family::Pow, Mode::Out, 3},     {Family::Pow, Mode::InOut, 3},
    {Family::Pow, Mode::In, 4},     {Family::Pow, Mode::Out, 4},     {Family::Pow, Mode::InOut, 4},
    {Family::Pow, Mode::In, 5},     {Family::Pow, Mode::Out, 5},     {Family::Pow, Mode::InOut, 5},
    {Family::Sine, Mode::In, 0},    {Family::Sine, Mode::Out, 0},    {Family::Sine, Mode::InOut, 0},
    {Family::Expo, Mode::In, 0},    {Family::Expo, Mode::Out, 0},    {Family::Expo, Mode::InOut, 0},
    {Family::Circ, Mode::In, 0},    {Family::Circ, Mode::Out, 0},    {Family::Circ, Mode::InOut, 0},
    {Family::Linear, Mode::In, 1},  {Family::Spring, Mode::In, 0},
    {Family::Bounce, Mode::In, 0},  {Family::Bounce, Mode::Out, 0},  {Family::Bounce, Mode::InOut, 0},
    {Family::Back, Mode::In, 0},    {Family::Back, Mode::Out, 0},    {Family::Back, Mode::InOut, 0},
    {Family::Elastic, Mode::In, 0}, {Family::Elastic, Mode::Out, 0}, {Family::Elastic, Mode::InOut, 0},
};
static_assert(std::size(kMotorShapes) == kEasingFunctionCount);

// Period 0 makes Elastic pick the default for its mode.
constexpr Params kMotorParams = {kDefaultEaseOvershoot, 1.0f, 0.0f};

// The id is a template argument because a plain function pointer has no room to carry it.
template <std::size_t Id>
float MotorValue(float start, float end, float t) {
    // Written as a negation so that NaN also returns start.
    if (!(t > 0.0f)) return start;
    if (t >= 1.0f) return end;
    return start + (end - start) * Unit(kMotorShapes[Id], t, kMotorParams).v;
}

template <std::size_t Id>
float MotorSlope(float start, float end, float t) {
    // Outside 0..1 the slope is that of the nearer end, not zero; NaN counts as 0.
    const float x = t > 0.0f ? std::min(t, 1.0f) : 0.0f;
    return (end - start) * Unit(kMotorShapes[Id], x, kMotorParams).d;
}

// Expands to the addresses of MotorValue<0>, MotorValue<1> and so on, so an array position equals
// its curve id.
template <std::size_t... I>
constexpr std::array<EasingFunction, sizeof...(I)> MakeValues(std::index_sequence<I...>) {
    return {&MotorValue<I>...};
}
template <std::size_t... I>
constexpr std::array<EasingFunction, sizeof...(I)> MakeSlopes(std::index_sequence<I...>) {
    return {&MotorSlope<I>...};
}

constexpr auto kMotorValues = MakeValues(std::make_index_sequence<kEasingFunctionCount>{});
constexpr auto kMotorSlopes = MakeSlopes(std::make_index_sequence<kEasingFunctionCount>{});

}  // namespace

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // A negative value wraps to a huge index, so one comparison rejects every unknown ease, which
    // then runs linearly.
    const auto index = static_cast<std::size_t>(ease);
    if (index >= std::size(kEaseShapes)) return t;
    const Shape shape = kEaseShapes[index];
    if (shape.family == Family::Flash)
        return Flash(shape.mode, shape.power != 0, t, overshootOrAmplitude, period);
    return Unit(shape, t, {overshootOrAmplitude, overshootOrAmplitude, period}).v;
}

EasingFunction GetEasingFunction(EasingFunctionId id) {
    const int i = static_cast<int>(id);
    return i >= 0 && i < kEasingFunctionCount ? kMotorValues[static_cast<std::size_t>(i)] : nullptr;
}

EasingFunction GetEasingFunctionDerivative(EasingFunctionId id) {
    const int i = static_cast<int>(id);
    return i >= 0 && i < kEasingFunctionCount ? kMotorSlopes[static_cast<std::size_t>(i)] : nullptr;
}
