/*
 * Checks how tweens end and that nothing runs or writes afterwards: by kill, by forced completion,
 * with their target, with their scene or with their engine. The fixture supplies an engine with a
 * tween system, which the static Tween calls work on; a test creates tweens, steps frames of 1/60
 * s and then reads the handles, the animated floats and the recorded events. The last two tests
 * build their own engines, because one needs an engine with no tween system and the other needs
 * two engines in turn.
 */
#include "engine/core/Scene.hpp"
#include "tween/TweenFixture.hpp"

namespace {

using TweenLifetime = TweenFixture;

// A component whose field a tween writes through a raw pointer, as careless game code might:
// the address sanitizer catches any write after the component is gone.
struct Holder : Component {
    float value = 0;
};

// The getter and setter keep the raw pointer, so the float must outlive the tween, or the tween
// must be tied to the float's owner with SetTarget. The linear ease makes values easy to predict:
// from 0 to 1 over 1 s, 30 frames give 0.5.
TweenHandle Write(float* field, float end, float duration) {
    return Tween::To([field] { return *field; }, [field](float v) { *field = v; }, end, duration)
        .SetEase(Ease::Linear);
}

TEST_F(TweenLifetime, KillStopsOrCompletes) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        float v = 0;
        int completes = 0, kills = 0;
        TweenHandle h = Write(&v, 1.f, 1.f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        Frames(30);
        EXPECT_TRUE(h.Kill(complete));
        EXPECT_NEAR(v, complete ? 1.f : 0.5f, 1e-4);
        EXPECT_EQ(completes, complete ? 1 : 0);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(h.IsActive());
        // A handle whose tween has ended refuses further calls by returning false, and the
        // counters compared below must not move either.
        EXPECT_FALSE(h.Kill());
        EXPECT_FALSE(h.Complete());
        const float after = v;
        Frames(60);
        EXPECT_EQ(v, after);
        // A plain kill counts 0 + 1, and a completing kill 1 + 1, since OnKill runs after a
        // completion too.
        EXPECT_EQ(completes + kills, complete ? 2 : 1);
    }
}

TEST_F(TweenLifetime, CompletingASequenceRunsWhatIsLeft) {
    float a = 0, b = 0;
    int completes = 0;
    Sequence s = Tween::NewSequence();
    s.Append(Write(&a, 1.f, 0.5f)).AppendCallback(Record("cb")).Append(Write(&b, 2.f, 0.5f)).OnComplete([&] {
        ++completes;
    });
    // One frame only gets the first tween going, so Complete has to finish a, run the callback and
    // play the whole of b.
    Frames(1);
    EXPECT_TRUE(s.Complete());
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 2.f);
    EXPECT_EQ(completes, 1);
    // Record adds 1 to the number of finished frames, so a callback run between frames 1 and 2 is
    // labelled 2.
    EXPECT_EQ(events, (std::vector<std::string>{"cb@2"}));  // run at once, before the second frame
    Frames(60);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenLifetime, KillByTargetAndId) {
    Transform* ta = NewTransform("A");
    Transform* tb = NewTransform("B");
    float x = 0, y = 0, z = 0, w = 0;
    Tween::Move(ta, {1, 0, 0}, 1);
    Write(&x, 1, 1).SetTarget(ta->gameObject());
    Tween::Scale(tb, 2.f, 1);
    Write(&y, 1, 1).SetId(7);
    Write(&z, 1, 1).SetId("pulse");
    Write(&w, 1, 1).SetId(8).SetTarget(tb->gameObject());
    Frames(1);
    EXPECT_EQ(Tween::Kill(ta), 1);                  // the tween animating it
    EXPECT_EQ(Tween::Kill(ta->gameObject()), 1);    // the tween aimed at its object
    EXPECT_EQ(Tween::Kill(7), 1);
    EXPECT_EQ(Tween::Kill(std::string("pulse")), 1);
    EXPECT_EQ(Tween::Kill(std::string("other")), 0);
    // Six were made and four killed, which leaves the Scale on tb and the tween writing w.
    EXPECT_EQ(Tween::ActiveCount(), 2);
    // Killing by object also takes tweens aimed at its Transform, here the Scale, plus w's: 2. The
    // reverse does not hold, as Kill(ta) above left the tween aimed at ta's object alone.
    EXPECT_EQ(Tween::Kill(tb->gameObject()), 2);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    float p = 0, q = 0;
    Write(&p, 1, 1);
    Write(&q, 1, 1);
    EXPECT_EQ(Tween::KillAll(), 2);  // not yet started ones too
    Frames(1);
    EXPECT_EQ(p + q, 0.f);
}

TEST_F(TweenLifetime, DestroyedTargetKillsItsTweensSilently) {
    GameObject* go = GameObject::Create("Victim");
    auto* holder = go->AddComponent<Holder>();
    int calls = 0;
    auto count = [&] { ++calls; };
    // The system cannot see the pointer inside the lambdas; SetTarget(holder) is what ends this
    // tween with the component. The counter stays 0 because a lost target runs neither OnComplete
    // nor OnKill.
    TweenHandle viaSetter = Write(&holder->value, 1, 1).SetTarget(holder).OnComplete(count).OnKill(count);
    TweenHandle move = Tween::Move(go->transform(), {5, 0, 0}, 1).OnComplete(count).OnKill(count);
    float after = 0;
    Sequence s = Tween::NewSequence();
    // The 0.2 s move fills 12 frames. Its object dies after frame 5, yet its place in the timeline
    // stays, so the callback still comes in frame 12 and the last tween ends 6 frames later.
    s.Append(Tween::Move(go->transform(), {0, 5, 0}, 0.2f)).AppendCallback(Record("after")).Append(Write(&after, 1, 0.1f));
    Frames(5);
    Destroy(go);  // between frames: at once
    Frames(30);
    EXPECT_FALSE(viaSetter.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(calls, 0);
    // The sequence carries on without the dead part.
    EXPECT_EQ(events, (std::vector<std::string>{"after@12"}));
    EXPECT_EQ(after, 1.f);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenLifetime, ObjectDestroyedByACallbackIsNotTouchedLaterInTheSameUpdate) {
    GameObject* go = GameObject::Create("Victim");
    auto* holder = go->AddComponent<Holder>();
    float first = 0;
    Write(&first, 1, 1).OnUpdate([&] {
        // The destruction happens inside the tenth update, while the two tweens created below
        // still depend on the object. The remaining ten frames would expose a late write.
        if (Time::frameCount() + 1 == 10) engine.DestroyImmediate(go);
    });
    TweenHandle later = Write(&holder->value, 1, 1).SetTarget(go);
    TweenHandle move = Tween::LocalMoveX(go->transform(), 3, 1);
    Frames(20);
    EXPECT_FALSE(later.IsActive());
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenLifetime, CallbacksMayKillAndCreateTweensWhileTheyRun) {
    float a = 0, b = 0, c = 0;
    int bKills = 0, steps = 0, loopKills = 0, completes = 0;
    // Declared ahead of the tween whose callback kills it; the lambda captures the variable by
    // reference and so sees the handle assigned further down.
    TweenHandle hb;
    TweenHandle ha = Write(&a, 1, 1).OnUpdate([&] {
        if (Time::frameCount() + 1 == 5) hb.Kill();
    });
    hb = Write(&b, 1, 1).OnKill([&] { ++bKills; });
    TweenHandle loop;
    // A loop of 0.05 s ends its first step in frame 3, where the endless tween kills itself from
    // its own callback.
    loop = Write(&c, 1, 0.05f).SetLoops(-1).OnStepComplete([&] {
        ++steps;
        loop.Kill();
    }).OnKill([&] { ++loopKills; });
    float d = 0;
    TweenHandle self;
    // Completing itself from its own update must jump d to 1 and run OnComplete once, in frame 5
    // of a 60-frame tween.
    self = Write(&d, 1, 1).OnUpdate([&] {
        if (Time::frameCount() + 1 == 5) self.Complete();
    }).OnComplete([&] { ++completes; });
    Frames(5);
    EXPECT_NEAR(b, 4 / 60.f, 1e-4);  // killed before its fifth advance
    EXPECT_EQ(bKills, 1);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(loopKills, 1);
    EXPECT_EQ(d, 1.f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_TRUE(ha.IsActive());

    // A completion that clears everything and starts afresh, as before a scene change.
    float e = 0;
    // Made after frame 5, this call fires in frame 11 and kills the rest while it is itself
    // completing. The new 0.5 s call first advances in frame 12 and needs 30 frames, hence 41.
    Tween::DelayedCall(0.1f, [&] {
        Tween::KillAll();
        Tween::DelayedCall(0.5f, Record("fresh"));
        Write(&e, 1, 0.1f);
    });
    Frames(100);
    EXPECT_FALSE(ha.IsActive());
    EXPECT_LT(a, 0.5f);
    EXPECT_EQ(e, 1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"fresh@41"}));
}

TEST_F(TweenLifetime, FinishedHandlesStayInertWhenTheirSlotIsReused) {
    int calls = 0;
    TweenHandle old = Tween::DelayedCall(0.1f, [&] { ++calls; });
    Frames(7);
    EXPECT_EQ(calls, 1);
    TweenHandle fresh = Tween::DelayedCall(1, [&] { calls += 10; });
    // An assertion, since the checks below prove nothing unless both handles share an index.
    ASSERT_EQ(fresh.id().index, old.id().index);  // the pool hands the slot out again
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.Kill(true));
    old.Pause();
    // None of this may reach the new tween: the loops or the delay would keep it from ending in 60
    // frames, and the callback would add 100.
    old.SetLoops(-1).SetDelay(3).OnComplete([&] { calls += 100; });
    EXPECT_EQ(old.Elapsed(), 0.f);
    EXPECT_TRUE(fresh.IsPlaying());
    Frames(60);
    // The first call added 1 and the second 10.
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(TweenHandle().IsActive());
    EXPECT_FALSE(TweenHandle().Kill());
}

TEST_F(TweenLifetime, PoolDoesNotGrowInSteadyState) {
    float sink = 0;
    size_t warm = 0;
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 50; ++i) Write(&sink, 1, 0.1f);
        Tween::NewSequence().Append(Write(&sink, 1, 0.05f)).AppendCallback([] {}).Append(Tween::DelayedCall(0.05f, {}));
        Frames(7);
        // Everything in a round lasts at most 0.1 s, or 6 frames, so 7 frames empty the pool. The
        // first round sets its size, and later rounds with the same load must reuse those slots.
        if (round == 0) warm = tweens.PoolSize();
        EXPECT_EQ(tweens.PoolSize(), warm);
    }
}

TEST_F(TweenLifetime, SceneUnloadTakesItsTweensAlong) {
    engine.scenes().Register("A", [](Scene&) { GameObject::Create("InA")->AddComponent<Holder>(); });
    engine.scenes().Register("B", [](Scene&) {});
    ASSERT_TRUE(engine.scenes().LoadScene("A"));
    GameObject* inA = GameObject::Find("InA");
    ASSERT_NE(inA, nullptr);
    GameObject* kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    TweenHandle move = Tween::Move(inA->transform(), {1, 1, 0}, 1);
    TweenHandle field = Write(&inA->GetComponent<Holder>()->value, 1, 1).SetTarget(inA);
    TweenHandle survivor = Tween::Move(kept->transform(), {1, 1, 0}, 1);
    Frames(10);
    // From here inA points to a destroyed object, so only the handles are used. They must read
    // inactive at once, before another frame runs.
    ASSERT_TRUE(engine.scenes().LoadScene("B"));
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(field.IsActive());
    EXPECT_TRUE(survivor.IsActive());
    Frames(60);
    EXPECT_EQ(kept->transform()->position(), Vec3(1, 1, 0));
}

// Uses plain TEST because the fixture would add a tween system.
TEST(TweenWithoutSystem, EntryPointsAreInert) {
    Engine engine;
    float v = 0;
    TweenHandle h = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.1f).SetEase(Ease::Linear);
    Sequence s = Tween::NewSequence().Append(h).AppendCallback([&] { v = 5; });
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(s.Kill(true));
    EXPECT_EQ(Tween::KillAll(), 0);
    engine.Frame(1.0 / 60);
    // Neither the tween, which would write 1, nor the callback, which would write 5, has run.
    EXPECT_EQ(v, 0.f);
}

TEST(TweenAcrossEngines, HandlesOfAnEarlierSystemAreInert) {
    TweenHandle old;
    {
        Engine engine;
        engine.AddSystem<TweenSystem>(200);
        old = Tween::DelayedCall(5, {});
        EXPECT_TRUE(old.IsActive());
    }
    Engine engine;
    engine.AddSystem<TweenSystem>(200);
    TweenHandle fresh = Tween::DelayedCall(5, {});
    // The second system starts with the same slot index, so the index alone cannot tell the old
    // handle from the new one.
    EXPECT_EQ(fresh.id().index, old.id().index);
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.Kill());
    EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
