/*
 * Checks two families of easing curves against known values and against each other. Motor curves
 * are looked up by id, run between any start and end value and come with a derivative; tween
 * curves are evaluated as a fraction with up to two shape parameters. A reference table ties the
 * families together at one point in time, and the other tests sweep the curves for their ends,
 * slopes, range and blinking. The helpers at the top build the lists of curves by casting
 * integers, so they depend on the numbering of the enums.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/tween/Ease.hpp"

namespace {

using Id = EasingFunctionId;

// Assumes ids without gaps from 0 up to the count.
std::vector<Id> AllIds() {
    std::vector<Id> ids;
    for (int i = 0; i < kEasingFunctionCount; ++i) ids.push_back(static_cast<Id>(i));
    return ids;
}

// InOutFlash has to remain the last enumerator, since a curve added after it would silently be
// left out of the sweep.
std::vector<Ease> AllEases() {
    std::vector<Ease> eases;
    for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) eases.push_back(static_cast<Ease>(i));
    return eases;
}

// These curves are held to exact end values. The bare formula doesn't give them: 2^(10 * (t - 1))
// at t = 0 is 2^-10, about 0.001, not 0.
bool IsExpo(Id id) { return id == Id::EaseInExpo || id == Id::EaseOutExpo || id == Id::EaseInOutExpo; }

// Points where a curve's slope jumps (bounce landings) or becomes infinite (in-out circ), or
// where the in-out halves meet.
std::vector<float> Kinks(Id id) {
    // The landings of the out-bounce, at about 0.364, 0.727 and 0.909. The in-bounce mirrors them,
    // so 0.364 becomes 0.636; the in-out version squeezes both into half the range, so 0.364 gives
    // 0.318 and 0.682.
    const std::vector<float> out = {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f};
    std::vector<float> k;
    switch (id) {
        case Id::EaseOutBounce: return out;
        case Id::EaseInBounce:
            for (float x : out) k.push_back(1.0f - x);
            return k;
        case Id::EaseInOutBounce:
            for (float x : out) {
                k.push_back(0.5f - 0.5f * x);
                k.push_back(0.5f + 0.5f * x);
            }
            k.push_back(0.5f);
            return k;
        default: return {0.5f};
    }
}

// Eased fraction at t = 0.3 (start 0, end 1), worked out from the textbook formulas; the second
// column checks the tween facility's curve of the same name, where there is one.
struct Reference {
    Id id;
    // When false, the ease column is a filler that is never read, as in the Spring row.
    bool hasEase;
    Ease ease;
    float value;
};
// The usual overshoot constant of back easing, which swings about 10 % past the end.
constexpr float kBack = 1.70158f;
// Rows must stay in id order, because the test indexes them by id. Two worked rows: EaseInOutQuad
// is 2 * 0.3 * 0.3 = 0.18, and EaseOutBounce is still before its first landing, so it is 7.5625 *
// 0.09 = 0.680625.
const Reference kReferences[] = {
    {Id::EaseInQuad, true, Ease::InQuad, 0.09f},
    {Id::EaseOutQuad, true, Ease::OutQuad, 0.51f},
    {Id::EaseInOutQuad, true, Ease::InOutQuad, 0.18f},
    {Id::EaseInCubic, true, Ease::InCubic, 0.027f},
    {Id::EaseOutCubic, true, Ease::OutCubic, 0.657f},
    {Id::EaseInOutCubic, true, Ease::InOutCubic, 0.108f},
    {Id::EaseInQuart, true, Ease::InQuart, 0.0081f},
    {Id::EaseOutQuart, true, Ease::OutQuart, 0.7599f},
    {Id::EaseInOutQuart, true, Ease::InOutQuart, 0.0648f},
    {Id::EaseInQuint, true, Ease::InQuint, 0.00243f},
    {Id::EaseOutQuint, true, Ease::OutQuint, 0.83193f},
    {Id::EaseInOutQuint, true, Ease::InOutQuint, 0.03888f},
    {Id::EaseInSine, true, Ease::InSine, 0.1089935f},
    {Id::EaseOutSine, true, Ease::OutSine, 0.4539905f},
    {Id::EaseInOutSine, true, Ease::InOutSine, 0.2061074f},
    {Id::EaseInExpo, true, Ease::InExpo, 0.0078125f},
    {Id::EaseOutExpo, true, Ease::OutExpo, 0.875f},
    {Id::EaseInOutExpo, true, Ease::InOutExpo, 0.03125f},
    {Id::EaseInCirc, true, Ease::InCirc, 0.0460608f},
    {Id::EaseOutCirc, true, Ease::OutCirc, 0.7141428f},
    {Id::EaseInOutCirc, true, Ease::InOutCirc, 0.1f},
    {Id::Linear, true, Ease::Linear, 0.3f},
    {Id::Spring, false, Ease::Linear, 0.7614199f},
    {Id::EaseInBounce, true, Ease::InBounce, 0.069375f},
    {Id::EaseOutBounce, true, Ease::OutBounce, 0.680625f},
    {Id::EaseInOutBounce, true, Ease::InOutBounce, 0.045f},
    {Id::EaseInBack, true, Ease::InBack, -0.08019954f},
    {Id::EaseOutBack, true, Ease::OutBack, 0.9071323f},
    {Id::EaseInOutBack, true, Ease::InOutBack, -0.07883348f},
    {Id::EaseInElastic, true, Ease::InElastic, -0.00390625f},
    {Id::EaseOutElastic, true, Ease::OutElastic, 0.875f},
    {Id::EaseInOutElastic, true, Ease::InOutElastic, 0.02393889f},
};

TEST(EaseTest, EveryCurveMatchesItsTextbookValue) {
    // Stops the test before the loop can read past the table, and makes a new id fail until it
    // gets a reference row.
    ASSERT_EQ(std::size(kReferences), static_cast<std::size_t>(kEasingFunctionCount));
    for (int i = 0; i < kEasingFunctionCount; ++i) {
        const Reference& r = kReferences[i];
        ASSERT_EQ(static_cast<int>(r.id), i);
        EXPECT_NEAR(GetEasingFunction(r.id)(0.0f, 1.0f, 0.3f), r.value, 2e-6f) << "id " << i;
        // Same curve stretched onto another range.
        EXPECT_NEAR(GetEasingFunction(r.id)(2.0f, -2.0f, 0.3f), 2.0f - 4.0f * r.value, 1e-5f)
            << "id " << i;
        if (!r.hasEase) continue;
        const bool elastic = r.ease == Ease::InElastic || r.ease == Ease::OutElastic ||
                             r.ease == Ease::InOutElastic;
        // The third argument shapes different curves in different ways. The table's elastic values
        // need 1 here, while its back values need the overshoot constant.
        EXPECT_NEAR(Evaluate(r.ease, 0.3f, elastic ? 1.0f : kBack), r.value, 2e-6f) << "id " << i;
    }
}

TEST(EaseTest, MotorCurvesStartAndEndOnTheirValues) {
    // Covers a rising and a falling range, one that starts below zero, and one of zero length,
    // where the curve has nowhere to go.
    const float ranges[][2] = {{0.0f, 1.0f}, {2.0f, -3.0f}, {-1.5f, 4.0f}, {5.0f, 5.0f}};
    for (Id id : AllIds()) {
        const EasingFunction f = GetEasingFunction(id);
        ASSERT_NE(f, nullptr);
        for (const auto& r : ranges) {
            const float s = r[0], e = r[1];
            if (IsExpo(id)) {
                EXPECT_EQ(f(s, e, 0.0f), s);
                EXPECT_EQ(f(s, e, 1.0f), e);
            }
            EXPECT_NEAR(f(s, e, 0.0f), s, 1e-4f) << static_cast<int>(id);
            EXPECT_NEAR(f(s, e, 1.0f), e, 1e-4f) << static_cast<int>(id);
            // No jump just inside the ends (expo and elastic tails are within 0.1 %, circ ends are steep).
            const float tol = 2e-3f * std::max(1.0f, std::fabs(e - s));
            // The limit must leave room for steep starts: the out-circ curve at 1e-6 is already at
            // sqrt(2e-6), about 0.0014 of the range, under the 0.002 allowed. The max keeps the
            // limit above zero for the range from 5 to 5.
            EXPECT_NEAR(f(s, e, 1e-6f), s, tol) << static_cast<int>(id);
            EXPECT_NEAR(f(s, e, 1.0f - 1e-6f), e, tol) << static_cast<int>(id);
            // Out-of-range times hold the ends.
            EXPECT_NEAR(f(s, e, -0.5f), s, 1e-4f);
            EXPECT_NEAR(f(s, e, 1.5f), e, 1e-4f);
        }
    }
}

TEST(EaseTest, TweenCurvesStartAtZeroAndEndAtOne) {
    const float params[][2] = {{kBack, 0.0f}, {1.0f, 0.0f}, {3.0f, 0.5f}, {2.0f, 1.0f}};
    for (Ease ease : AllEases()) {
        for (const auto& p : params) {
            const int i = static_cast<int>(ease);
            // Exact equality, whatever the parameters, so a finished tween lands on its target
            // without a rounding residue.
            EXPECT_EQ(Evaluate(ease, 0.0f, p[0], p[1]), 0.0f) << i;
            EXPECT_EQ(Evaluate(ease, 1.0f, p[0], p[1]), 1.0f) << i;
            EXPECT_NEAR(Evaluate(ease, 1e-6f, p[0], p[1]), 0.0f, 3e-3f) << i;
            EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-6f, p[0], p[1]), 1.0f, 3e-3f) << i;
        }
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

// Compares each derivative with the slope measured between two nearby points. Both are taken per
// unit of normalized time and include the range, here 3, so a derivative that forgot to scale by
// end minus start would fail.
TEST(EaseTest, DerivativesMatchFiniteDifferences) {
    constexpr float h = 1e-3f;
    const float s = -1.0f, e = 2.0f;
    for (Id id : AllIds()) {
        const EasingFunction f = GetEasingFunction(id);
        const EasingFunction df = GetEasingFunctionDerivative(id);
        ASSERT_NE(df, nullptr);
        const std::vector<float> kinks = Kinks(id);
        for (int i = 0; i < 50; ++i) {
            // Samples lie mid-cell at 0.01, 0.03 and so on up to 0.99, so t - h and t + h stay
            // inside the curve and never touch the clamped ends.
            const float t = (static_cast<float>(i) + 0.5f) / 50.0f;
            // A measurement across a kink mixes two slopes and matches neither. For the out-bounce
            // this drops t = 0.73 and t = 0.91, which lie within 0.003 of landings.
            if (std::any_of(kinks.begin(), kinks.end(),
                            [&](float k) { return std::fabs(t - k) < 3 * h; }))
                continue;
            const float fd = (f(s, e, t + h) - f(s, e, t - h)) / (2 * h);
            const float d = df(s, e, t);
            // Relative for steep slopes and absolute below a slope of 1, where a relative limit
            // would shrink towards zero.
            EXPECT_NEAR(d, fd, 5e-3f * std::max(1.0f, std::fabs(d)))
                << "id " << static_cast<int>(id) << " t " << t;
        }
    }
}

// The derivative is per unit of normalized time, so dividing by the duration gives a speed: 2 * 3
// / 0.2 = 30 units a second, twice the average of 3 / 0.2 = 15.
TEST(EaseTest, OutQuadDashStartsAtTwiceTheAverageSpeedAndStops) {
    const EasingFunction f = GetEasingFunction(Id::EaseOutQuad);
    const EasingFunction df = GetEasingFunctionDerivative(Id::EaseOutQuad);
    constexpr float distance = 3.0f;   // units
    constexpr float duration = 0.2f;   // s
    EXPECT_FLOAT_EQ(df(0, distance, 0.0f), 2 * distance);
    EXPECT_FLOAT_EQ(df(0, distance, 0.0f) / duration, 30.0f);
    EXPECT_FLOAT_EQ(df(0, distance, 0.5f), distance);  // falls linearly
    EXPECT_FLOAT_EQ(df(0, distance, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(f(0, distance, 1.0f), distance);
}

TEST(EaseTest, MonotonicCurvesStayBetweenStartAndEnd) {
    std::vector<Id> ids;
    // Depends on the enum order: the curves that never turn back form one block that ends with
    // Linear, and spring, bounce, back and elastic come after it.
    for (int i = static_cast<int>(Id::EaseInQuad); i <= static_cast<int>(Id::Linear); ++i)
        ids.push_back(static_cast<Id>(i));
    for (Id id : ids) {
        const EasingFunction f = GetEasingFunction(id);
        const EasingFunction df = GetEasingFunctionDerivative(id);
        float prev = f(1.0f, 4.0f, 0.0f);
        for (int i = 1; i <= 200; ++i) {
            const float t = static_cast<float>(i) / 200.0f;
            const float v = f(1.0f, 4.0f, t);
            // The small slack absorbs rounding between neighbouring samples, while the range
            // limits below have none.
            EXPECT_GE(v, prev - 1e-6f) << static_cast<int>(id) << " t " << t;
            EXPECT_GE(v, 1.0f);
            EXPECT_LE(v, 4.0f);
            EXPECT_GE(df(1.0f, 4.0f, t), 0.0f) << static_cast<int>(id) << " t " << t;
            prev = v;
        }
    }
}

// The counterpart of the monotonic test. The bounce curves are in neither list, since they fall
// back between landings but don't leave the range.
TEST(EaseTest, BackElasticAndSpringOvershoot) {
    const Id ids[] = {Id::Spring,        Id::EaseInBack,     Id::EaseOutBack,
                      Id::EaseInOutBack, Id::EaseInElastic,  Id::EaseOutElastic,
                      Id::EaseInOutElastic};
    for (Id id : ids) {
        const EasingFunction f = GetEasingFunction(id);
        bool outside = false;
        for (int i = 1; i < 200; ++i) {
            const float v = f(0.0f, 1.0f, static_cast<float>(i) / 200.0f);
            outside = outside || v < -1e-3f || v > 1.0f + 1e-3f;
        }
        EXPECT_TRUE(outside) << static_cast<int>(id);
    }
}

TEST(EaseTest, OutOfRangeIdsHaveNoCurve) {
    // One below the first id, the first one past the last, and one far outside. Callers can
    // therefore detect a bad id by the null result.
    for (int i : {-1, kEasingFunctionCount, 1000}) {
        EXPECT_EQ(GetEasingFunction(static_cast<Id>(i)), nullptr);
        EXPECT_EQ(GetEasingFunctionDerivative(static_cast<Id>(i)), nullptr);
    }
}

TEST(EaseTest, FlashBlinksAndSettlesOnTheEnd) {
    struct Case {
        // A count of n gives 2n - 1 legs, alternately rising and falling, and t * (2n - 1) tells
        // which leg is running. With three flashes t = 0.3 is leg position 1.5, halfway down the
        // first fall, hence 0.5. With depth 0.5 a fall ends at 0.5, so t = 0.7, at position 3.5,
        // is halfway between 1 and 0.5, hence 0.75.
        float count, depth, t, expected;
    };
    const Case cases[] = {
        // Default parameters: one smooth rise.
        {kBack, 0.0f, 0.5f, 0.5f},
        {1.0f, 0.0f, 0.25f, 0.5f - 0.5f * std::cos(0.25f * 3.14159265f)},
        // Three flashes: five legs up, down, up, down, up.
        {3.0f, 0.0f, 0.2f, 1.0f},
        {3.0f, 0.0f, 0.4f, 0.0f},
        {3.0f, 0.0f, 0.6f, 1.0f},
        {3.0f, 0.0f, 0.8f, 0.0f},
        {3.0f, 0.0f, 0.3f, 0.5f},
        {3.9f, 0.0f, 0.4f, 0.0f},  // counts round down
        // Depth 0.5: the falls stop halfway.
        {3.0f, 0.5f, 0.4f, 0.5f},
        {3.0f, 0.5f, 0.7f, 0.75f},
        // Nonsense counts count as one flash.
        {0.0f, 0.0f, 0.5f, 0.5f},
        {-5.0f, 0.0f, 0.5f, 0.5f},
        {std::nanf(""), 0.0f, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(Ease::Flash, c.t, c.count, c.depth), c.expected, 1e-5f)
            << c.count << " " << c.depth << " " << c.t;

    // The warped kinds move the blinks in time but keep their number and their end.
    int peaks = 0;
    float prev = 0.0f;
    bool rising = true;
    for (int i = 1; i <= 1000; ++i) {
        const float v = Evaluate(Ease::InFlash, static_cast<float>(i) / 1000.0f, 3.0f, 0.0f);
        // Counts a peak at the first falling sample after a rise. Equal neighbours count as
        // rising, so a flat top isn't counted twice.
        if (rising && v < prev) ++peaks;
        rising = v >= prev;
        prev = v;
    }
    EXPECT_EQ(peaks, 2);  // the third rise ends on 1 at t = 1
    // Plain Flash is at 0.5 at both probes, halfway down its first fall at 0.3 and halfway up its
    // first rise at 0.1. The version with a slow start has to read lower there, and the one with a
    // fast start higher.
    EXPECT_LT(Evaluate(Ease::InFlash, 0.3f, 3.0f), Evaluate(Ease::Flash, 0.3f, 3.0f));
    EXPECT_GT(Evaluate(Ease::OutFlash, 0.1f, 3.0f), Evaluate(Ease::Flash, 0.1f, 3.0f));
}

}  // namespace
