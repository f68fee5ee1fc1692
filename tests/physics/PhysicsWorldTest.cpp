/*
 * Runs 2D physics through a real Engine and checks what a query caller or a game component would
 * notice. The fixture builds an engine with a PhysicsWorld and a scene that starts empty; tests
 * place boxes in it, add bodies and logging components, advance frames, then read counters or
 * transforms. The query tests ask right after placing the boxes, with no frame in between, while
 * the message and motion tests need frames for anything to be reported or moved. Layer filters are
 * set through Physics2D, outside the engine object, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/MovingPlatformMotor2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {
constexpr double kFrame = 1.0 / 60.0;

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The matrix is reached through static calls and is not part of the engine built below, so
        // a layer pair left ignored by one test would still be ignored in the next. TearDown
        // resets it again for tests outside this fixture.
        Physics2D::ResetCollisionMatrix();
        engine = std::make_unique<Engine>();
        world = &engine->AddSystem<PhysicsWorld>(100);
        engine->scenes().Register("T", [](Scene&) {});
        engine->scenes().LoadScene("T");
    }
    void TearDown() override {
        engine.reset();
        Physics2D::ResetCollisionMatrix();
    }
    // The size is a full extent centred on the position: a box at x = 3 with width 1 covers 2.5 to
    // 3.5. No Rigidbody2D is added, so the box is static until a test gives it a body.
    GameObject* Box(const char* name, Vec2 at, Vec2 size, int layer = 0, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetTrigger(trigger);
        return go;
    }
    // Counts rendered frames, not physics steps. The platform test below moves 0.04 at speed 2 in
    // one step, so a step is 0.02 s: six frames last 0.1 s and hold about five steps, and a single
    // frame may hold none.
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) engine->Frame(kFrame);
    }
    std::unique_ptr<Engine> engine;
    PhysicsWorld* world = nullptr;
};

TEST_F(PhysicsTest, RaysFindTheClosestAndAllHitsThroughLayerMasks) {
    Box("near", {3, 0}, {1, 1}, 1);
    Box("far", {6, 0}, {1, 1}, 2);
    Box("zone", {1, 0}, {1, 1}, 1, true);
    // The zone's face at x = 0.5 is nearer, but triggers are skipped unless asked for. The first
    // solid face is at 3 - 0.5 = 2.5, which is 2.5 / 100 = 0.025 of the ray.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider()->name(), "near");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
    EXPECT_NEAR(hit.fraction, 0.025f, 1e-6f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-6f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-5f);
    // Masks carry one bit per layer, so this ray passes through the nearer box on layer 1. The
    // next call adds the flag that admits triggers, and the last ray ends at 2, short of the face
    // at 2.5.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, 1u << 2).collider()->name(), "far");
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, 1u << 1, true).collider()->name(), "zone");
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2, 1u << 1));

    std::vector<RaycastHit2D> all;
    ASSERT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, all, 100), 2);
    EXPECT_EQ(all[0].collider()->name(), "near");
    EXPECT_EQ(all[1].collider()->name(), "far");
    // The vector's size, not its reserved capacity, is the limit: one slot gives one hit although
    // two boxes lie on the ray.
    std::vector<RaycastHit2D> one(1);
    EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, one, 100), 1);  // fills its capacity
    EXPECT_EQ(one[0].collider()->name(), "near");
}

TEST_F(PhysicsTest, BoxCastsReportCentroidPointNormalDistanceAndFraction) {
    Box("floor", {0, -1}, {10, 2});
    // The floor's top is at y = 0 and the cast box's lower edge starts at 5 - 1 = 4. It travels 4
    // of 10, so the fraction is 0.4 and its centre stops at y = 1, half its height above the
    // contact point.
    const RaycastHit2D hit = Physics2D::BoxCast({1, 5}, {1, 2}, 0, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 4.f, 1e-5f);
    EXPECT_NEAR(hit.fraction, 0.4f, 1e-6f);
    EXPECT_NEAR(hit.centroid.y, 1.f, 1e-5f);
    EXPECT_NEAR(hit.centroid.x, 1.f, 1e-6f);
    EXPECT_NEAR(hit.point.y, 0.f, 1e-5f);
    EXPECT_NEAR(hit.point.x, 1.f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-6f);
    EXPECT_FALSE(hit.startedInside);
    // Starting inside: distance 0 and the way out.
    const RaycastHit2D in = Physics2D::BoxCast({0, 0.5f}, {1, 2}, 0, {0, -1}, 1);
    // This box spans y from -0.5 to 1.5, so it is 0.5 deep in the floor. Up is the shortest way
    // out, hence the upward normal.
    ASSERT_TRUE(in);
    EXPECT_TRUE(in.startedInside);
    EXPECT_EQ(in.distance, 0.f);
    EXPECT_NEAR(in.normal.y, 1.f, 1e-6f);
}

TEST_F(PhysicsTest, OverlapTestsUseMasksAndReusableBuffers) {
    Box("a", {0, 0}, {1, 1}, 3);
    Box("b", {0.5f, 0}, {1, 1}, 4);
    Box("c", {5, 0}, {1, 1}, 3);
    // The query box covers x from -0.05 to 0.45 and overlaps both a (-0.5 to 0.5) and b (0 to 1).
    // With one slot the count is capped at 1; with four slots both are counted.
    std::vector<Ref<Collider2D>> found(1);
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({0.2f, 0}, {0.5f, 0.5f}, 0, found, Physics2D::AllLayers), 1);
    found.resize(4);
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({0.2f, 0}, {0.5f, 0.5f}, 0, found, Physics2D::AllLayers), 2);
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({0.2f, 0}, {0.5f, 0.5f}, 0, found, 1u << 4), 1);
    EXPECT_EQ(found[0]->name(), "b");
    EXPECT_EQ(Physics2D::OverlapArea({4.6f, -0.1f}, {4.7f, 0.1f})->name(), "c");
    EXPECT_EQ(Physics2D::OverlapPoint({9, 9}), nullptr);
    // Touching edges do not overlap.
    EXPECT_EQ(Physics2D::OverlapBox({6, 0}, {1, 1}, 0), nullptr);
}

// Counts trigger messages a component receives.
class TriggerLog : public Component {
public:
    void OnTriggerEnter2D(Collider2D*) override { ++enter; }
    void OnTriggerStay2D(Collider2D*) override { ++stay; }
    void OnTriggerExit2D(Collider2D*) override { ++exit; }
    int enter = 0, stay = 0, exit = 0;
};

// Covers all nine pairings, static against static included, and expects both sides to be told of
// the enter and the exit.
TEST_F(PhysicsTest, TriggersFireForEveryPairOfBodyKinds) {
    const char* kinds[] = {"static", "kinematic", "dynamic"};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            SCOPED_TRACE(std::string(kinds[a]) + " trigger, " + kinds[b] + " other");
            GameObject* zone = Box("zone", {0, 0}, {2, 2}, 0, true);
            GameObject* other = Box("other", {10, 0}, {1, 1});
            // Kind 0 adds no body, which is what makes a box static here. Gravity is switched off
            // so that a dynamic box stays where the test puts it and leaves the zone only when
            // moved.
            auto kind = [](GameObject* go, int k) {
                if (k == 0) return;
                auto* rb = go->AddComponent<Rigidbody2D>();
                rb->SetBodyType(k == 1 ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
                rb->SetGravityScale(0);
            };
            kind(zone, a);
            kind(other, b);
            auto* zl = zone->AddComponent<TriggerLog>();
            auto* ol = other->AddComponent<TriggerLog>();
            Steps(3);
            EXPECT_EQ(zl->enter, 0);
            other->transform()->SetPosition(Vec3{0.5f, 0, 0});
            // A box without a body has its collider synced by hand after its transform changes;
            // the kinematic and dynamic boxes are left to the simulation to pick up.
            if (b == 0) other->GetComponent<Collider2D>()->SyncTransform();
            Steps(6);
            EXPECT_EQ(zl->enter, 1);
            EXPECT_EQ(ol->enter, 1);
            EXPECT_GE(zl->stay, 1);
            other->transform()->SetPosition(Vec3{10, 0, 0});
            if (b == 0) other->GetComponent<Collider2D>()->SyncTransform();
            Steps(6);
            EXPECT_EQ(zl->exit, 1);
            EXPECT_EQ(ol->exit, 1);
            // The next round places new boxes at the same spots, so a leftover zone or box would
            // add its own messages to the new counters.
            Destroy(zone);
            Destroy(other);
            Steps(1);
        }
}

TEST_F(PhysicsTest, IgnoredLayersAndPairsAndDisablingEndTriggers) {
    GameObject* zone = Box("zone", {0, 0}, {2, 2}, 5, true);
    GameObject* other = Box("other", {0, 0}, {1, 1}, 6);
    other->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* log = zone->AddComponent<TriggerLog>();
    Physics2D::IgnoreLayerCollision(5, 6);
    Steps(3);
    EXPECT_EQ(log->enter, 0);
    // The layer rule is lifted and the pair rule set with no frame in between, so the overlap
    // stays blocked throughout and no enter slips through.
    Physics2D::IgnoreLayerCollision(5, 6, false);
    Physics2D::IgnoreCollision(zone->GetComponent<Collider2D>(), other->GetComponent<Collider2D>());
    Steps(3);
    EXPECT_EQ(log->enter, 0);
    // Nothing has moved since the start: lifting the last filter is enough for the waiting overlap
    // to be reported as an enter.
    Physics2D::IgnoreCollision(zone->GetComponent<Collider2D>(), other->GetComponent<Collider2D>(), false);
    Steps(3);
    EXPECT_EQ(log->enter, 1);
    other->GetComponent<Collider2D>()->SetEnabled(false);
    Steps(3);
    EXPECT_EQ(log->exit, 1);
}

// Pairs that nothing moves carry over from step to step; each way of ending or restoring such a
// pair without moving anything is still heard, in the step it happens.
TEST_F(PhysicsTest, StillPairsKeepStayingAndHearEveryFilterChange) {
    GameObject* zone = Box("zone", {0, 0}, {2, 2}, 5, true);
    GameObject* other = Box("other", {0, 0}, {1, 1}, 6);
    other->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* log = zone->AddComponent<TriggerLog>();
    Collider2D* zc = zone->GetComponent<Collider2D>();
    Collider2D* oc = other->GetComponent<Collider2D>();
    // Prepared for the layer case in the table, which breaks the pair by moving the other box from
    // layer 6 to the already ignored layer 7.
    Physics2D::IgnoreLayerCollision(5, 7);
    const struct {
        const char* change;
        std::function<void(bool)> apply;  // true: break the pair, false: mend it
    } cases[] = {
        {"layer matrix", [](bool off) { Physics2D::IgnoreLayerCollision(5, 6, off); }},
        {"ignored pair", [&](bool off) { Physics2D::IgnoreCollision(zc, oc, off); }},
        {"the other's layer", [&](bool off) { other->SetLayer(off ? 7 : 6); }},
        {"disabled trigger", [&](bool off) { zc->SetEnabled(!off); }},
        {"inactive other", [&](bool off) { other->SetActive(!off); }},
    };
    Steps(3);
    ASSERT_EQ(log->enter, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case starts from a live pair and must mend what it broke, or the next case would
        // count no stays.
        log->enter = log->stay = log->exit = 0;
        Steps(5);
        const int stays = log->stay;
        // Five frames last 0.083 s, which holds at least four steps of 0.02 s; a fifth depends on
        // the time left over from earlier frames.
        EXPECT_GE(stays, 4) << "a still pair stays every step";
        c.apply(true);
        Steps(3);
        EXPECT_EQ(log->exit, 1);
        // The count was taken before the break, so a stay sent along with the exit, or after it,
        // would show up here.
        EXPECT_EQ(log->stay, stays);
        c.apply(false);
        Steps(3);
        EXPECT_EQ(log->enter, 1);
        EXPECT_GT(log->stay, stays);
    }
}

// One mover entering several still triggers in one step is told in registration order.
class OrderLog : public Component {
public:
    // Must be set before the first enter arrives, because the handler writes straight through it.
    std::vector<std::string>* out = nullptr;
    void OnTriggerEnter2D(Collider2D* other) override { out->push_back(other->gameObject()->name()); }
};

TEST_F(PhysicsTest, EntersOfOneStepComeInRegistrationOrder) {
    std::vector<std::string> heard;
    GameObject* mover = Box("mover", {20, 0}, {6, 1});
    mover->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    mover->AddComponent<OrderLog>()->out = &heard;
    for (const char* name : {"c", "a", "d", "b"}) {
        // Puts a at -2, b at -0.5, c at 1 and d at 2.5. Creation order c, a, d, b thus differs
        // from both the alphabetical and the left-to-right order, so neither could pass for it.
        // The mover, 6 wide, spans -3 to 3 once at the origin and covers all four.
        const float x = float(name[0] - 'a') * 1.5f - 2.f;
        Box(name, {x, 0}, {1, 1}, 0, true);
    }
    Steps(3);
    EXPECT_TRUE(heard.empty());
    mover->transform()->SetPosition(Vec3{0, 0, 0});
    Steps(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"c", "a", "d", "b"}));
}

TEST_F(PhysicsTest, ChildTriggersOfABodyFollowTheirOwnTransforms) {
    // A hit box on a child of a kinematic body, swung out by moving the child alone.
    GameObject* body = Box("body", {0, 0}, {1, 2});
    body->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* hitBox = GameObject::Create("hitBox", body->transform());
    auto* c = hitBox->AddComponent<BoxCollider2D>();
    c->SetSize({0.5f, 0.5f});
    c->SetTrigger(true);
    GameObject* target = Box("target", {3, 0}, {1, 1});
    auto* log = target->AddComponent<TriggerLog>();
    auto* own = body->AddComponent<TriggerLog>();
    Steps(3);
    EXPECT_EQ(log->enter, 0);
    EXPECT_EQ(own->enter, 0);  // never with its own body
    // The hit box now spans 2.55 to 3.05 and reaches the target, which begins at 2.5, while the
    // body's own box still ends at 0.5.
    hitBox->transform()->SetLocalPosition(Vec3{2.8f, 0, 0});
    Steps(3);
    EXPECT_EQ(log->enter, 1);
    // The child has no body of its own; its collider belongs to the one on its parent.
    EXPECT_EQ(c->attachedRigidbody(), body->GetComponent<Rigidbody2D>());
    // The body moves away and takes the hit box with it.
    body->transform()->SetPosition(Vec3{-5, 0, 0});
    Steps(3);
    EXPECT_EQ(log->exit, 1);
}

// Keeps the normal and name of the latest enter, while the count covers them all. The first
// contact is read directly, so an enter must carry at least one.
class CollisionLog : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++enter;
        normal = c.contacts[0].normal;
        other = c.otherCollider() ? c.otherCollider()->name() : "";
    }
    int enter = 0;
    Vec2 normal;
    std::string other;
};

TEST_F(PhysicsTest, DynamicBodiesFallCollideAndReport) {
    Box("ground", {0, -0.5f}, {20, 1});
    GameObject* crate = Box("crate", {0, 3}, {1, 1});
    auto* rb = crate->AddComponent<Rigidbody2D>();
    auto* log = crate->AddComponent<CollisionLog>();
    Steps(120);
    EXPECT_EQ(log->enter, 1);
    EXPECT_EQ(log->other, "ground");
    EXPECT_NEAR(log->normal.y, 1.f, 1e-3f);
    // The ground's top is at -0.5 + 0.5 = 0, so a unit crate at rest has its centre at 0.5. The
    // single enter also shows that it did not bounce off and land again.
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->velocity().y, 0.f, 0.05f);
}

TEST_F(PhysicsTest, OneWayPlatformLetsBodiesUpThroughAndHoldsThemFromAbove) {
    GameObject* shelf = Box("shelf", {0, 2}, {6, 0.2f});
    shelf->AddComponent<PlatformEffector2D>();
    // Adding the effector is one half of the setup; the collider must also be told to use it.
    shelf->GetComponent<Collider2D>()->SetUsedByEffector(true);
    GameObject* ball = Box("ball", {0, 0}, {0.5f, 0.5f});
    auto* rb = ball->AddComponent<Rigidbody2D>();
    // Without rotation the box cannot tip, so its resting height stays at the shelf's top, 2.1,
    // plus half its own height, 0.25.
    rb->SetFreezeRotation(true);
    rb->SetVelocity({0, 12});  // rises through the shelf
    Steps(300);
    // It went up through and came to rest on top.
    EXPECT_NEAR(ball->transform()->position().y, 2.1f + 0.25f, 0.03f);
}

TEST_F(PhysicsTest, MovingPlatformMovesByItsVelocityAndJumpsWhenPlaced) {
    GameObject* p = Box("platform", {0, 0}, {3, 0.5f});
    p->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* m = p->AddComponent<MovingPlatformMotor2D>();
    Steps(6);
    EXPECT_EQ(m->position().x, 0.f);  // no velocity set: still
    m->SetVelocity({2, 0});
    Steps(30);  // 0.5 s
    EXPECT_NEAR(m->position().x, 1.f, 0.05f);
    // One step at speed 2 covers 2 * 0.02 = 0.04. The looser 0.05 allowed on the total distance
    // leaves room for one step more or less in the 30 frames.
    EXPECT_NEAR(m->position().x - m->previousPosition().x, 0.04f, 1e-4f);
    // Queries see it where it is.
    EXPECT_EQ(Physics2D::OverlapPoint({m->position().x + 1.4f, 0}), p->GetComponent<Collider2D>());
    m->SetPosition({5, 5});
    EXPECT_EQ(m->velocity(), Vec2{});
    // Read before another frame runs: right after the jump the previous position is still the old
    // place near x = 1. The cleared velocity is why the platform is at exactly (5, 5) six frames
    // later.
    const float prev = m->previousPosition().x;
    Steps(6);
    EXPECT_EQ(m->position(), (Vec2{5, 5}));
    EXPECT_NEAR(prev, 1.f, 0.05f);
}
}  // namespace
