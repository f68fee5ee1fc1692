// The endless course: the generator's bags and per-frame rules on a small hand-made course, the
// spawn points, and the real "Endless" scene run headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "enemies/Monster.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/render/CameraRig.hpp"
#include "support/SceneHarness.hpp"
#include "ui/GUIManager.hpp"
#include "ui/LosePopup.hpp"
#include "world/EnemySpawner.hpp"
#include "enemies/orc/OrcController.hpp"
#include "enemies/skeleton/SkeletonController.hpp"
#include "enemies/skeleton/SkeletonPrefabs.hpp"
#include "world/EnvironmentCameraGen.hpp"
#include "world/PlatformCameraGen.hpp"

namespace {

constexpr int kSegments = 15;  // the start segment and 14 more, as the real course has

struct Course {
    SceneHarness game;
    PlatformCameraGen* gen = nullptr;
    GameObject* mover = nullptr;

    // A course of plain segments `length` long; the start one (index 0) is active at the origin.
    explicit Course(float genX = 0, float startLength = 30, float length = 30, uint64_t seed = 1) : game(seed) {
        game.engine().scenes().Register("Course", [](Scene&) {});
        EXPECT_TRUE(game.Load("Course"));
        mover = GameObject::Create("Mover");
        mover->transform()->SetPosition({genX, 0, 0});
        gen = mover->AddComponent<PlatformCameraGen>();
        for (int i = 0; i < kSegments; ++i) {
            GameObject* s = GameObject::Create("Segment" + std::to_string(i));
            GameObject* end = GameObject::Create("endpos", s->transform());
            end->transform()->SetLocalPosition({i == 0 ? startLength : length, 0, 0});
            if (i > 0) s->SetActive(false);
            gen->platforms.push_back(s);
        }
        gen->startSegment = gen->platforms[0];
        gen->movingTriggerBlock = GameObject::Create("Block")->transform();
    }
    GameObject* Segment(int i) { return gen->platforms[size_t(i)].Get(); }
    void MoveTo(float x) {
        mover->transform()->SetPosition({x, 0, 0});
        game.Frames(1);
    }
};

std::set<int> PhaseOne() { return {10, 1, 2, 3, 4}; }
std::set<int> PhaseTwo() {
    std::set<int> s;
    for (int i = 5; i < kSegments; ++i) s.insert(i);
    return s;
}

TEST(EndlessTest, BagsAlternateThePhasesWithoutRepeatsAndNeverDrawTheStart) {
    for (uint64_t seed : {1u, 2u, 7u, 42u, 1234u, 99991u}) {
        Course c(0, 30, 30, seed);
        c.game.Frames(1);  // Start: the generator is set up
        Random::InitState(seed);
        std::vector<int> drawn;
        for (int i = 0; i < 3 * (5 + (kSegments - 5)); ++i) drawn.push_back(c.gen->DrawIndex());
        size_t at = 0;
        for (int round = 0; round < 3; ++round)
            for (const std::set<int>& phase : {PhaseOne(), PhaseTwo()}) {
                std::set<int> got(drawn.begin() + long(at), drawn.begin() + long(at + phase.size()));
                EXPECT_EQ(got, phase) << "seed " << seed << ", round " << round << ", draws from " << at;
                at += phase.size();
            }
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 0), 0) << seed;
        EXPECT_EQ(c.gen->currentPhase, 2) << seed;
    }
}

// A segment still switched on is never moved while another of its bag is free: the Part's bags
// would let segment 10 end one phase and begin the next, tearing the course from under the hero.
TEST(EndlessTest, ASegmentStillInPlayIsDrawnLastInItsBag) {
    for (uint64_t seed : {1u, 5u, 8u, 13u, 21u}) {
        Course c;
        c.game.Frames(1);
        Random::InitState(seed);
        c.Segment(10)->SetActive(true);
        std::vector<int> drawn;
        for (int i = 0; i < 5; ++i) drawn.push_back(c.gen->DrawIndex());
        EXPECT_EQ(drawn.back(), 10) << seed;
        c.Segment(10)->SetActive(false);
    }
}

TEST(EndlessTest, TheCourseGrowsAheadAndTheBarrierFollowsBehind) {
    // Left of -3 the first segment comes at once: the farthest point starts at 0.
    Course c(-10);
    c.game.Frames(1);
    EXPECT_EQ(c.gen->lastIndex >= 0, true);
    const int placed = c.gen->lastIndex;
    EXPECT_FLOAT_EQ(c.Segment(placed)->transform()->position().x, 30.f);  // on the start's end point
    EXPECT_TRUE(c.Segment(placed)->activeSelf());
    c.game.Frames(30);  // standing still places nothing more
    EXPECT_EQ(c.gen->lastIndex, placed);
    EXPECT_FLOAT_EQ(c.gen->currentMaxX, 0.f);
    EXPECT_FLOAT_EQ(c.gen->movingTriggerBlock->position().x, -40.f);

    c.MoveTo(31);
    const float block = c.gen->movingTriggerBlock->position().x;
    EXPECT_FLOAT_EQ(block, -9.f);
    EXPECT_NE(c.gen->lastIndex, placed);  // passed the first segment's length: the next one
    c.MoveTo(5);                          // going back lowers nothing
    EXPECT_FLOAT_EQ(c.gen->currentMaxX, 31.f);
    EXPECT_FLOAT_EQ(c.gen->movingTriggerBlock->position().x, block);
}

TEST(EndlessTest, SegmentsSwitchOffOnceTheirOriginIsFarBehind) {
    // The start segment is long: its far end is still near when its origin falls 150 behind.
    Course c(0, 400);
    c.game.Frames(1);
    for (float x = 0; x <= 150; x += 10) c.MoveTo(x);
    EXPECT_TRUE(c.Segment(0)->activeSelf());
    c.MoveTo(150.5f);
    EXPECT_FALSE(c.Segment(0)->activeSelf());
    // Walking on: every segment left behind goes off, those ahead stay on.
    for (float x = 150; x <= 900; x += 5) c.MoveTo(x);
    for (int i = 0; i < kSegments; ++i) {
        GameObject* s = c.Segment(i);
        if (s->activeSelf()) {
            EXPECT_GE(s->transform()->position().x, c.gen->currentMaxX - 150.f) << i;
        }
    }
}

// Templates for the spawn point tests: one that is an enemy, one that is not.
Prefab EnemyTemplate() {
    return {"TestEnemy", [](GameObject& root) { root.AddComponent<Monster>()->SetEnabled(false); }};
}
Prefab NotAnEnemy() {
    return {"NotAnEnemy", [](GameObject&) {}};
}

struct SpawnerCase {
    SceneHarness game;
    Prefab enemy = EnemyTemplate(), plain = NotAnEnemy();
    GameObject* segment = nullptr;
    EnemySpawner* spawner = nullptr;
    explicit SpawnerCase(EnemyType type, bool real = true) {
        game.engine().scenes().Register("Spawn", [](Scene&) {});
        EXPECT_TRUE(game.Load("Spawn"));
        segment = GameObject::Create("Segment");
        segment->SetActive(false);
        GameObject* point = GameObject::Create("SpawnPoint", segment->transform());
        point->transform()->SetPosition({12, 3, 0});
        spawner = point->AddComponent<EnemySpawner>();
        spawner->type = type;
        spawner->enemies.assign(12, real ? &enemy : &plain);
        spawner->enemies[0] = nullptr;
    }
};

TEST(EndlessTest, RandomSpawnPointsDrawTheirKindOnceAndKeepIt) {
    const struct {
        EnemyType type;
        std::set<int32_t> allowed;
    } cases[] = {{EnemyType::SMALL_RANDOM, {1, 2, 3}}, {EnemyType::BIG_RANDOM, {5, 6}}, {EnemyType::TREE, {7}}};
    for (const auto& c : cases)
        for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
            SpawnerCase s(c.type);
            Random::InitState(seed);
            s.segment->SetActive(true);
            s.game.Frames(1);
            const EnemyType drawn = s.spawner->type;
            EXPECT_TRUE(c.allowed.count(int32_t(drawn))) << int(c.type) << " drew " << int(drawn);
            for (int again = 0; again < 3; ++again) {
                s.segment->SetActive(false);
                s.game.Frames(1);
                s.segment->SetActive(true);
                s.game.Frames(1);
                EXPECT_EQ(s.spawner->type, drawn);
            }
        }
}

TEST(EndlessTest, AnEnemyLivesWhileItsSegmentIsOn) {
    SpawnerCase s(EnemyType::TROLL);
    s.segment->SetActive(true);
    s.game.Frames(1);
    Ref<GameObject> first = s.spawner->owner;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform()->parent(), s.spawner->transform());
    EXPECT_FLOAT_EQ(first->transform()->position().x, 12.f);
    s.segment->SetActive(false);
    s.game.Frames(1);
    EXPECT_FALSE(first);  // destroyed with the switch-off
    s.segment->SetActive(true);
    s.game.Frames(1);
    EXPECT_TRUE(s.spawner->owner);  // a fresh one
}

TEST(EndlessTest, CourseOrcsFightWithoutTheirSpecials) {
    SpawnerCase s(EnemyType::ORC1);
    s.spawner->enemies.clear();  // the game's own templates
    s.segment->SetActive(true);
    s.game.Frames(1);
    ASSERT_TRUE(s.spawner->owner);
    auto* orc = s.spawner->owner->GetComponentInChildren<OrcController>(true);
    ASSERT_NE(orc, nullptr);
    EXPECT_TRUE(orc->isStupid);
}

// The course's two skeleton kinds are two enemies: the swordsman and his armoured brother.
TEST(EndlessTest, TheSecondSkeletonKindIsTheKnight) {
    const struct {
        EnemyType type;
        float maxHP;
    } cases[] = {{EnemyType::SKELETON1, SkeletonPrefabs::kHP}, {EnemyType::SKELETON2, SkeletonPrefabs::kKnightHP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        SpawnerCase s(c.type);
        s.spawner->enemies.clear();  // the game's own templates
        s.segment->SetActive(true);
        s.game.Frames(1);
        ASSERT_TRUE(s.spawner->owner);
        auto* skeleton = s.spawner->owner->GetComponentInChildren<SkeletonController>(true);
        ASSERT_NE(skeleton, nullptr);
        EXPECT_FLOAT_EQ(skeleton->maxHP, c.maxHP);
    }
    EXPECT_NE(SkeletonPrefabs::kKnightHP, SkeletonPrefabs::kHP);
}

TEST(EndlessTest, AKindTheGameCannotMakeIsReportedOnceAndSpawnsNothing) {
    std::vector<std::string> lines;
    Log::SetSink([&lines](LogLevel, const std::string& line) { lines.push_back(line); });
    EnemySpawner::ResetReports();
    {
        SpawnerCase s(EnemyType::NECRO, false);
        for (int i = 0; i < 3; ++i) {
            s.segment->SetActive(true);
            s.game.Frames(1);
            EXPECT_FALSE(s.spawner->owner);
            s.segment->SetActive(false);
            s.game.Frames(1);
        }
    }
    Log::SetSink(nullptr);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("NECRO") != std::string::npos; }),
              1);
}

// ---- the real scene ----

struct Endless {
    SceneHarness game;
    PlatformCameraGen* gen = nullptr;
    Transform* camera = nullptr;
    Endless() {
        EXPECT_TRUE(game.Load("Endless"));
        game.Frames(1);
        gen = GameObject::FindObjectOfType<PlatformCameraGen>();
        camera = gen ? gen->transform() : nullptr;
    }
    // The scripted runner: the camera rig lets go of the hero and the course is driven by moving
    // the camera itself, `speed` units per frame; the hero waits out of play.
    void Drive() {
        if (CameraRig* rig = camera->gameObject()->GetComponent<CameraRig>()) rig->SetEnabled(false);
        if (GameObject* hero = GameManager::Instance()->player.Get()) hero->SetActive(false);
    }
    void Run(int frames, float speed) {
        for (int i = 0; i < frames; ++i) {
            Vec3 p = camera->position();
            p.x += speed;
            camera->SetPosition(p);
            game.Frames(1);
        }
    }
};

TEST(EndlessTest, TheSceneHoldsTheCourseTheScoreAndTheBarrier) {
    Endless e;
    ASSERT_NE(e.gen, nullptr);
    EXPECT_GE(e.gen->platforms.size(), 15u);
    EXPECT_TRUE(GameManager::Instance()->isEndlessMode);
    GameObject* score = GameObject::Find("ScoreGUI");
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->activeInHierarchy());
    EXPECT_TRUE(e.gen->movingTriggerBlock);
    for (size_t i = 0; i < e.gen->platforms.size(); ++i) {
        GameObject* s = e.gen->platforms[i].Get();
        ASSERT_NE(s, nullptr);
        EXPECT_NE(PlatformCameraGen::EndPos(s), nullptr) << i;
        EXPECT_GT(e.gen->segmentLengh[i], 20.f) << i;
    }
    // Damage dealt is the score, and the plate shows it.
    GameManager::Instance()->AddScore(37);
    e.game.Frames(1);
    EXPECT_EQ(GameManager::Instance()->currentScore, 37);
}

TEST(EndlessTest, ALongRunKeepsItsObjectCountFlat) {
    Endless e;
    ASSERT_NE(e.gen, nullptr);
    e.Drive();
    e.Run(2000, 0.25f);  // warm up: every segment used once, decor flowing
    // Segments are reused; decor and enemies come and go with them. The count swings with the
    // enemies alive in the window of switched-on segments, and never grows.
    const size_t baseline = Object::LiveCount();
    std::vector<size_t> most;  // per block of 2000 frames
    for (int block = 0; block < 99; ++block) {
        size_t m = 0;
        for (int i = 0; i < 20; ++i) {
            e.Run(100, 0.25f);
            m = std::max(m, Object::LiveCount());
        }
        most.push_back(m);
    }
    EXPECT_GT(e.gen->currentMaxX, 49000.f);
    const size_t early = *std::max_element(most.begin(), most.begin() + 33);
    const size_t late = *std::max_element(most.end() - 33, most.end());
    EXPECT_LE(late, early + 100) << "from " << baseline;
    EXPECT_LE(*std::max_element(most.begin(), most.end()), baseline + 600);
    int active = 0;
    for (const Ref<GameObject>& s : e.gen->platforms) active += s->activeSelf() ? 1 : 0;
    EXPECT_LE(active, 8);
    const auto* decor = e.gen->GetComponent<EnvironmentCameraGen>();
    ASSERT_NE(decor, nullptr);
    EXPECT_LE(decor->envList.size(), 20u);
}

TEST(EndlessTest, TheBestScoreIsKeptOnlyWhenBeaten) {
    const struct {
        int stored, score, kept;
    } cases[] = {{500, 300, 500}, {500, 800, 800}, {0, 0, 0}, {120, 121, 121}};
    for (const auto& c : cases) {
        Endless e;
        PlayerPrefs::SetInt("BestScoreEndless", c.stored);
        GameManager::Instance()->currentScore = c.score;
        GUIManager* gui = GameObject::FindObjectOfType<GUIManager>();
        ASSERT_NE(gui, nullptr);
        gui->OpenPopupLose();
        e.game.Frames(300);
        EXPECT_EQ(PlayerPrefs::GetInt("BestScoreEndless"), c.kept) << c.stored << " vs " << c.score;
    }
}

TEST(EndlessTest, TheLosePopupLeadsHomeToTheTitleOrToANewRun) {
    const struct {
        const char* button;
        const char* scene;
    } cases[] = {{"LoseHomeButton", "Menu"}, {"LoseReplayButton", "Endless"}};
    for (const auto& c : cases) {
        Endless e;
        GameManager::Instance()->currentScore = 55;
        GameObject::FindObjectOfType<GUIManager>()->OpenPopupLose();
        e.game.Frames(200);
        EXPECT_TRUE(VirtualButtons::Click(c.button)) << c.button;
        e.game.Frames(200);
        EXPECT_EQ(e.game.engine().scenes().GetActiveScene()->name(), c.scene) << c.button;
        if (std::string(c.scene) == "Endless") {
            EXPECT_EQ(GameManager::Instance()->currentScore, 0);
            EXPECT_FALSE(GameManager::Instance()->isGameOver);
        }
    }
}

}  // namespace
