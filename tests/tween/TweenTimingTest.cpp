/*
 * Checks in which frame things happen: completions, loop steps, sequence callbacks, and pauses by
 * handle or by time scale. Frames last 1/60 s, so expected frames are times multiplied by 60 and
 * rounded up. Inside a frame Time::frameCount() still holds the number of frames already finished,
 * so callbacks add 1 to name the current one. The time scale is global, and the fixture's TearDown
 * puts it back to 1 after each test.
 */
#include <cmath>

#include "tween/TweenFixture.hpp"

namespace {

using TweenTiming = TweenFixture;

// Made between frames: done on the ceil(length x 60)-th frame, for every way of timing something.
TEST_F(TweenTiming, CompletesOnTheFrameThatCoversItsLength) {
    struct Case {
        float delay, duration;
        int frames;
    };
    // For example, 0.02 s is 1.2 frames and ends on the second, while a delay of 0.5 s plus 0.3 s
    // is 48 frames. A length of zero still takes one frame.
    const Case cases[] = {
        {0, 0, 1},      {0, 0.01f, 1},  {0, 1 / 60.f, 1}, {0, 0.02f, 2},    {0, 0.1f, 6},
        {0, 0.2f, 12},  {0, 0.25f, 15}, {0, 0.3f, 18},    {0, 0.5f, 30},    {0, 0.7f, 42},
        {0, 1.2f, 72},  {0, 2.8f, 168}, {0.5f, 0.3f, 48}, {1.5f, 0.3f, 108}, {4, 0.3f, 258},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " duration " << c.duration);
        // The cases share one engine whose frame count keeps running, so completions are counted
        // from here.
        const int64_t base = Time::frameCount();
        int done[4] = {};  // frame of completion, counted from 1 after creation
        // k is captured by value because mark has returned long before the callback runs; done and
        // base outlive the callbacks and can be held by reference.
        auto mark = [&](int k) { return [&, k] { done[k] = static_cast<int>(Time::frameCount() + 1 - base); }; };
        float value = 0;
        Tween::To([&] { return value; }, [&](float v) { value = v; }, 2.f, c.duration)
            .SetDelay(c.delay)
            .OnComplete(mark(0));
        Tween::To([] { return 0.f; }, [](float) {}, 1.f, c.duration).SetDelay(c.delay).SetUpdate(true)
            .OnComplete(mark(1));
        Tween::DelayedCall(c.delay + c.duration, mark(2));
        // The same length once more, built from an interval for the delay and an empty call for
        // the duration.
        Tween::NewSequence().AppendInterval(c.delay).Append(Tween::DelayedCall(c.duration, {})).OnComplete(mark(3));
        // Two frames more than needed, so that a late timer reports the wrong frame instead of
        // just 0.
        Frames(c.frames + 2);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(done[k], c.frames) << "timer " << k;
        EXPECT_EQ(value, 2.f);
        EXPECT_EQ(tweens.ActiveCount(), 0);
    }
}

TEST_F(TweenTiming, MadeDuringAFrameItFirstAdvancesInTheNext) {
    auto* hook = GameObject::Create("Hook")->AddComponent<UpdateHook>();
    hook->fn = [&] {
        // Made in frame 5, it first advances in frame 6, and its 30 frames end on 35.
        if (Time::frameCount() + 1 == 5) Tween::DelayedCall(0.5f, Record("fromUpdate"));
    };
    // Fires in frame 6. The 0.5 s call made inside it ends on 36, and even the one with no delay
    // waits for frame 7 instead of running in the same update.
    Tween::DelayedCall(0.1f, [&] {
        Record("first")();
        Tween::DelayedCall(0.5f, Record("fromCallback"));
        Tween::DelayedCall(0, Record("zeroFromCallback"));
    });
    Frames(100);
    EXPECT_EQ(events, (std::vector<std::string>{"first@6", "zeroFromCallback@7", "fromUpdate@35", "fromCallback@36"}));
}

TEST_F(TweenTiming, ScaledTimeFollowsTheTimeScaleAndRealTimeIgnoresIt) {
    struct Case {
        float timeScale;
        int scaledFrames;  // 0: not by frame 100
    };
    // Half a second of game time takes 30 frames at scale 1, 60 at 0.5 and 15 at 2. At scale 0 it
    // does not pass, and done keeps its initial 0. The real-time pair needs 30 frames throughout.
    for (const Case c : {Case{1, 30}, Case{0.5f, 60}, Case{2, 15}, Case{0, 0}}) {
        SCOPED_TRACE(c.timeScale);
        Time::SetTimeScale(c.timeScale);
        const int64_t base = Time::frameCount();
        int done[4] = {};  // scaled tween, scaled call, real tween, real call
        auto mark = [&](int k) { return [&, k] { done[k] = static_cast<int>(Time::frameCount() + 1 - base); }; };
        float scaledValue = 0;
        Tween::To([&] { return scaledValue; }, [&](float v) { scaledValue = v; }, 1.f, 0.5f).OnComplete(mark(0));
        Tween::DelayedCall(0.5f, mark(1));
        Tween::To([] { return 0.f; }, [](float) {}, 1.f, 0.5f).SetUpdate(true).OnComplete(mark(2));
        Tween::DelayedCall(0.5f, mark(3), true);
        Frames(100);
        EXPECT_EQ(done[0], c.scaledFrames);
        EXPECT_EQ(done[1], c.scaledFrames);
        EXPECT_EQ(done[2], 30);
        EXPECT_EQ(done[3], 30);
        // The frozen timers must have kept their full length: 100 stopped frames plus 30 running
        // ones make 130.
        if (c.timeScale == 0) {
            EXPECT_EQ(scaledValue, 0.f);
            Time::SetTimeScale(1);
            Frames(30);
            EXPECT_EQ(done[0], 130);
            EXPECT_EQ(done[1], 130);
        }
        EXPECT_EQ(tweens.ActiveCount(), 0);
    }
}

TEST_F(TweenTiming, RealTimeDefaultRunsThroughAPauseUnlessAskedOtherwise) {
    // Set before the tweens are created; those that do not choose a clock themselves take this
    // default.
    tweens.SetDefaultUnscaled(true);
    Time::SetTimeScale(0);
    int done[3] = {};
    Tween::To([] { return 0.f; }, [](float) {}, 1.f, 0.5f).OnComplete([&] { done[0] = 1; });
    Tween::DelayedCall(0.5f, [&] { done[1] = 1; });
    Tween::DelayedCall(0.5f, [&] { done[2] = 1; }, false);  // explicitly game time
    Frames(30);
    EXPECT_EQ(done[0], 1);
    EXPECT_EQ(done[1], 1);
    EXPECT_EQ(done[2], 0);
}

TEST_F(TweenTiming, LoopsRestartYoyoIncrementalAndForever) {
    struct Case {
        int loops;
        LoopType type;
        int frames;  // of 0.1 s loops (6 frames each)
        int steps;
        float value;
        bool active;
    };
    // Eight frames are one loop and a third: Restart stands at 1/3, Yoyo is on its way back at 2/3
    // and Incremental is at 1 + 1/3. An endless Restart exactly on a loop's end, frame 60, already
    // shows the next loop's start, 0, while a finite one stays at its end, 1.
    const Case cases[] = {
        {3, LoopType::Restart, 18, 3, 1, false},     {3, LoopType::Restart, 8, 1, 1 / 3.f, true},
        {2, LoopType::Yoyo, 12, 2, 0, false},        {2, LoopType::Yoyo, 8, 1, 2 / 3.f, true},
        {3, LoopType::Yoyo, 18, 3, 1, false},        {3, LoopType::Incremental, 18, 3, 3, false},
        {3, LoopType::Incremental, 8, 1, 4 / 3.f, true}, {-1, LoopType::Restart, 60, 10, 0, true},
        {-1, LoopType::Yoyo, 63, 10, 0.5f, true},    {-1, LoopType::Yoyo, 69, 11, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " type " << int(c.type) << " frames " << c.frames);
        float value = 0;
        int steps = 0, completes = 0;
        TweenHandle h = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.1f)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnStepComplete([&] { ++steps; })
                            .OnComplete([&] { ++completes; });
        Frames(c.frames);
        EXPECT_EQ(steps, c.steps);
        EXPECT_NEAR(value, c.value, 1e-4);
        EXPECT_EQ(h.IsActive(), c.active);
        EXPECT_EQ(completes, c.active ? 0 : 1);
        // Some cases are still running here, and their setters refer to this iteration's value, so
        // they must go before it does.
        Tween::KillAll();
    }
}

TEST_F(TweenTiming, SequencePlacesTweensIntervalsAndCallbacks) {
    float a = 0, b = 0, c = 0;
    auto to = [](float& v, float duration) {
        return Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.f, duration).SetEase(Ease::Linear);
    };
    Sequence s = Tween::NewSequence();
    // On the timeline A takes 0 to 0.5 s, B joins it from 0 to 0.25 s, and the interval ends at 1
    // s, where cb1 sits. C is inserted from 0.25 to 0.35 s and cb0 at 0.2 s; neither makes the
    // sequence longer.
    s.Append(to(a, 0.5f).OnStart(Record("A.start")).OnComplete(Record("A.end")))
        .Join(to(b, 0.25f).OnComplete(Record("B.end")))
        .AppendInterval(0.5f)
        .AppendCallback(Record("cb1"))
        .Insert(0.25f, to(c, 0.1f).OnStart(Record("C.start")).OnComplete(Record("C.end")))
        .InsertCallback(0.2f, Record("cb0"))
        .OnComplete(Record("seq.end"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    Frames(15);
    EXPECT_NEAR(a, 0.5f, 1e-4);
    EXPECT_EQ(b, 1.f);
    Frames(100);
    // Each frame is its time multiplied by 60, so 0.35 s is 21. Order within a frame counts too: B
    // ends before C starts in frame 15, and cb1 comes before the end of the sequence in frame 60.
    EXPECT_EQ(events, (std::vector<std::string>{"A.start@1", "cb0@12", "B.end@15", "C.start@15", "C.end@21",
                                                "A.end@30", "cb1@60", "seq.end@60"}));
    EXPECT_EQ(a + b + c, 3.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTiming, PrependedIntervalsAndNestedSequences) {
    float v = 0;
    Sequence inner = Tween::NewSequence().AppendInterval(0.1f).AppendCallback(Record("inner"));
    Sequence outer = Tween::NewSequence();
    // Prepending 0.2 s shifts what was already added: v starts at 0.2 s, frame 12, and inner runs
    // from 0.3 to 0.4 s, so its callback and the outer one both fall on frame 24, inner first.
    outer.Append(Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.1f).OnStart(Record("v.start")))
        .Append(inner)
        .PrependInterval(0.2f)
        .AppendCallback(Record("outer"));
    EXPECT_FLOAT_EQ(outer.Duration(), 0.4f);
    EXPECT_TRUE(inner.IsActive());
    EXPECT_FALSE(inner.Kill());  // it belongs to the outer sequence now
    Frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"v.start@12", "inner@24", "outer@24"}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTiming, NestedTweensKeepTheirDelayAndLoops) {
    float v = 0;
    TweenHandle child = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.1f)
                            .SetDelay(0.1f)
                            .SetLoops(2, LoopType::Yoyo)
                            .OnStart(Record("start"))
                            .OnStepComplete(Record("step"));
    Sequence s = Tween::NewSequence().Append(child).AppendCallback(Record("cb"));
    // A delay of 0.1 s plus two loops of 0.1 s.
    EXPECT_FLOAT_EQ(s.Duration(), 0.3f);
    Frames(15);
    EXPECT_TRUE(child.IsActive());
    // Progress leaves out the delay: 0.25 s minus 0.1 s is 0.15 s of the 0.2 s of loops.
    EXPECT_NEAR(child.ElapsedPercentage(), 0.75f, 1e-4);
    Frames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"start@6", "step@12", "step@18", "cb@18"}));
    EXPECT_EQ(v, 0.f);
}

TEST_F(TweenTiming, SequenceLoopsReplayTheirCallbacks) {
    float v = 0;
    Sequence s = Tween::NewSequence();
    s.Append(Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.1f).SetEase(Ease::Linear))
        .AppendCallback(Record("cb"))
        .SetLoops(3)
        .OnStepComplete(Record("step"));
    Frames(3);
    EXPECT_NEAR(v, 0.5f, 1e-4);
    Frames(15);
    // Each loop takes 6 frames, and a callback at its very end runs before the step is reported.
    EXPECT_EQ(events, (std::vector<std::string>{"cb@6", "step@6", "cb@12", "step@12", "cb@18", "step@18"}));
    EXPECT_EQ(v, 1.f);
    EXPECT_FALSE(s.IsActive());

    Sequence yoyo = Tween::NewSequence();
    // Starts from the 1 that the first sequence left in v, so it goes from 1 to 2 and back again.
    yoyo.Append(Tween::To([&] { return v; }, [&](float x) { v = x; }, 2.f, 0.1f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Frames(6);
    EXPECT_NEAR(v, 2.f, 1e-4);
    Frames(3);
    EXPECT_NEAR(v, 1.5f, 1e-4);  // on its way back to the start it had (1)
    Frames(3);
    EXPECT_EQ(v, 1.f);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(TweenTiming, PausedTweensHoldTheirPlace) {
    float v = 0;
    TweenHandle h = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.5f);
    Frames(10);
    h.Pause();
    const float held = v;
    Frames(30);
    EXPECT_EQ(v, held);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    // Ten of the 30 frames had passed before the pause, and the 30 paused frames do not count, so
    // 20 remain.
    EXPECT_EQ(FramesUntil([&] { return !h.IsActive(); }), 20);
    EXPECT_EQ(v, 1.f);
}

}  // namespace
