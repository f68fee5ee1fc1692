#pragma once

// Easing curves: the eased-fraction curves used by tweens, and the start/end curves (with their
// slopes) that drive motion such as the dash. Pure math.

// Curves of the tween facility: map an elapsed fraction t in 0..1 to an eased fraction (0 at t = 0,
// 1 at t = 1; back and elastic leave 0..1 in between).
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultEaseOvershoot = 1.70158f;  // back overshoot / elastic amplitude

// Eased fraction of `ease` at elapsed fraction `t` (clamped to 0..1; the ends are exact).
//  - Back: `overshootOrAmplitude` is the overshoot (in-out uses it x 1.525).
//  - Elastic: `overshootOrAmplitude` is the amplitude (values below 1 count as 1), `period` the
//    oscillation period as a fraction of the tween (0 or less: 0.3, in-out 0.45).
//  - Flash kinds blink: the value rises 0 -> 1, falls back, rises again ... and always settles
//    at 1, so a flashed tween from a to b still ends at b. `overshootOrAmplitude` is the number
//    of rises (rounded down, at least 1): 1 (and the default 1.70158) is a single smooth rise,
//    2 is rise-fall-rise, and so on, each leg a half cosine of equal length. `period` is how far
//    each fall returns: 0 all the way back to 0, 0.5 halfway, 1 not at all (clamped to 0..1).
//    InFlash packs the blinks towards the end (time squared), OutFlash towards the start,
//    InOutFlash towards the middle.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultEaseOvershoot,
               float period = 0.0f);

// Curve ids of the motion curves, in their fixed order (ids are stored as integers 0..31).
enum class EasingFunctionId : int {
    EaseInQuad = 0, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    Linear, Spring,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
};
inline constexpr int kEasingFunctionCount = 32;

// f(start, end, t): value going from `start` (t = 0, exact) to `end` (t = 1, exact); t is clamped
// to 0..1. Back uses overshoot 1.70158 (in-out 1.70158 x 1.525); elastic amplitude 1, period 0.3
// (in-out 0.45).
// The derivative is df/dt (per unit of t, so divide by the duration for a speed), analytic, taken
// at the clamped t. Where the true slope is infinite (circ curves at their steep ends) it is
// capped at 1e6 x (end - start).
using EasingFunction = float (*)(float start, float end, float t);

// Both return nullptr for an id outside 0..31.
EasingFunction GetEasingFunction(EasingFunctionId id);
EasingFunction GetEasingFunctionDerivative(EasingFunctionId id);
