/*
 * Plays out the map controller's trigger lists, the boss zones and a touch-tinting component in a
 * small simulated scene. A test builds enemies and barriers, hands them to a controller that is
 * filled while inactive and then woken, and steps the game frame by frame while guards die or the
 * hero is moved into a zone. The checks read the live scene objects and the controller's own
 * lists, from which an entry disappears once it has fired. Frame counts matter throughout, because
 * the controller handles one barrier per frame and the slide and the effect run on for many
 * frames.
 */
#include <gtest/gtest.h>

#include "enemies/BossHooks.hpp"
#include "enemies/MonsterTrigger.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "support/EnemyScene.hpp"
#include "world/BossTrigger.hpp"
#include "world/MapController.hpp"
#include "world/MessageOnCollision.hpp"

namespace {

using TriggerScene = EnemyScene;

// The collider sits on a child, while the parent is what slides and is switched off at the end.
// Tests reach the collider through GetChild(0), so the wall has to stay the first child.
GameObject* Barrier(const char* name, float x) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({x, 0});
    GameObject* wall = GameObject::Create("Wall", go->transform());
    wall->AddComponent<BoxCollider2D>()->SetSize({1, 4});
    return go;
}

// Each pointer is dereferenced, so no null may be passed. The handles let an entry outlive its
// guards, which matters because guards die or get destroyed while the entry is still waiting.
std::vector<Ref<GameObject>> Refs(std::initializer_list<Monster*> ms) {
    std::vector<Ref<GameObject>> out;
    for (Monster* m : ms) out.push_back(m->gameObject());
    return out;
}

// A map controller made the way a level builder makes it: filled, then woken.
MapController* Controller(const std::function<void(MapController&)>& fill) {
    GameObject* go = GameObject::Create("MapController");
    // The object must be inactive before the component is added. Waking hides the waves and
    // prepares the zones, so lists filled after that point would miss it; the wave test finds its
    // enemies hidden before a single frame has run.
    go->SetActive(false);
    auto* mc = go->AddComponent<MapController>();
    fill(*mc);
    go->SetActive(true);
    return mc;
}

// Both guards die between the same two frames, yet only the first barrier may open on the next
// frame and the second has to wait one more.
TEST_F(TriggerScene, BarriersOpenWhenTheirGuardsDieOnePerFrameInListOrder) {
    Monster* g1 = Enemy({20, 3});
    Monster* g2 = Enemy({21, 3});
    GameObject* b1 = Barrier("B1", 25);
    GameObject* b2 = Barrier("B2", 30);
    MapController* mc = Controller([&](MapController& m) {
        m.triggers.push_back({b1, Refs({g1})});
        m.triggers.push_back({b2, Refs({g2})});
    });
    // Living guards must keep both entries in the list, however many frames pass.
    game.Frames(3);
    EXPECT_EQ(mc->triggers.size(), 2u);
    g1->KillMonster();
    g2->KillMonster();
    game.Frames(1);
    // The wall stops blocking as soon as the barrier fires, long before the slide is over.
    EXPECT_FALSE(b1->transform()->GetChild(0)->gameObject()->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_TRUE(b2->transform()->GetChild(0)->gameObject()->GetComponent<BoxCollider2D>()->enabled());
    game.Frames(1);
    EXPECT_FALSE(b2->transform()->GetChild(0)->gameObject()->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_TRUE(mc->triggers.empty());
    // The whole slide covers 30 units, from 25 to 55, in about 90 frames, or a third of a unit per
    // frame on average. The 0.6 tolerance therefore forgives less than two frames of offset at the
    // halfway check.
    game.Frames(45);
    EXPECT_NEAR(b1->transform()->position().x, 25 + 15, 0.6f);  // halfway through its slide
    game.Frames(46);
    EXPECT_NEAR(b1->transform()->position().x, 55, 1e-3);
    EXPECT_FALSE(b1->activeSelf());
}

// Hit points are set to zero directly instead of calling KillMonster, so the controller has to
// notice the death from the guard's state.
TEST_F(TriggerScene, ARevealShowsItsObjectsWithAnEffectThatLastsOneRealSecond) {
    Monster* guard = Enemy({20, 3});
    GameObject* bridge = GameObject::Create("Bridge");
    bridge->transform()->SetPosition({15, 2});
    bridge->SetActive(false);
    MapController* mc = Controller([&](MapController& m) { m.movingTriggers.push_back({{bridge}, Refs({guard})}); });
    game.Frames(2);
    EXPECT_FALSE(bridge->activeSelf());
    guard->currentHP = 0;  // however an enemy dies
    game.Frames(1);
    EXPECT_TRUE(bridge->activeSelf());
    EXPECT_TRUE(mc->movingTriggers.empty());
    GameObject* fx = GameObject::Find("FX_AppearLand(Clone)");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform()->position().xy(), Vec2(15, 2));
    // The raw pointer would dangle once the effect is destroyed, while the handle turns false,
    // which is what the last check reads.
    Ref<GameObject> fxRef = fx;
    // With game time frozen the effect must still expire, so its life has to be counted in
    // unscaled time. At 60 frames a second it survives 59 frames and is gone after 62.
    Time::SetTimeScale(0);
    game.Frames(59);
    EXPECT_TRUE(fxRef);
    game.Frames(3);
    EXPECT_FALSE(fxRef);
}

// The same enemies appear first as a released wave and then as guards of the next entry. This
// works only if a hidden guard counts as alive; otherwise the second entry and the gate would fire
// at the start, while their guards are still inactive.
TEST_F(TriggerScene, WavesStayHiddenUntilTheLastGuardFallsAndChain) {
    Monster* a = Enemy({20, 3});
    Monster* b = Enemy({21, 3});
    Monster* w1 = Enemy({22, 3});
    Monster* w2 = Enemy({23, 3});
    Monster* w3 = Enemy({24, 3});
    GameObject* gate = Barrier("Gate", 30);
    MapController* mc = Controller([&](MapController& m) {
        m.monsterKillTriggers.push_back({Refs({a, b}), Refs({w1, w2})});
        m.monsterKillTriggers.push_back({Refs({w1, w2}), Refs({w3})});
        m.triggers.push_back({gate, Refs({w3})});
    });
    // No frame has run yet, so the hiding must happen while the controller wakes.
    for (Monster* w : {w1, w2, w3}) EXPECT_FALSE(w->gameObject()->activeSelf());
    game.Frames(3);
    a->KillMonster();
    // One of the two guards is still alive, so several frames must pass without a release.
    game.Frames(3);
    EXPECT_FALSE(w1->gameObject()->activeSelf());
    b->KillMonster();
    game.Frames(1);
    EXPECT_TRUE(w1->gameObject()->activeSelf());
    EXPECT_TRUE(w2->gameObject()->activeSelf());
    game.Frames(3);  // the second wave is alive: nothing more
    EXPECT_FALSE(w3->gameObject()->activeSelf());
    w1->KillMonster();
    w2->KillMonster();
    game.Frames(1);
    EXPECT_TRUE(w3->gameObject()->activeSelf());
    // The gate's guard has only just appeared, and the gate has to stay shut until that guard dies
    // too.
    EXPECT_TRUE(gate->transform()->GetChild(0)->gameObject()->GetComponent<BoxCollider2D>()->enabled());
    w3->KillMonster();
    game.Frames(1);
    EXPECT_FALSE(gate->transform()->GetChild(0)->gameObject()->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_TRUE(mc->monsterKillTriggers.empty());
}

// An empty guard list means nothing is left to wait for. A destroyed guard leaves an empty handle,
// which has to count like a death or the wave would stay hidden forever.
TEST_F(TriggerScene, EntriesWithoutGuardsFireOnTheFirstFrameAndDestroyedGuardsCountAsGone) {
    GameObject* gate = Barrier("Gate", 30);
    Monster* guard = Enemy({20, 3});
    Monster* wave = Enemy({22, 3});
    MapController* mc = Controller([&](MapController& m) {
        m.triggers.push_back({gate, {}});
        m.monsterKillTriggers.push_back({Refs({guard}), Refs({wave})});
    });
    game.Frames(1);
    EXPECT_TRUE(mc->triggers.empty());
    Destroy(guard->gameObject());
    game.Frames(2);
    EXPECT_TRUE(wave->gameObject()->activeSelf());
}

TEST_F(TriggerScene, ATriggerZoneReleasesItsEnemiesWhenTheHeroEntersNotAnEnemy) {
    GameObject* zone = Toucher("Zone", {12, 1.3f}, {2, 3});
    Monster* a = Enemy({15, 3});
    Monster* b = Enemy({16, 3});
    Controller([&](MapController& m) { m.monsterTriggers.push_back({zone, Refs({a, b})}); });
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // The test never adds this component itself; it has to be on the zone by the time the
    // controller has woken.
    ASSERT_NE(zone->GetComponent<MonsterTrigger>(), nullptr);
    // Starts far above the zone and is then moved to its centre, so a touch by something other
    // than the hero does take place and must release nothing.
    GameObject* other = Toucher(Constants::EnemyTag, {12, 30});
    game.Frames(1);
    other->GetComponent<Rigidbody2D>()->SetPosition({12, 1.3f});
    game.Frames(3);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    PlaceHero({12, 0});
    game.Frames(3);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
}

// Counts the starts instead of fighting. The trigger is given just the game object, so it has to
// find the BossStart call among that object's components.
class FakeTaurus : public Monster, public BossStartable {
public:
    int starts = 0;
    void BossStart() override { ++starts; }
};

TEST_F(TriggerScene, BossZonesStartTheirFightOnceCloseTheArenaAndFrameIt) {
    GameObject* cam = GameObject::Find("Main Camera");
    auto* rig = cam->AddComponent<CameraRig>();
    // The hero is the first target of a new rig, so cameraTargets()[0] below is the hero's entry.
    rig->AddCameraTarget(hero()->transform());
    GameObject* wall = GameObject::Create("Block");
    wall->SetActive(false);
    GameObject* taurus = GameObject::Create("Taurus");
    auto* fake = taurus->AddComponent<FakeTaurus>();
    GameObject* zone = Toucher("BossZone", {12, 1.3f}, {2, 3});
    auto* trigger = zone->AddComponent<BossTrigger>();
    trigger->block = wall;
    trigger->boss = taurus;
    trigger->type = BossType::Taurus;
    game.Frames(2);
    PlaceHero({12, 0});
    game.Frames(2);
    EXPECT_EQ(fake->starts, 1);
    EXPECT_TRUE(wall->activeSelf());
    EXPECT_EQ(rig->cameraTargets()[0].targetOffset, Vec2(0, 2));
    PlaceHero({0, 0});
    game.Frames(2);
    // A marker value: if the second entry ran the framing again, the offset would go back to (0,
    // 2) and the marker would be lost.
    rig->GetCameraTarget(hero()->transform())->targetOffset = {1, 1};
    PlaceHero({12, 0});
    game.Frames(2);
    EXPECT_EQ(fake->starts, 1);
    EXPECT_EQ(rig->cameraTargets()[0].targetOffset, Vec2(1, 1));

    // The Necro wakes by its controller being enabled; no block is fine.
    GameObject* necro = GameObject::Create("Necro");
    auto* controller = necro->AddComponent<Monster>();
    controller->SetEnabled(false);
    GameObject* zone2 = Toucher("BossZone2", {-12, 1.3f}, {2, 3});
    auto* t2 = zone2->AddComponent<BossTrigger>();
    t2->boss = necro;
    t2->type = BossType::Necro;
    game.Frames(1);
    PlaceHero({-12, 0});
    game.Frames(2);
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(t2->isMetBoss);
    // The offset was left at (1, 1) above, so reading zero proves that this boss type sets its own
    // framing.
    EXPECT_EQ(rig->cameraTargets()[0].targetOffset, Vec2(0, 0));
}

TEST_F(TriggerScene, MessageOnCollisionTintsWhileTouchedAndLogs) {
    GameObject* probe = Toucher("Probe", {12, 1.3f}, {2, 3});
    auto* sprite = probe->AddComponent<SpriteRenderer>();
    sprite->color = Color::FromHex(0x336699FF);
    auto* msg = probe->AddComponent<MessageOnCollision>();
    msg->triggerColor = Color::FromHex(0xFF0000FF);
    int lines = 0;
    // The comparison adds 1 for a line that begins with the probe's name and 0 for other lines.
    // The sink captures a local by reference, so the old one has to be put back before the test
    // returns; the checks in between are EXPECTs, which don't leave early.
    Log::Sink old = Log::SetSink([&](LogLevel, const std::string& line) { lines += line.find("Probe:") == 0; });
    game.Frames(1);
    PlaceHero({12, 0});
    game.Frames(3);
    EXPECT_EQ(sprite->color, Color::FromHex(0xFF0000FF));
    PlaceHero({0, 0});
    game.Frames(2);
    EXPECT_EQ(sprite->color, Color::FromHex(0x336699FF));
    Log::SetSink(old);
    EXPECT_GE(lines, 3);  // enter, stays, exit
}

}  // namespace
