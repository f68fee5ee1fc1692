/*
 * Runs the engine core frame by frame and checks object lifecycles, handles, transforms, scene
 * loading, time and random numbers, and finally which links may be opened. Small components log
 * their callbacks or destroy objects from inside them, and the tests read the outcome from a
 * shared event list, from counters or from handles. The core fixture gives each test its own
 * engine and an empty list; the scene fixture adds two registered scenes on top. Calls made
 * between frames take effect at once, while those made during a frame wait, and several tests
 * depend on that difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

namespace {

// Shorter than the 0.02 s fixed step, so frame and step counts differ: 60 frames make one second
// and 50 fixed steps.
constexpr double kFrame = 1.0 / 60.0;
// Shared by all probes and not tied to a test, so entries would carry over into the next test if
// SetUp did not clear them.
std::vector<std::string> g_events;

// Records every lifecycle call as "<name>.<Callback>".
class Probe : public Component {
public:
    explicit Probe(std::string label) : label_(std::move(label)) {}
    void Awake() override { g_events.push_back(label_ + ".Awake"); }
    void OnEnable() override { g_events.push_back(label_ + ".OnEnable"); }
    void Start() override { g_events.push_back(label_ + ".Start"); }
    // The per-frame callbacks only count. Logging them would bury the one-off events that the
    // tests compare as exact lists.
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { g_events.push_back(label_ + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(label_ + ".OnDestroy"); }
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;

private:
    std::string label_;
};

// Finds a sibling in Awake: only works when the whole batch exists first.
class Seeker : public Component {
public:
    void Awake() override { found = GameObject::Find("Target"); }
    Ref<GameObject> found;
};

// Destroys its own object first and then reads a member, which works only because destruction
// during a frame is put off until the end of the phase.
class SelfDestroyer : public Component {
public:
    void Update() override {
        Destroy(gameObject());
        if (victim) Destroy(victim.Get());
    }
    Ref<GameObject> victim;
};

// Passes destruction on from inside the callback, so objects can be linked into a chain or a ring.
// A null handle ends the chain.
class DestroyOnDestroy : public Component {
public:
    void OnDestroy() override {
        if (other) Destroy(other.Get());
    }
    Ref<GameObject> other;
};

// GoogleTest builds a new fixture object for each test, so no scene, clock or frame count is
// shared between tests that use this engine member.
struct CoreTest : ::testing::Test {
    void SetUp() override { g_events.clear(); }
    Engine engine;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
};

TEST_F(CoreTest, LifecycleRunsInOrderAndOnlyOverriddenCallbacks) {
    GameObject* go = GameObject::Create("A");
    auto* p = go->AddComponent<Probe>("a");
    // The object is active, so both calls happen inside AddComponent; Start waits for the first
    // frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frames(60);  // one second: 50 fixed steps of 0.02 s
    EXPECT_EQ(g_events.back(), "a.Start");
    EXPECT_EQ(p->updates, 60);
    EXPECT_EQ(p->lateUpdates, 60);
    EXPECT_EQ(p->fixedUpdates, 50);
    go->SetActive(false);
    Frames(2);
    EXPECT_EQ(p->updates, 60);
    // Switching back on repeats OnEnable but neither Awake nor Start, as the full list below
    // shows. Destroying an active object then logs OnDisable before OnDestroy.
    go->SetActive(true);
    Destroy(go);  // outside a frame: immediate
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable",
                                                  "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(CoreTest, InactiveObjectsAwakenOnFirstActivation) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    // The child's own flag is untouched; it counts as inactive through its parent, and that alone
    // holds back Awake.
    GameObject* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Probe>("c");
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(CoreTest, BatchAwakensAfterTheWholeTreeExists) {
    Prefab prefab{"Thing", [](GameObject& root) {
                      // The seeker is added before its target exists, so its handle is set only if
                      // Instantiate holds back Awake until this builder has returned.
                      auto* s = root.AddComponent<Seeker>();
                      (void)s;
                      GameObject::Create("Target", root.transform());
                  }};
    GameObject* a = Instantiate(prefab);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Thing(Clone)");
    EXPECT_TRUE(a->GetComponent<Seeker>()->found);
}

TEST_F(CoreTest, HandlesReadNullAfterDestroyAtEndOfPhase) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* child = GameObject::Create("Child", a->transform());
    auto* probe = child->AddComponent<Probe>("child");
    // The raw pointers dangle once the frame has run, so from then on only these handles are read.
    Ref<GameObject> refA = a, refB = b, refChild = child;
    Ref<Probe> refProbe = probe;
    auto* killer = a->AddComponent<SelfDestroyer>();
    killer->victim = b;
    // One frame removes both objects, and destroying A takes along its child and the child's
    // component, which nobody destroyed by name.
    Frames(1);
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refProbe);
    EXPECT_EQ(refProbe.Get(), nullptr);
    Frames(3);  // nothing left to call
}

TEST_F(CoreTest, DestroyFromOnDestroyChainsSafely) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    a->AddComponent<DestroyOnDestroy>()->other = b;
    b->AddComponent<DestroyOnDestroy>()->other = c;
    c->AddComponent<DestroyOnDestroy>()->other = a;  // already dying: ignored
    Ref<GameObject> rc = c;
    // A takes B, B takes C, and C points back at A, so the ring has to stop there for the call to
    // return.
    Destroy(a);
    EXPECT_FALSE(rc);
    EXPECT_EQ(engine.scenes().GetActiveScene()->objectCount(), 0u);
}

TEST_F(CoreTest, DelayedDestroyUsesGameTime) {
    GameObject* a = GameObject::Create("A");
    Ref<GameObject> ra = a;
    Destroy(a, 0.5f);
    // Half a second is 30 frames of 1/60 s: the object is still there after 29 and gone after the
    // next.
    Frames(29);
    EXPECT_TRUE(ra);
    Frames(1);
    EXPECT_FALSE(ra);
}

TEST_F(CoreTest, FindByNameTagAndType) {
    GameObject* a = GameObject::Create("Hero");
    a->SetTag("PlayerTag");
    a->AddComponent<Probe>("p");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<Seeker>();
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("Hero"), a);
    // Lookups pass over inactive objects; only the explicit true given to FindObjectOfType further
    // down includes them.
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("PlayerTag"), a);
    EXPECT_NE(GameObject::FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Seeker>(), nullptr);
    EXPECT_NE(GameObject::FindObjectOfType<Seeker>(true), nullptr);
    EXPECT_EQ(a->GetComponent<Probe>(), a->transform()->GetComponent<Probe>());
}

TEST_F(CoreTest, TransformHierarchyKeepsWorldPose) {
    GameObject* parent = GameObject::Create("P");
    parent->transform()->SetPosition({10, 5, 0});
    parent->transform()->SetLocalRotation(90);
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("C");
    child->transform()->SetPosition({10, 7, 0});
    // The true keeps the world pose, so the local position is recomputed from the parent's turn
    // and scale instead of being kept.
    child->transform()->SetParent(parent->transform(), true);
    const Vec3 world = child->transform()->position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 7, 1e-4);
    const Vec3 local = child->transform()->localPosition();
    EXPECT_NEAR(local.x, 1, 1e-4);  // 2 up in world is 1 along +x after a 90 degree turn and scale 2
    EXPECT_NEAR(local.y, 0, 1e-4);
    const Vec2 back = child->transform()->InverseTransformPoint({10, 7});
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    parent->transform()->SetParent(child->transform());  // would be a cycle: refused
    EXPECT_EQ(parent->transform()->parent(), nullptr);
}

// Checks that a load asked for in Update is accepted at once while the old scene's object stays
// alive through LateUpdate. The loader belongs to the old scene too, so it goes with it and asks
// only once.
class SceneLoader : public Component {
public:
    void Update() override {
        EXPECT_TRUE(Engine::Current()->scenes().LoadScene(1));
        EXPECT_TRUE(seen);
    }
    void LateUpdate() override { EXPECT_TRUE(seen); }
    Ref<GameObject> seen;
};

struct SceneFixture : CoreTest {
    void SetUp() override {
        CoreTest::SetUp();
        // Scenes are numbered in the order of registration: One is 0 and Two is 1. The numeric
        // loads below rely on this order.
        engine.scenes().Register("One", [](Scene&) { GameObject::Create("InOne")->AddComponent<Probe>("one"); });
        engine.scenes().Register("Two", [](Scene&) { GameObject::Create("InTwo")->AddComponent<Probe>("two"); });
    }
};

TEST_F(SceneFixture, LoadReplacesSceneAndKeepsPersistentObjects) {
    // No frame is running, so the scene is in place when the call returns and its objects can be
    // looked up straight away.
    engine.scenes().LoadScene("One");
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> inOne = GameObject::Find("InOne");
    ASSERT_TRUE(inOne);
    // Asked for during a frame, the load happens at the end of that frame.
    GameObject::Create("Loader")->AddComponent<SceneLoader>()->seen = inOne;
    engine.Frame(kFrame);
    EXPECT_FALSE(inOne);
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "Two");
    // An unknown name and an index past the registered scenes are both refused with false.
    EXPECT_FALSE(engine.scenes().LoadScene("Nope"));
    EXPECT_FALSE(engine.scenes().LoadScene(7));
}

TEST_F(SceneFixture, AsyncLoadWaitsForActivation) {
    engine.scenes().LoadScene("One");
    auto op = engine.scenes().LoadSceneAsync("Two");
    ASSERT_TRUE(op);
    // Holds the finished load back: progress gets to 0.9, but the old scene stays until this is
    // set to true.
    op->allowSceneActivation = false;
    int frames = 0;
    // The cap of 100 frames keeps a stalled load from looping for ever.
    while (op->progress < 0.9f && frames < 100) {
        engine.Frame(kFrame);
        ++frames;
    }
    EXPECT_LE(frames, 3);
    Frames(10);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(GameObject::Find("InOne"), nullptr);
    op->allowSceneActivation = true;
    engine.Frame(kFrame);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_EQ(GameObject::Find("InOne"), nullptr);
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
}

TEST_F(SceneFixture, ManyLoadsLeaveNothingBehind) {
    // Taken before the first load, so whatever any of the 51 loads left behind would show up as a
    // surplus at the end.
    const size_t before = Object::LiveCount();
    for (int i = 0; i < 50; ++i) {
        engine.scenes().LoadScene(i % 2);
        Frames(2);
    }
    engine.scenes().LoadScene(0);
    EXPECT_EQ(Object::LiveCount(), before + 3);  // scene One: an object, its Transform, its Probe
}

TEST_F(CoreTest, TimeScaleStopsFixedStepsAndGameTime) {
    GameObject* go = GameObject::Create("A");
    auto* p = go->AddComponent<Probe>("a");
    // Runs once at normal speed so that the counters are past start-up before time is stopped.
    Frames(1);
    Time::SetTimeScale(0);
    const int fixedBefore = p->fixedUpdates;
    const double unscaledBefore = Time::unscaledTime();
    Frames(30);
    EXPECT_EQ(p->fixedUpdates, fixedBefore);
    EXPECT_EQ(Time::deltaTime(), 0.f);
    // 30 frames of 1/60 s are 0.5 s of unscaled time, although game time stood still.
    EXPECT_NEAR(Time::unscaledTime() - unscaledBefore, 0.5, 1e-6);
    Time::SetTimeScale(1);
    engine.Frame(10.0);  // a stall is clamped to the maximum frame delta
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kMaximumDelta);
    // Frames count even while time is stopped: 1 + 30 + 1 = 32.
    EXPECT_EQ(Time::frameCount(), 32);
}

TEST(RandomTest, SeededSequencesRepeatAndStayInRange) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(0, 10));
    Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 10), first[static_cast<size_t>(i)]);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        // For integers the upper bound is excluded, so 2 is the largest value here. With six
        // possible values, 2000 draws all but surely hit both ends.
        const int v = Random::Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        sawMin |= v == -3;
        sawMax |= v == 2;
        // The float form may return its upper bound, hence the LE check instead of LT.
        const float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        const float u = Random::value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range gives back the first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
}

}  // namespace

#include "engine/platform/Application.hpp"

namespace {
TEST(ApplicationTest, OnlyPlainWebLinksAreOpened) {
    Application::SetHeadless(true);
    // A link needs an http or https scheme at its very start and a host after it; spaces, line
    // breaks and quotes refuse it, while an encoded %20 passes.
    const struct {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=x", true},
        {"http://example.com/a%20b", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"https://example.com/\"quoted\"", false},
        {"", false},
        {"  https://example.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Application::OpenURL(c.url), c.ok) << c.url;
    // The refused links come after the two good ones, so this also shows that a refusal leaves the
    // last opened link unchanged.
    EXPECT_EQ(Application::lastOpenedURL(), "http://example.com/a%20b");
}
}  // namespace
