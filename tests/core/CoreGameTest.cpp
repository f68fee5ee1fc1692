/*
 * Checks the game's shared core: damage and timing arithmetic, stored progress and its defaults,
 * upgrade numbers, singletons, the object pool, the template registry and a few small components.
 * Most tests run on a fixture that owns an engine and opens the global preference store on a file
 * in a fresh temporary folder. A test then writes preferences, creates the objects that read them,
 * steps frames where something has to happen over time, and looks at the result. Since the store
 * is global while the engine belongs to one test, the order of opening, creating, closing and
 * deleting matters throughout.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "core/AutoDestroy.hpp"
#include "core/Constants.hpp"
#include "core/MultiKeyDictionary.hpp"
#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "core/UserData.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "player/ZorvanUpgrade.hpp"

namespace {

// One frame at 60 a second, in seconds. AutoDestroyAfterItsTime counts on it: 30 of these make its
// 0.5 s.
constexpr double kFrame = 1.0 / 60.0;

TEST(Constants, FrameCountRoundsUpUnlessWhole) {
    Engine engine;  // fixed step 0.02 s
    // With steps of 0.02 s, 0.21 s is 10.5 steps and gives 11, and 0.01 s is half a step and gives
    // 1. The whole cases guard against float error: neither 0.3 nor 0.02 is exact in binary, so a
    // bare ceiling could turn 15 into 16.
    const struct {
        float seconds;
        int steps;
    } cases[] = {{0.2f, 10}, {0.21f, 11}, {0.f, 0}, {0.3f, 15}, {1.f, 50}, {0.01f, 1}, {0.15f, 8}, {5.f, 250}};
    for (const auto& c : cases) EXPECT_EQ(Globals::GetFrameCount(c.seconds), c.steps) << c.seconds;
}

TEST(Constants, RandomDamageStaysInItsWindow) {
    // The fixed seed makes the 500 draws repeatable, so the exact ends of the window can be
    // expected and not just bounds.
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(GameHelper::GetRandomDamage(10, 3));
    // The set is sorted, so its two ends are the smallest and largest draw. For 10 with a spread
    // of 3 the window is 7 to 12: the lower end is included, 13 is not.
    EXPECT_EQ(*seen.begin(), 7);
    EXPECT_EQ(*seen.rbegin(), 12);
    // Damage no larger than the spread is expected back unchanged; spreading 2 by 3 could
    // otherwise fall below zero.
    EXPECT_EQ(GameHelper::GetRandomDamage(3, 3), 3);
    EXPECT_EQ(GameHelper::GetRandomDamage(2, 3), 2);
}

TEST(Constants, DamageGrowsWithLevelAndTruncates) {
    // Each level adds a tenth of the base: 10 at level 5 is 10 + 5 = 15. For 15 at level 1 the sum
    // is 16.5, which is cut to 16 and not rounded to 17.
    EXPECT_EQ(GameHelper::GetDamgeByLevel(10, 0), 10);
    EXPECT_EQ(GameHelper::GetDamgeByLevel(10, 5), 15);
    EXPECT_EQ(GameHelper::GetDamgeByLevel(15, 1), 16);
    EXPECT_EQ(GameHelper::GetDamgeByLevel(10, 10), 20);
}

// A real engine and a preference store in a fresh folder.
struct GameCoreTest : ::testing::Test {
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/zorvan-core-XXXXXX";
        dir = mkdtemp(tmpl);
        PlayerPrefs::Open(dir + "/prefs.dat");
    }
    // Closes the store before its folder is deleted. The engine is a member and is destroyed after
    // this, so objects still alive then go away with the store already closed.
    void TearDown() override {
        PlayerPrefs::Close();
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    std::string dir;
    Engine engine;
};

TEST_F(GameCoreTest, FreshInstallWritesTheFirstRunDefaults) {
    // The store is empty here, and this first Instance() call creates the component that fills in
    // the defaults; the checks below depend on it having run.
    UserData* data = UserData::Instance();
    EXPECT_EQ(PlayerPrefs::GetInt("VersionCode"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LastestLevel"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCharacter"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundFX"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
    // Checked besides the value, because a 0 read back could also stand for a missing key.
    EXPECT_TRUE(PlayerPrefs::HasKey("BestScoreEndless"));
    EXPECT_EQ(PlayerPrefs::GetInt("BestScoreEndless"), 0);
    EXPECT_EQ(data->currentLevel, 1);
    EXPECT_EQ(data->lastedLevel, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
}

TEST_F(GameCoreTest, LaterRunsReadTheStoredProgress) {
    PlayerPrefs::SetInt("VersionCode", 1);
    PlayerPrefs::SetInt("LastestLevel", 9);
    PlayerPrefs::SetInt("PlayerCharacter", 2);
    PlayerPrefs::SetInt("Tutorial", 1);
    GameObject* go = GameObject::Create("UserData");
    // Outside a batch AddComponent runs Awake at once. The batch holds it back until EndBatch, so
    // that isTutorial is already set when Awake reads the preferences.
    engine.BeginBatch();
    auto* data = go->AddComponent<UserData>();
    data->isTutorial = true;  // what the scene sets; a finished tutorial clears it
    engine.EndBatch();
    EXPECT_EQ(data->lastedLevel, 9);
    EXPECT_EQ(data->currentLevel, 9);
    EXPECT_EQ(data->GetSelectedCharacter(), 2);
    EXPECT_FALSE(data->isTutorial);
    // -7 is the fallback for a missing key, so getting it back proves that nothing wrote the
    // switch.
    EXPECT_EQ(PlayerPrefs::GetInt("SoundFX", -7), -7);  // no first-run reset
}

// Stored numbers come back in their meaningful range, and progress is never taken for a fresh
// install: a missing version marker is the first version, a newer one is read and never written.
TEST_F(GameCoreTest, StoredProgressIsReadInRangeWhateverTheVersionMarkerSays) {
    // Levels are held to 1..22 and a negative character becomes 0: 2147483647 is read as 22, -4 as
    // 1. A row that has a version marker must list it first, since the check on Music looks at the
    // front entry only.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, int32_t>> stored;
        int32_t lasted, character;
        bool savingOff;
    } cases[] = {
        {"no marker", {{"LastestLevel", 5}, {"PlayerCharacter", 2}}, 5, 2, false},
        {"newer marker", {{"VersionCode", 2}, {"LastestLevel", 8}, {"PlayerCharacter", 1}}, 8, 1, true},
        {"level too high", {{"VersionCode", 1}, {"LastestLevel", 2147483647}}, 22, 0, false},
        {"level negative", {{"VersionCode", 1}, {"LastestLevel", -4}, {"PlayerCharacter", -9}}, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store still points into the folder about to be wiped, from SetUp or from the
        // previous row.
        PlayerPrefs::Close();
        std::system(("rm -rf '" + dir + "' && mkdir '" + dir + "'").c_str());
        {
            // A separate Prefs object in its own block writes the file and is gone before
            // PlayerPrefs opens the same path.
            Prefs seed(dir + "/prefs.dat");
            for (const auto& [key, value] : c.stored) seed.SetInt(key, value);
            ASSERT_TRUE(seed.Save());
        }
        PlayerPrefs::Open(dir + "/prefs.dat");
        GameObject* go = GameObject::Create("UserData");
        engine.BeginBatch();
        auto* data = go->AddComponent<UserData>();
        engine.EndBatch();
        EXPECT_EQ(data->lastedLevel, c.lasted);
        EXPECT_EQ(data->GetSelectedCharacter(), c.character);
        EXPECT_EQ(PlayerPrefs::Store().savingOffReason().empty(), !c.savingOff);
        // Building a std::string makes this compare the text; two bare char pointers would compare
        // addresses.
        if (c.stored.front().first != std::string("VersionCode")) {  // a save from before the switches
            EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
        }
        // Without this the next row's UserData would be a duplicate and destroy itself in Awake,
        // leaving the row to test nothing.
        engine.DestroyImmediate(go);
    }
}

TEST(Upgrades, StoredLevelsAreClampedBeforeTheyBecomeNumbers) {
    // This test has no fixture, so it closes the store itself, before and after its writes.
    PlayerPrefs::Close();
    const struct {
        int32_t stored;
        int32_t level;
    } cases[] = {{2147483647, Constants::MaxUpgradeLevel}, {1000000000, Constants::MaxUpgradeLevel},
                 {-5, 1}, {0, 1}, {7, 7}};
    // Levels are multiplied into amounts and costs, so a stored 2147483647 would overflow if it
    // were clamped afterwards. An overflow would tend to show as a negative number, hence the
    // checks for more than 0. At the low end -5 and 0 count as level 1, which gives exactly
    // BaseHealth.
    for (const auto& c : cases) {
        PlayerPrefs::SetInt(Constants::HPUpgrade, c.stored);
        PlayerPrefs::SetInt(Constants::EnergyUpgrade, c.stored);
        EXPECT_EQ(ZorvanUpgrade::GetCurrentLevel(Constants::HPUpgrade), c.level) << c.stored;
        EXPECT_EQ(ZorvanUpgrade::GetCurrentLevelAmount(TypeUpgrade::HP),
                  Constants::BaseHealth + (c.level - 1) * Constants::HealthPerLevel) << c.stored;
        EXPECT_GT(ZorvanUpgrade::GetCurrentLevelAmount(TypeUpgrade::Energy), 0) << c.stored;
        EXPECT_GT(ZorvanUpgrade::GetCurrentLevelCost(TypeUpgrade::HP), 0) << c.stored;
    }
    PlayerPrefs::Close();
}

TEST_F(GameCoreTest, NextLevelAdvancesAndStoresTheHighest) {
    UserData* data = UserData::Instance();
    // Replaying level 5 with 7 reached moves on to 6 and leaves 7 stored. Finishing 7 raises both
    // to 8. Level 22 is the last: the current level wraps to 1 while the stored one stays at 22.
    const struct {
        int current, lasted, wantCurrent, wantStored;
    } cases[] = {{5, 7, 6, 7}, {7, 7, 8, 8}, {21, 21, 22, 22}, {22, 22, 1, 22}};
    for (const auto& c : cases) {
        data->currentLevel = c.current;
        data->lastedLevel = c.lasted;
        data->NextLevel();
        EXPECT_EQ(data->currentLevel, c.wantCurrent) << c.current;
        EXPECT_EQ(PlayerPrefs::GetInt("LastestLevel"), c.wantStored) << c.current;
    }
    EXPECT_FALSE(PlayerPrefs::Store().Dirty());  // NextLevel saves
}

TEST_F(GameCoreTest, FlagsAndRewardKeys) {
    UserData* data = UserData::Instance();
    EXPECT_FALSE(data->IsAlreadyUse(SaveMeType::None));
    data->GetCoinUsing(SaveMeType::None);
    data->GetCoinUsing(SaveMeType::RateUs);
    EXPECT_TRUE(data->IsAlreadyUse(SaveMeType::RateUs));
    EXPECT_EQ(PlayerPrefs::GetInt("RateGame"), 1);
    EXPECT_FALSE(data->IsAlreadyUse(SaveMeType::LikeFB));
    EXPECT_TRUE(data->UrlForType(SaveMeType::None).empty());
    // False is stored as -1, not 0, so a reader that took any nonzero value for true would get
    // this wrong.
    data->SetFirstLose(false);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstLose"), -1);
    EXPECT_FALSE(data->IsAlreadyFirstLose());
    data->SetFirstLose(true);
    EXPECT_TRUE(data->IsAlreadyFirstLose());
    data->wasUsingSaveUs = true;
    EXPECT_FALSE(data->CanSaveMe());
    // The key has the opposite sense of the argument: 1 means the tutorial is over, which is what
    // LaterRunsReadTheStoredProgress relies on.
    data->SetTutorial(false);
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 1);
}

TEST_F(GameCoreTest, EquipmentKeys) {
    // Slot 0 leaves its number out, later slots append it. In an unlock key the slot comes before
    // the underscore and the item after it, so item 4 in slot 1 of Ears is "UnlockedEars1_4".
    // These names are in players' saves: a changed format would lose their equipment.
    EXPECT_EQ(UserData::EquippedKey(ItemType::Ring, 0), "EquippedRing");
    EXPECT_EQ(UserData::EquippedKey(ItemType::Neck, 2), "EquippedNeck2");
    EXPECT_EQ(UserData::UnlockedKey(ItemType::Ring, 3, 0), "UnlockedRing_3");
    EXPECT_EQ(UserData::UnlockedKey(ItemType::Ears, 4, 1), "UnlockedEars1_4");
    UserData* data = UserData::Instance();
    // The item index comes before the slot here: item 5 in slot 1.
    data->SetItemIndex(ItemType::Ears, 5, 1);
    EXPECT_EQ(data->GetItemIndex(ItemType::Ears, 1), 5);
    EXPECT_FALSE(data->CanUseItemAtIndex(ItemType::Ring, 3));
    data->UnlockItemAtIndex(ItemType::Ring, 3);
    EXPECT_TRUE(data->CanUseItemAtIndex(ItemType::Ring, 3));
}

// Two empty types, one for each kind of singleton: Service outlives a scene load, LevelThing goes
// with its scene.
class Service : public Singleton<Service> {};
class LevelThing : public SimpleSingleton<LevelThing> {};

TEST_F(GameCoreTest, PersistentSingletonSurvivesLoadsAndTheFirstWins) {
    // Each load builds two Service objects. In the first S2 loses to S1; in the second both lose
    // to the S1 that survived.
    engine.scenes().Register("A", [](Scene&) {
        GameObject::Create("S1")->AddComponent<Service>();
        GameObject::Create("S2")->AddComponent<Service>();
        GameObject::Create("L")->AddComponent<LevelThing>();
    });
    engine.scenes().LoadScene("A");
    Frames(1);
    std::vector<Service*> all;
    GameObject::FindObjectsOfType(all, true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->name(), "S1");
    Service* first = Service::Instance();
    LevelThing* level = LevelThing::Instance();
    // The Ref turns false once its object is destroyed, whereas the raw pointer would dangle after
    // the second load.
    Ref<LevelThing> levelRef = level;
    engine.scenes().LoadScene("A");
    Frames(1);
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_FALSE(levelRef);
    EXPECT_NE(LevelThing::Instance(), nullptr);
    all.clear();
    GameObject::FindObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 1u);
}

TEST_F(GameCoreTest, SingletonIsCreatedWhenMissing) {
    // IsActive only asks, while Instance creates. That it is false here also shows that no Service
    // is carried over from another test's engine.
    EXPECT_FALSE(Service::IsActive());
    Service* s = Service::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "Service");
    EXPECT_EQ(s->gameObject()->scene(), engine.scenes().persistentScene());
    EXPECT_TRUE(Service::IsActive());
}

TEST_F(GameCoreTest, PoolReusesReturnedInstancesAndForgetsDeadOnes) {
    engine.scenes().Register("Level", [](Scene&) {});
    engine.scenes().LoadScene("Level");
    Prefab spark{"Spark", [](GameObject& root) { root.SetTag("Fx"); }};
    ObjectPool* pool = ObjectPool::Instance();
    GameObject* a = pool->GetObject(spark);
    GameObject* b = pool->GetObject(spark);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    pool->RemoveObject(a);
    EXPECT_FALSE(a->activeSelf());
    // A returned instance is handed out again before a new one is built. Instances in use stay in
    // the list too, so its size is 2 and not 0.
    EXPECT_EQ(pool->GetObject(spark), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool->objects["Spark"].size(), 2u);

    pool->RemoveObject<AutoDestroy>(b);  // no such component: just returned
    EXPECT_FALSE(b->activeSelf());

    // A dead entry (its scene went away) empties the pool first.
    Ref<GameObject> bRef = b;
    // One dead entry is enough to drop the whole list, so b goes as well although it was intact,
    // and only the new c remains. The destruction of b is checked after a frame has passed.
    Destroy(a);
    GameObject* c = pool->GetObject(spark);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(pool->objects["Spark"].size(), 1u);
    Frames(1);
    EXPECT_FALSE(bRef);  // destroyed by the reset
}

TEST_F(GameCoreTest, RegistryHoldsEveryRequiredTemplate) {
    PrefabsManager* pm = PrefabsManager::Instance();
    for (const std::string& name : PrefabsObject::RequiredNames()) {
        const Prefab* p = pm->GetPrefabs(name);
        ASSERT_NE(p, nullptr) << name;
        // The pool files its instances under the prefab's name, so a template registered under one
        // name and carrying another would end up in the wrong list.
        EXPECT_EQ(p->name, name);
    }
    // Names are case-sensitive: "FX_Jump" exists, this spelling does not.
    EXPECT_EQ(pm->GetPrefabs("fx_jump"), nullptr);
    EXPECT_EQ(pm->GetPrefabs(""), nullptr);
}

TEST_F(GameCoreTest, AutoDestroyAfterItsTime) {
    GameObject* go = GameObject::Create("Fx");
    // Set after AddComponent has already run Awake, so the component must read its time later than
    // that.
    go->AddComponent<AutoDestroy>()->timeDestroy = 0.5f;
    Ref<GameObject> ref = go;
    Frames(30);  // Start runs on the first frame, Update counts 30 frames of 1/60 s
    EXPECT_FALSE(ref);
}

TEST(MultiKeyDictionaryTest, IndexCreatesAndContainsChecksBothLevels) {
    MultiKeyDictionary<std::string, int, float> d;
    EXPECT_FALSE(d.ContainsKey("a", 1));
    // Indexing inserts an empty inner map, so from here on "a" counts as present though it holds
    // nothing. ContainsKey inserts nothing, which is why it is asked first.
    EXPECT_TRUE(d["a"].empty());
    EXPECT_TRUE(d.ContainsKey("a"));
    d["a"][1] = 2.5f;
    EXPECT_TRUE(d.ContainsKey("a", 1));
    EXPECT_FALSE(d.ContainsKey("a", 2));
    EXPECT_FALSE(d.ContainsKey("b", 1));
}

}  // namespace

#include "core/SortingLayerHelper.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {
TEST_F(GameCoreTest, SortingLayerHelperAppliesItsValuesOnValidate) {
    // The layers are defined first, so that the name given to the helper is a known one when it is
    // applied.
    SortingLayer::Define({"Background", "Default", "Foreground"});
    GameObject* go = GameObject::Create("Sprite");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto* helper = go->AddComponent<SortingLayerHelper>();
    helper->layerID = "Foreground";
    helper->orderID = 7;
    helper->OnValidate();
    EXPECT_EQ(helper->_renderer.Get(), sprite);
    EXPECT_EQ(sprite->sortingLayerName(), "Foreground");
    EXPECT_EQ(sprite->sortingOrder(), 7);
    GameObject* bare = GameObject::Create("NoRenderer");
    bare->AddComponent<SortingLayerHelper>()->OnValidate();  // nothing to set: no effect, no crash
}
}  // namespace

#include "services/SoundManager.hpp"

namespace {
TEST_F(GameCoreTest, CheckSoundAppliesTheStoredSwitches) {
    UserData* data = UserData::Instance();
    PlayerPrefs::SetInt("SoundFX", 0);
    PlayerPrefs::SetInt("Music", 1);
    data->CheckSound();
    EXPECT_FALSE(SoundManager::Instance()->isSoundEnabled);
    EXPECT_TRUE(SoundManager::Instance()->isMusicEnabled);
    // Music was stored as 1 above, so the 0 read next can only come from this call: it reaches the
    // music switch as well. CheckSound then passes the stored value on to the SoundManager.
    data->SetSoundEnable(false);
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 0);
    data->CheckSound();
    EXPECT_FALSE(SoundManager::Instance()->isMusicEnabled);
}
}  // namespace

namespace {
TEST_F(GameCoreTest, ServicesMadeWhileASceneIsBuiltAreReadyAtOnce) {
    bool found = false;
    // The builder runs inside LoadScene, before any frame, so the registry must have its templates
    // as soon as Instance() returns. The captured reference to a local holds only because the
    // scene is loaded within this test.
    engine.scenes().Register("Builds", [&found](Scene&) {
        found = PrefabsManager::Instance()->GetPrefabs("FX_Jump") != nullptr;
    });
    engine.scenes().LoadScene("Builds");
    EXPECT_TRUE(found);
}
}  // namespace

namespace {
TEST_F(GameCoreTest, ADuplicateServiceMadeOutsideAFrameGoesSafely) {
    GameObject* first = GameObject::Create("First");
    first->AddComponent<UserData>();
    GameObject* second = GameObject::Create("Second");
    Ref<GameObject> secondRef = second;
    // The result must not be kept, as it would point to a component already destroyed. No frame
    // follows to finish the removal, so the object has to be gone when this call returns.
    second->AddComponent<UserData>();  // destroys its own object from inside its Awake
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(UserData::Instance()->gameObject(), first);
}
}  // namespace
