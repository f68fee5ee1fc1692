// The run report read the way its users read it: each section against the scene's own state.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/RunReport.hpp"
#include "enemies/BossReport.hpp"
#include "enemies/ChumController.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiSystem.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "services/SoundManager.hpp"
#include "support/EnemyScene.hpp"
#include "world/EndlessReport.hpp"
#include "world/LevelMapReport.hpp"

using nlohmann::json;

namespace {

// What a reader written for the first version of the report takes from it: exactly those
// fields, with their types, failing on anything else.
struct VersionOneReport {
    std::string scene;
    int64_t frame = 0;
    bool hasHero = false;
    float heroX = 0, heroY = 0;
    std::string heroState;
    int heroHp = 0, heroMaxHp = 0;
    float heroEnergy = 0, heroMaxEnergy = 0;
    int balance = 0, earned = 0, score = 0;
    bool isGameOver = false, isGamePause = false;
    std::vector<std::string> popups;
    int currentLevel = 0, lastedLevel = 0;
    std::string stateHash;

    // Reading goes through at and get, which throw when a key is missing or a value is of an
    // unfitting type, so a changed field ends the test with an exception. Keys it does not ask for
    // are ignored, which leaves room for later versions to add some.
    static VersionOneReport Read(const json& r) {
        VersionOneReport v;
        v.scene = r.at("scene").get<std::string>();
        v.frame = r.at("frame").get<int64_t>();
        // The key itself must be there; without a hero its value is null and the hero fields keep
        // their defaults.
        const json& hero = r.at("hero");
        v.hasHero = !hero.is_null();
        if (v.hasHero) {
            v.heroX = hero.at("x").get<float>();
            v.heroY = hero.at("y").get<float>();
            v.heroState = hero.at("state").get<std::string>();
            v.heroHp = hero.at("hp").get<int>();
            v.heroMaxHp = hero.at("maxHp").get<int>();
            v.heroEnergy = hero.at("energy").get<float>();
            v.heroMaxEnergy = hero.at("maxEnergy").get<float>();
        }
        v.balance = r.at("coins").at("balance").is_null() ? 0 : r.at("coins").at("balance").get<int>();
        v.earned = r.at("coins").at("earned").get<int>();
        v.score = r.at("score").get<int>();
        v.isGameOver = r.at("isGameOver").get<bool>();
        v.isGamePause = r.at("isGamePause").get<bool>();
        v.popups = r.at("popups").get<std::vector<std::string>>();
        v.currentLevel = r.at("level").at("currentLevel").get<int>();
        v.lastedLevel = r.at("level").at("lastedLevel").get<int>();
        v.stateHash = r.at("stateHash").get<std::string>();
        return v;
    }
};

// Returns whatever status a test puts in it. The report is never handed this object, so it has to
// find it among the scene's components by the BossReport interface, with no real boss involved.
class FakeBoss final : public Component, public BossReport {
public:
    Status status;
    Status ReportBoss() const override { return status; }
};
class FakeMap final : public Component, public LevelMapReport {
public:
    Status status;
    Status ReportMap() const override { return status; }
};
class FakeCourse final : public Component, public EndlessReport {
public:
    Status status;
    Status ReportEndless() const override { return status; }
};

class RunReportTest : public EnemyScene {
protected:
    // Builds a new report from the scene as it stands and runs no frame, so a test must call it
    // again after a change; a report kept from earlier still holds the old values.
    json Report() { return RunReport::Build(game.engine()); }
};

TEST_F(RunReportTest, AVersionOneReaderReadsVersionTwoUnchanged) {
    game.Hold("right", 30);
    const json r = Report();
    EXPECT_EQ(r["version"], 2);
    const VersionOneReport v = VersionOneReport::Read(r);  // throws on a renamed or retyped field
    EXPECT_EQ(v.scene, "EnemyTest");
    EXPECT_EQ(v.frame, Time::frameCount());
    ASSERT_TRUE(v.hasHero);
    const Vec3 p = hero()->transform()->position();
    EXPECT_FLOAT_EQ(v.heroX, p.x);
    EXPECT_FLOAT_EQ(v.heroY, p.y);
    EXPECT_EQ(v.heroHp, hp()->currentHP);
    EXPECT_EQ(v.heroMaxHp, hp()->maxHP);
    EXPECT_FLOAT_EQ(v.heroEnergy, hp()->currentEnergy);
    EXPECT_EQ(v.heroState, MotorStateName(hero()->GetComponent<PlatformerMotor2D>()->motorState()));
    EXPECT_EQ(v.stateHash.size(), 16u);
    // The version-1 fields keep their place at the top level; the new ones sit beside them.
    for (const char* key : {"camera", "enemies", "boss", "map", "endless", "buttons", "settings", "save"})
        EXPECT_TRUE(r.contains(key)) << key;
    EXPECT_TRUE(r["hero"].contains("vx") && r["hero"].contains("vy"));
}

TEST_F(RunReportTest, CameraIsWhereTheMainCameraLooks) {
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // Set directly before the report with no frame in between, so no script can move the camera
    // back before it is read. The reported halfHeight is the orthographic size itself, not the
    // full height of the view.
    camera->transform()->SetPosition({3.5f, -1.25f, -10});
    camera->orthographicSize = 7.f;
    const json c = Report()["camera"];
    EXPECT_FLOAT_EQ(c["x"].get<float>(), 3.5f);
    EXPECT_FLOAT_EQ(c["y"].get<float>(), -1.25f);
    EXPECT_FLOAT_EQ(c["halfHeight"].get<float>(), 7.f);
}

// Each monster appears whatever its condition, switched-off and dead ones included. State and
// activity are separate: state is about life, while activity says whether the monster is acting,
// so Hidden is Alive yet hidden and Far is Alive yet asleep.
TEST_F(RunReportTest, EnemiesListEveryMonsterWithItsStateAndActivity) {
    Monster* near = Enemy({4, 0.5f}, 300, "Near");
    Monster* far = Enemy({80, 0.5f}, 200, "Far");
    ChumController* pot = Enemy<ChumController>({-3, 0.5f}, 50, "Pot");
    Monster* hidden = Enemy({6, 0.5f}, 100, "Hidden");
    hidden->gameObject()->SetActive(false);
    game.Frames(2);
    // Health is changed after the last frame, so no update reacts to it: the report must derive
    // Dead and asleep from the hit points as they are at that moment.
    near->currentHP = 120;
    pot->currentHP = 0;

    const json list = Report()["enemies"];
    ASSERT_EQ(list.size(), 4u);
    const struct {
        const char* name;
        Monster* monster;
        const char* kind;
        const char* state;
        const char* activity;
    } cases[] = {
        {"Near", near, "Monster", "Alive", "active"},
        {"Far", far, "Monster", "Alive", "asleep"},
        {"Pot", pot, "Chum", "Dead", "asleep"},  // a dead enemy does nothing any more
        {"Hidden", hidden, "Monster", "Alive", "hidden"},
    };
    for (const auto& c : cases) {
        // Entries are looked up by name, so the order of the list is left open. The iterator is
        // checked before use, since a missing name would leave it at the end.
        const auto it = std::find_if(list.begin(), list.end(), [&](const json& e) { return e["name"] == c.name; });
        ASSERT_NE(it, list.end()) << c.name;
        const json& e = *it;
        const Vec3 p = c.monster->transform()->position();
        EXPECT_EQ(e["kind"], c.kind) << c.name;
        EXPECT_EQ(e["state"], c.state) << c.name;
        EXPECT_EQ(e["activity"], c.activity) << c.name;
        EXPECT_FLOAT_EQ(e["x"].get<float>(), p.x) << c.name;
        EXPECT_FLOAT_EQ(e["y"].get<float>(), p.y) << c.name;
        EXPECT_FLOAT_EQ(e["hp"].get<float>(), c.monster->currentHP) << c.name;
        EXPECT_FLOAT_EQ(e["maxHp"].get<float>(), c.monster->maxHP) << c.name;
    }
}

// Without a reporting component a section is null; once one is in the scene, its status must come
// through whole.
TEST_F(RunReportTest, BossMapAndEndlessComeFromTheirReportersOrAreNull) {
    json r = Report();
    EXPECT_TRUE(r["boss"].is_null());
    EXPECT_TRUE(r["map"].is_null());
    EXPECT_TRUE(r["endless"].is_null());

    auto* boss = GameObject::Create("Boss")->AddComponent<FakeBoss>();
    boss->status = {"Taurus", "SpecialAttack", 640, 1000, 2, "Smash"};
    auto* map = GameObject::Create("Map")->AddComponent<FakeMap>();
    map->status.buttons = {{"Level1", LevelMapReport::ButtonState::Completed},
                           {"Level2", LevelMapReport::ButtonState::Open},
                           {"Level3", LevelMapReport::ButtonState::Locked},
                           {"Level6", LevelMapReport::ButtonState::NextBoss},
                           {"Endless", LevelMapReport::ButtonState::Hidden}};
    map->status.ringOn = "Level2";
    auto* course = GameObject::Create("Course")->AddComponent<FakeCourse>();
    course->status = {1, {3, 10, 1}, 84.5f};
    // The best score is the one endless value that comes from the preferences rather than the
    // reporter. It is not saved here, so the section reads the value in memory, unlike the save
    // section, which reads the file.
    PlayerPrefs::SetInt("BestScoreEndless", 4321);
    r = Report();

    // Compares whole objects, so an extra or missing key fails too. The number types need not
    // agree, since nlohmann compares integers and floats by value.
    EXPECT_EQ(r["boss"], (json{{"kind", "Taurus"}, {"state", "SpecialAttack"}, {"hp", 640.0}, {"maxHp", 1000.0},
                               {"specialCountdown", 2.0}, {"lastSpecial", "Smash"}}));
    EXPECT_EQ(r["map"]["ring"], "Level2");
    EXPECT_EQ(r["map"]["buttons"], (json{{"Level1", "completed"}, {"Level2", "open"}, {"Level3", "locked"},
                                         {"Level6", "next boss"}, {"Endless", "hidden"}}));
    EXPECT_EQ(r["endless"], (json{{"phase", 1}, {"placed", {3, 10, 1}}, {"currentMaxX", 84.5}, {"bestScore", 4321}}));

    // Before the first special and with no ring, those are null rather than empty.
    boss->status.lastSpecial.clear();
    map->status.ringOn.clear();
    r = Report();
    EXPECT_TRUE(r["boss"]["lastSpecial"].is_null());
    EXPECT_TRUE(r["map"]["ring"].is_null());
}

TEST_F(RunReportTest, ButtonsAreExactlyThoseAClickReaches) {
    Canvas* canvas = UiFactory::CreateCanvas("TestCanvas", 5);
    Transform* root = canvas->transform();
    // The three buttons are 100 high and 200 apart, so none covers another and their own state
    // decides whether a click lands.
    UiFactory::CreateButton("PlayButton", root, {0.5f, 0.5f}, {0, 0}, {200, 100}, "Play", Color::White());
    UiFactory::CreateButton("HiddenButton", root, {0.5f, 0.5f}, {0, 200}, {200, 100}, "", Color::White())
        ->gameObject()->SetActive(false);
    UiFactory::CreateButton("LockedButton", root, {0.5f, 0.5f}, {0, -200}, {200, 100}, "", Color::White())
        ->interactable = false;
    UiFactory::CreateToggle("MusicToggle", root, {0, 0}, {100, 100}, 80, true);
    game.Frames(1);

    const auto names = Report()["buttons"].get<std::vector<std::string>>();
    // The order is part of the check: MusicToggle comes first although it was created last.
    EXPECT_EQ(names, (std::vector<std::string>{"MusicToggle", "PlayButton"}));
    for (const char* name : {"PlayButton", "MusicToggle", "HiddenButton", "LockedButton"}) {
        const bool listed = std::find(names.begin(), names.end(), name) != names.end();
        // The names were copied out before the first click, so what a click does to the scene
        // cannot change the expectation; Click must succeed for the listed names and fail for the
        // other two.
        EXPECT_EQ(VirtualButtons::Click(name), listed) << name;
    }
}

TEST_F(RunReportTest, SettingsFollowTheSoundManagerAndLanguage) {
    SoundManager* sound = SoundManager::Instance();
    sound->SetMusicVolume(0.25f);
    sound->SetSoundVolume(0.75f);
    sound->SetMusicEnable(false);
    // The expected values are read from the manager rather than repeated from the calls above, so
    // the report is held to the state the manager ended up with. The two volumes are set apart, so
    // a mix-up between them would show.
    const json s = Report()["settings"];
    EXPECT_EQ(s["language"], "en");
    EXPECT_EQ(s["music"], sound->isMusicEnabled);
    EXPECT_EQ(s["soundFx"], sound->isSoundEnabled);
    EXPECT_FLOAT_EQ(s["musicVolume"].get<float>(), sound->musicVolume);
    EXPECT_FLOAT_EQ(s["soundVolume"].get<float>(), sound->soundVolume);
    EXPECT_TRUE(s.contains("responsiveControls"));
}

TEST_F(RunReportTest, SaveIsWhatTheFileOnDiskHolds) {
    PlayerPrefs::SetInt("LastestLevel", 7);
    PlayerPrefs::SetInt(Constants::Coin, 1500);
    PlayerPrefs::SetInt("PlayerCharacter", 2);
    PlayerPrefs::SetInt("Skins.2", 1);
    PlayerPrefs::SetInt("Skins.3", 0);
    PlayerPrefs::SetInt(Constants::HPUpgrade, 4);
    // A key absent from the file must come out as null, not as 0.
    PlayerPrefs::DeleteKey(Constants::EnergyUpgrade);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt(Constants::Coin, 99);  // not saved yet: the file still says 1500

    const json s = Report()["save"];
    EXPECT_EQ(s["lastedLevel"], 7);
    EXPECT_EQ(s["coins"], 1500);
    EXPECT_EQ(s["skin"], 2);
    // Skins.2 holds 1 and is listed by the part after the dot, as a string; Skins.3 is stored too,
    // but holds 0 and is left out.
    EXPECT_EQ(s["skinsUnlocked"], json::array({"2"}));
    EXPECT_EQ(s["hpUpgrade"], 4);
    EXPECT_TRUE(s["energyUpgrade"].is_null());

    // A damaged file is reported as such, never read as a fresh one.
    std::ofstream(PlayerPrefs::Store().Path(), std::ios::trunc) << "ZorvanPrefs 1\nCoin 5\n";
    // The writing stream is a temporary that closes at the end of its statement, so the new text
    // is on disk before the report reads the file.
    EXPECT_TRUE(Report()["save"].contains("error"));
}

}  // namespace
