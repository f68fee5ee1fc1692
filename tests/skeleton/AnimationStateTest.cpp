#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/skeleton/AnimationState.hpp"
#include "skeleton/RigFixture.hpp"

namespace {
struct Posed {
    SkeletonDataHandle data = LoadTestRig();
    Skeleton skeleton{data};
    AnimationState state{data};
    void Step(float seconds, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            state.Update(seconds / float(steps));
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
        }
    }
    float thigh() { return skeleton.FindBone("thigh")->rotation; }
    float hipY() { return skeleton.FindBone("hip")->y; }
};

TEST(AnimationState, SetPlaysLoopsAndReportsItsEntry) {
    Posed p;
    ASSERT_NE(p.data, nullptr);
    TrackEntryHandle e = p.state.SetAnimation(0, "Swing", true);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(p.state.GetCurrent(0), e);
    EXPECT_EQ(e->animationName(), "Swing");
    EXPECT_FLOAT_EQ(e->duration(), 1.f);  // from the last key
    int completes = 0, mids = 0;
    e->onComplete = [&](TrackEntry&) { ++completes; };
    e->onEvent = [&](TrackEntry&, const std::string& name) { mids += name == "mid"; };
    p.Step(0.25f);
    EXPECT_NEAR(p.thigh(), 10 + 22.5f, 1e-3);  // setup 10 plus a quarter of the swing
    p.Step(2.0f, 40);                            // two more loops
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(mids, 2);
    EXPECT_NEAR(p.thigh(), 10 + 22.5f, 1e-2);
    EXPECT_EQ(p.state.SetAnimation(0, "Nope", true), nullptr);
}

TEST(AnimationState, OnceHoldsTheLastPoseAndCompletesOnce) {
    Posed p;
    TrackEntryHandle e = p.state.SetAnimation(0, "Swing", false);
    int completes = 0;
    e->onComplete = [&](TrackEntry&) { ++completes; };
    p.Step(3.f, 30);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(e->isComplete());
    EXPECT_NEAR(p.thigh(), 100.f, 1e-3);
}

TEST(AnimationState, QueuedEntriesStartAfterTheirDelay) {
    struct Case {
        float delay;
        float startsAt;  // seconds after the first entry started
    };
    // "Still" lasts 2 s; Swing->Lift has no mix entry from Still: the default 0.2 s mix.
    const Case cases[] = {{0.7f, 0.7f}, {0.f, 2.f - 0.2f}, {-0.5f, 2.f - 0.5f - 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        Posed p;
        p.state.SetAnimation(0, "Still", false);
        TrackEntryHandle queued = p.state.AddAnimation(0, "Swing", false, c.delay);
        ASSERT_NE(queued, nullptr);
        float t = 0;
        while (p.state.GetCurrent(0) != queued && t < 5) {
            p.Step(0.01f);
            t += 0.01f;
        }
        EXPECT_NEAR(t, c.startsAt, 0.011f);
        EXPECT_EQ(p.state.GetCurrent(0)->mixingFrom()->animationName(), "Still");
    }
}

TEST(AnimationState, MixingBlendsAndEmptyAnimationFadesToSetup) {
    Posed p;
    p.state.SetAnimation(0, "Swing", false);
    p.Step(1.f, 10);  // thigh at 100
    TrackEntryHandle lift = p.state.SetAnimation(0, "Lift", false);
    EXPECT_FLOAT_EQ(lift->mixDuration, 0.4f);
    p.Step(0.2f, 4);  // half way through the mix: the thigh is half way back to its setup pose
    EXPECT_NEAR(p.thigh(), 55.f, 1.f);
    p.Step(0.3f, 6);
    EXPECT_NEAR(p.thigh(), 10.f, 1e-3);
    EXPECT_EQ(lift->mixingFrom(), nullptr);
    // Lift ended at y + 2; an empty animation brings the hip down over 0.5 s and clears the track.
    p.state.SetEmptyAnimation(0, 0.5f);
    p.Step(0.25f, 5);
    EXPECT_NEAR(p.hipY(), 2.f, 0.05f);
    p.Step(0.5f, 5);
    EXPECT_NEAR(p.hipY(), 1.f, 1e-3);
    EXPECT_EQ(p.state.GetCurrent(0), nullptr);
}

TEST(AnimationState, TimeScalesAndSlotTimelines) {
    Posed p;
    p.state.timeScale = 2;
    TrackEntryHandle e = p.state.SetAnimation(0, "Lift", false);
    e->timeScale = 0.5f;  // together: real time
    p.Step(0.3f, 3);
    EXPECT_NEAR(e->trackTime(), 0.3f, 1e-4);
    const Slot* body = p.skeleton.FindSlot("body");
    EXPECT_EQ(body->data->attachments[size_t(body->attachment)].name, "alt");
    EXPECT_NEAR(body->color.a, 0.4f, 1e-3);
    // Code that sets an attachment wins over the animation until the setup pose is restored.
    ASSERT_TRUE(p.skeleton.SetAttachment("body", "box"));
    p.Step(0.1f);
    EXPECT_EQ(body->data->attachments[size_t(body->attachment)].name, "box");
    EXPECT_FALSE(p.skeleton.SetAttachment("body", "nope"));
    EXPECT_FALSE(p.skeleton.SetAttachment("nope", "box"));
}

TEST(AnimationState, EntriesEndWhenReplacedAndHandlesStaySafe) {
    Posed p;
    std::vector<std::string> ended;
    TrackEntryHandle a = p.state.SetAnimation(0, "Swing", true);
    a->onEnd = [&](TrackEntry& e) { ended.push_back(e.animationName()); };
    TrackEntryHandle b = p.state.AddAnimation(0, "Lift", false, 5.f);
    b->onEnd = [&](TrackEntry& e) { ended.push_back(e.animationName()); };
    p.state.SetAnimation(0, "Still", false);  // drops the queued Lift, fades Swing out
    EXPECT_EQ(ended, std::vector<std::string>{"Lift"});
    p.Step(0.5f, 5);
    EXPECT_EQ(ended, (std::vector<std::string>{"Lift", "Swing"}));
    p.state.ClearTracks();
    EXPECT_EQ(p.state.GetCurrent(0), nullptr);
    EXPECT_EQ(a->animationName(), "Swing");  // old handles still read
}

TEST(AnimationState, HigherTracksLayerOverLowerOnes) {
    Posed p;
    p.state.SetAnimation(0, "Swing", true);
    p.state.SetAnimation(1, "Lift", false);
    p.Step(0.5f, 5);
    EXPECT_NEAR(p.thigh(), 10 + 45.f, 1e-2);  // from track 0
    EXPECT_NEAR(p.hipY(), 3.f, 1e-3);         // from track 1
}
}  // namespace
