/*
 * Plays whole scene changes through the persistent fade panel, frame by frame, and checks what
 * covers the screen and how long it takes. The fixture registers two scenes of one object each and
 * starts in From; a test asks the panel for a level, then steps the game until the active scene
 * has the wanted name. The same path is tried by name, by build index, with an unknown scene, with
 * the fade in place of the curtain and with game time stopped.
 */
#include <gtest/gtest.h>

#include "core/Constants.hpp"
#include "core/FadePanel.hpp"
#include "core/LoadingCurtain.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "support/SceneHarness.hpp"

namespace {

struct FadePanelTest : ::testing::Test {
    void SetUp() override {
        game.engine().scenes().Register("From", [](Scene&) { GameObject::Create("InFrom"); });
        game.engine().scenes().Register("To", [](Scene&) { GameObject::Create("InTo"); });
        game.Load("From");
        game.Frames(1);
    }
    // The flag is static and outlives the engine, so without this reset later tests would fade
    // instead of closing the curtain.
    void TearDown() override { Setting::isIran = false; }
    // Frames until the active scene is `name`; -1 when it never gets there.
    int FramesUntilScene(const std::string& name, int limit = 600) {
        // The count includes the frame that made the change; the default limit of 600 is ten
        // seconds at 60 frames a second.
        for (int i = 1; i <= limit; ++i) {
            game.Frames(1);
            if (game.engine().scenes().GetActiveScene()->name() == name) return i;
        }
        return -1;
    }
    SceneHarness game;
};

TEST_F(FadePanelTest, CurtainClosesLoadsHoldsAndOpens) {
    FadePanel* fade = FadePanel::Instance();
    game.Frames(1);
    LoadingCurtain* curtain = fade->loading->GetComponent<LoadingCurtain>();
    EXPECT_EQ(curtain->current(), "Nothing");
    fade->LoadLevel("To");
    EXPECT_EQ(curtain->current(), "Close");
    const int frames = FramesUntilScene("To");
    // 1.2 s of closing, the load reaching 0.9 in two frames, then a 0.5 s hold: about 1.73 s.
    EXPECT_GE(frames, 100);
    // 1.73 s is about 104 frames, so the two bounds leave a few frames of play on either side.
    EXPECT_LE(frames, 110);
    EXPECT_EQ(fade->sceneName, "To");
    EXPECT_EQ(fade->scene, -1);
    EXPECT_EQ(FadePanel::Instance(), fade);  // survives the change
    EXPECT_EQ(curtain->current(), "Open");
    EXPECT_NE(GameObject::Find("InTo"), nullptr);
    EXPECT_FALSE(fade->busy());
}

TEST_F(FadePanelTest, ByBuildIndexAndByIndexZero) {
    SceneManager& scenes = game.engine().scenes();
    FadePanel* fade = FadePanel::Instance();
    game.Frames(1);
    fade->LoadLevel(scenes.BuildIndexOf("To"));
    EXPECT_GT(FramesUntilScene("To"), 0);
    // Index 0 loads by name: the first scene's, not an empty one that would never load.
    fade->LoadLevel(0);
    EXPECT_GT(FramesUntilScene(scenes.NameOf(0)), 0);
}

TEST_F(FadePanelTest, UnknownSceneDoesNotLeaveTheScreenCovered) {
    FadePanel* fade = FadePanel::Instance();
    game.Frames(1);
    fade->LoadLevel("Nowhere");
    // 2.5 s, longer than a successful change takes, so the curtain has had time to close and open
    // again.
    game.Frames(150);
    EXPECT_EQ(game.engine().scenes().GetActiveScene()->name(), "From");
    EXPECT_FALSE(fade->busy());
    EXPECT_EQ(fade->loading->GetComponent<LoadingCurtain>()->current(), "Open");
}

TEST_F(FadePanelTest, PersianBuildFadesInsteadOfTheCurtain) {
    Setting::isIran = true;
    FadePanel* fade = FadePanel::Instance();
    game.Frames(1);
    EXPECT_FALSE(fade->loading);
    Image* panel = fade->panel->GetComponent<Image>();
    fade->LoadLevel("To");
    game.Frames(31);
    EXPECT_FLOAT_EQ(panel->color().a, 1.f);
    EXPECT_GT(FramesUntilScene("To"), 0);
    game.Frames(31);
    EXPECT_FLOAT_EQ(panel->color().a, 0.f);
}

TEST_F(FadePanelTest, TimeScaleZeroDoesNotStopASceneChange) {
    Time::SetTimeScale(0);
    FadePanel::Instance()->LoadLevel("To");
    EXPECT_GT(FramesUntilScene("To"), 0);
    Time::SetTimeScale(1);
}

}  // namespace
