#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/render/Renderer.hpp"
#include "player/PlayerHPController.hpp"
#include "support/SceneHarness.hpp"

namespace {
// The first drawn frame of a level readies every picture its skeletons can show, in view or
// not: the hero's hurt face and his flash do not rasterise in the middle of play.
TEST(WarmUp, TheHerosFirstHurtMakesNoPictures) {
    SceneHarness game;
    ASSERT_TRUE(game.Load("Level1"));
    Renderer* r = game.backend().renderer();
    ASSERT_NE(r, nullptr);
    auto drawnFrames = [&](int n) {
        int made = 0;
        for (int i = 0; i < n; ++i) {
            game.Frames(1);
            r->DrawFrame();
            made += r->stats().rasterised;
        }
        return made;
    };
    EXPECT_GT(drawnFrames(1), 0);
    drawnFrames(10);
    auto* hp = GameObject::FindObjectOfType<PlayerHPController>();
    ASSERT_NE(hp, nullptr);
    hp->OnBulletDamage(3);
    EXPECT_EQ(drawnFrames(40), 0);
}
}  // namespace
