#include <gtest/gtest.h>

#include "core/GameManager.hpp"
#include "engine/core/Scene.hpp"
#include "support/SceneHarness.hpp"
#include "ui/Popup.hpp"

namespace {

TEST(Level1Test, FiftyLoadsLeaveNothingBehind) {
    SceneHarness game;
    ASSERT_TRUE(game.Load("Level1"));
    game.Frames(5);
    game.Load("Menu");
    game.Frames(5);
    const size_t baseline = Object::LiveCount();
    for (int i = 0; i < 50; ++i) {
        game.Load("Level1");
        game.Hold("right", 4);  // a little play: the hero, tweens and triggers are alive when it goes
        game.Load("Menu");
        game.Frames(2);
    }
    EXPECT_EQ(game.engine().scenes().GetActiveScene()->name(), "Menu");
    // Persistent services may have grown by what the levels asked of them once; nothing per load.
    EXPECT_LE(Object::LiveCount(), baseline + 64);
    const size_t after = Object::LiveCount();
    for (int i = 0; i < 10; ++i) {
        game.Load("Level1");
        game.Frames(3);
        game.Load("Menu");
        game.Frames(2);
    }
    EXPECT_EQ(Object::LiveCount(), after);
    EXPECT_EQ(Popup::currentStep, 0);
}

TEST(Level1Test, StartsUnpausedWithTheHeroAndItsHud) {
    SceneHarness game;
    ASSERT_TRUE(game.Load("Level1"));
    game.Frames(2);
    GameManager* gm = GameManager::Instance();
    EXPECT_FALSE(gm->isGamePause);
    EXPECT_FALSE(gm->isGameOver);
    EXPECT_TRUE(gm->player);
    EXPECT_NE(GameObject::Find("Canvas"), nullptr);
    EXPECT_NE(GameObject::Find("Finish"), nullptr);
}

}  // namespace
