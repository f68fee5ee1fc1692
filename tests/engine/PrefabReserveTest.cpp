#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/PrefabReserve.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
std::vector<std::string> g_events;

// Records its lifecycle as "<label>.<Callback>"; draws from the random source in Awake and in
// OnReuse, as a particle system seeds itself.
class Probe : public Component {
public:
    explicit Probe(std::string label) : label_(std::move(label)) {}
    void Awake() override {
        g_events.push_back(label_ + ".Awake");
        seed = Random::NextUInt();
    }
    void OnEnable() override { g_events.push_back(label_ + ".OnEnable"); }
    void Start() override { g_events.push_back(label_ + ".Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { g_events.push_back(label_ + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(label_ + ".OnDestroy"); }
    void OnReuse() override {
        g_events.push_back(label_ + ".OnReuse");
        seed = Random::NextUInt();
    }
    void OnReserved() override { g_events.push_back(label_ + ".OnReserved"); }
    int updates = 0;
    uint32_t seed = 0;

private:
    std::string label_;
};

// A root and a child, the child's component added before the root's.
const Prefab kSpark{"Spark", [](GameObject& root) {
                        GameObject::Create("Glow", root.transform())->AddComponent<Probe>("glow");
                        root.AddComponent<Probe>("spark");
                    }};

std::vector<std::string> Names(const Scene& scene) {
    std::vector<std::string> out;
    scene.ForEachObject([&](GameObject* go) {
        out.push_back(go->name());
        return false;
    });
    return out;
}

// What a run leaves behind: the objects in scene order, the events, the random state.
struct Outcome {
    std::vector<std::string> names;
    std::vector<std::string> events;
    uint64_t random = 0;
    int updates = 0;
};

// A scene with an object before and after, then a spark made mid-run, two frames played.
Outcome PlaySpark(bool reserved) {
    g_events.clear();
    Random::InitState(7);
    Engine engine;
    GameObject::Create("Before");
    if (reserved) engine.reserve().Reserve(kSpark, 2);
    GameObject::Create("After");
    engine.Frame(kFrame);
    g_events.clear();
    GameObject* spark = reserved ? engine.reserve().Take(kSpark) : Instantiate(kSpark);
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    Outcome o;
    o.names = Names(*engine.scenes().GetActiveScene());
    o.events = g_events;
    o.random = Random::StateHash();
    o.updates = spark->GetComponent<Probe>()->updates;
    return o;
}

struct PrefabReserveTest : ::testing::Test {
    void SetUp() override { g_events.clear(); }
};

TEST_F(PrefabReserveTest, ATakenInstanceIsWhatInstantiateWouldHaveMadeThen) {
    const Outcome made = PlaySpark(false);
    const Outcome taken = PlaySpark(true);
    EXPECT_EQ(taken.names, made.names);
    EXPECT_EQ(taken.names, (std::vector<std::string>{"Before", "After", "Spark(Clone)", "Glow"}));
    // The template's components awaken together, in the order it added them, then are enabled.
    EXPECT_EQ(taken.events, made.events);
    EXPECT_EQ(taken.events.front(), "glow.Awake");
    EXPECT_EQ(taken.random, made.random);
    EXPECT_EQ(taken.updates, made.updates);
}

TEST_F(PrefabReserveTest, WaitingInstancesAreOutOfSightAndUnawoken) {
    Engine engine;
    engine.reserve().Reserve(kSpark, 3);
    engine.reserve().Reserve(kSpark, 2);  // already made: nothing more
    const Scene& scene = *engine.scenes().GetActiveScene();
    EXPECT_EQ(engine.reserve().waiting("Spark"), 3);
    // Each made what its first use needs, and nothing awoke.
    for (const std::string& e : g_events) EXPECT_NE(e.find(".OnReserved"), std::string::npos) << e;
    EXPECT_EQ(g_events.size(), 6u);  // two components in each of three instances
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_EQ(GameObject::Find("Spark(Clone)"), nullptr);
    std::vector<Probe*> probes;
    GameObject::FindObjectsOfType<Probe>(probes, true);
    EXPECT_TRUE(probes.empty());
    engine.Frame(kFrame);
    EXPECT_EQ(engine.reserve().waiting("Spark"), 3);
}

TEST_F(PrefabReserveTest, RecycledInstancesStartOverAsNew) {
    Engine engine;
    engine.reserve().Reserve(kSpark, 1);
    GameObject* first = engine.reserve().Spawn(kSpark, Vec3{1, 2, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->position(), (Vec3{1, 2, 0}));
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    Ref<GameObject> ref = first;
    Probe* probe = first->GetComponent<Probe>();
    const uint32_t firstSeed = probe->seed;
    g_events.clear();
    engine.reserve().Recycle(first);
    // Gone as if destroyed (out of the scene, handles read null) without being destroyed.
    EXPECT_EQ(g_events, (std::vector<std::string>{"spark.OnDisable", "glow.OnDisable"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.scenes().GetActiveScene()->objectCount(), 0u);
    EXPECT_EQ(engine.reserve().waiting("Spark"), 1);
    g_events.clear();
    GameObject* again = engine.reserve().Spawn(kSpark, Vec3{5, 0, 0});
    EXPECT_EQ(again, first);  // the same object, as a new one
    EXPECT_FALSE(ref);
    EXPECT_EQ(again->transform()->position(), (Vec3{5, 0, 0}));
    // Reseeded as a new one would be, enabled again, and its updates wait for a new Start.
    EXPECT_EQ(g_events, (std::vector<std::string>{"glow.OnReuse", "spark.OnReuse", "spark.OnEnable", "glow.OnEnable"}));
    EXPECT_NE(probe->seed, firstSeed);
    const int updates = probe->updates;
    engine.Frame(kFrame);
    EXPECT_EQ(g_events.back(), "glow.Start");
    EXPECT_EQ(probe->updates, updates + 1);
    // None waits: Spawn makes a new one; Recycle of what the reserve did not make destroys it.
    GameObject* extra = engine.reserve().Spawn(kSpark, Vec3{});
    EXPECT_NE(extra, first);
    Ref<GameObject> extraRef = extra;
    engine.reserve().Recycle(extra);
    EXPECT_FALSE(extraRef);
}

TEST_F(PrefabReserveTest, WaitingAndRecycledInstancesDieWithTheirScene) {
    const size_t before = Object::LiveCount();
    {
        Engine engine;
        engine.reserve().Reserve(kSpark, 2);
        GameObject* spark = engine.reserve().Spawn(kSpark, Vec3{});
        engine.Frame(kFrame);
        engine.reserve().Recycle(spark);
        g_events.clear();
    }
    EXPECT_EQ(Object::LiveCount(), before);
    // Only the one that had awoken hears OnDestroy.
    EXPECT_EQ(g_events, (std::vector<std::string>{"spark.OnDestroy", "glow.OnDestroy"}));
}

TEST_F(PrefabReserveTest, ARecycledInstanceShedsWhatItsLastUseDidToIt) {
    Engine engine;
    engine.reserve().Reserve(kSpark, 1);
    GameObject* spark = engine.reserve().Spawn(kSpark, Vec3{});
    GameObject* glow = spark->transform()->GetChild(0)->gameObject();
    // A use moves its child, hides it and adds a component of its own.
    glow->transform()->SetLocalPosition(Vec3{3, 4, 0});
    glow->transform()->SetLocalRotation(90);
    glow->SetActive(false);
    spark->AddComponent<Probe>("extra");
    engine.Frame(kFrame);
    engine.reserve().Recycle(spark);
    engine.Frame(kFrame);  // the added component goes at the end of the phase, as with its object
    GameObject* again = engine.reserve().Spawn(kSpark, Vec3{});
    ASSERT_EQ(again, spark);
    std::vector<Probe*> probes;
    again->GetComponentsInChildren<Probe>(probes, true);
    EXPECT_EQ(probes.size(), 2u);
    EXPECT_EQ(glow->transform()->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(glow->transform()->localRotation(), 0.f);
    EXPECT_TRUE(glow->activeInHierarchy());
}

}  // namespace
