#include <gtest/gtest.h>
#include <SDL_keycode.h>

#include <fstream>
#include <sstream>

#include "core/AttractDemo.hpp"
#include "core/Constants.hpp"
#include "core/UserData.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "support/SceneHarness.hpp"
#include "world/CoinManager.hpp"

namespace {
constexpr int kSecond = 60;  // frames

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct AttractDemoTest : ::testing::Test {
    void SetUp() override {
        saved = AttractDemo::scenes;
        AttractDemo::scenes = {"Level2"};
        demo = &game.engine().AddSystem<AttractDemo>(15);
        PlayerPrefs::SetInt(Constants::Coin, 123);
        PlayerPrefs::SetInt("LastestLevel", 4);
        ASSERT_TRUE(game.Load("Menu"));
        game.Frames(1);
        // The save as the title leaves it (it marks its version and settings on first start).
        ASSERT_TRUE(PlayerPrefs::Save());
        savePath = PlayerPrefs::Store().Path();
        before = Bytes(savePath);
        ASSERT_FALSE(before.empty());
    }
    void TearDown() override { AttractDemo::scenes = saved; }
    std::string Active() { return game.engine().scenes().GetActiveScene()->name(); }
    void Send(InputEvent::Type type, int64_t code = 0) {
        InputEvent e;
        e.type = type;
        e.code = code;
        game.engine().GetSystem<InputSystem>()->Inject(e);
    }

    SceneHarness game;
    AttractDemo* demo = nullptr;
    std::vector<std::string> saved;
    std::string savePath, before;
};

// Left alone, the title plays a level's run; a touch of the mouse before then starts the wait
// again; a key press during the demo brings the title straight back.
TEST_F(AttractDemoTest, TheTitleLeftAlonePlaysADemoThatAnyPressEnds) {
    game.Frames(20 * kSecond);
    Send(InputEvent::Type::MouseMove);
    game.Frames(15 * kSecond);
    EXPECT_EQ(Active(), "Menu") << "the mouse moved 15 s ago";
    EXPECT_FALSE(demo->playing());
    game.Frames(16 * kSecond);
    ASSERT_TRUE(demo->playing());
    ASSERT_EQ(Active(), "Level2");
    const PlatformerMotor2D* hero = PlatformerMotor2D::Instance();
    ASSERT_NE(hero, nullptr);
    const float start = hero->transform()->position().x;
    game.Frames(3 * kSecond);
    EXPECT_GT(PlatformerMotor2D::Instance()->transform()->position().x, start + 3.f) << "the run plays";

    Send(InputEvent::Type::KeyDown, SDLK_a);
    game.Frames(2);
    EXPECT_FALSE(demo->playing());
    game.Frames(kSecond);
    EXPECT_EQ(Active(), "Menu");
}

// What the demo's run earned and reached stays out of the player's save, on disk and in play.
TEST_F(AttractDemoTest, ADemoSavesNothing) {
    game.Frames(31 * kSecond);
    ASSERT_TRUE(demo->playing());
    EXPECT_EQ(UserData::Instance()->currentLevel, 2) << "the demo plays at its own level";
    game.Frames(8 * kSecond);
    PlayerPrefs::Save();
    EXPECT_EQ(Bytes(savePath), before) << "the demo wrote the save";
    Send(InputEvent::Type::MouseDown);
    game.Frames(2 * kSecond);
    ASSERT_EQ(Active(), "Menu");
    PlayerPrefs::Save();
    EXPECT_EQ(Bytes(savePath), before);
    EXPECT_EQ(PlayerPrefs::GetInt(Constants::Coin), 123);
    EXPECT_EQ(CoinManager::Instance()->currentCoin, 123);
    EXPECT_EQ(UserData::Instance()->lastedLevel, 4);
}
}  // namespace
