#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/RunReport.hpp"
#include "core/Constants.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TransformInterpolator.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "player/CombatWeight.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "support/SceneHarness.hpp"

namespace {

// Moves its object at a steady speed in fixed steps, as a body does.
class StepMover : public Component {
public:
    Vec2 speed{6, 1};
    void FixedUpdate() override { transform()->Translate(Vec3(speed * Time::fixedDeltaTime())); }
};

}  // namespace

TEST(SmoothMotion, DrawnPosesLieBetweenTheLastTwoStepsAndAdvanceEvenly) {
    Engine engine;
    GameObject* go = GameObject::Create("Mover");
    go->AddComponent<StepMover>();
    TransformInterpolator::Track(go->transform());
    std::vector<float> drawn;
    float lastStep = 0, stepBefore = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const float before = go->transform()->position().x;
        engine.Frame(1.0 / 60.0);
        const float now = go->transform()->position().x;
        if (now != before) {
            stepBefore = before;
            lastStep = now;
        }
        const float x = TransformInterpolator::DrawnPosition(go->transform()).x;
        if (frame > 2) {
            EXPECT_GE(x, stepBefore - 1e-4f) << frame;
            EXPECT_LE(x, lastStep + 1e-4f) << frame;
        }
        drawn.push_back(x);
    }
    // At 60 frames a second and 6 units a second, every frame moves it by a tenth of a unit.
    for (size_t i = 4; i < drawn.size(); ++i) EXPECT_NEAR(drawn[i] - drawn[i - 1], 0.1f, 1e-3f) << i;
    // Drawing puts the pose in place only while it lasts.
    const Vec3 sim = go->transform()->position();
    TransformInterpolator::ApplyForDrawing();
    EXPECT_NE(go->transform()->position().x, sim.x);
    TransformInterpolator::RestoreAfterDrawing();
    EXPECT_EQ(go->transform()->position(), sim);
}

TEST(SmoothMotion, ATeleportIsDrawnWhereItLanded) {
    Engine engine;
    GameObject* go = GameObject::Create("Mover");
    TransformInterpolator::Track(go->transform());
    engine.Frame(1.0 / 60.0);
    engine.Frame(1.0 / 60.0);
    go->transform()->SetPosition({40, 0, 0});
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60.0);
    EXPECT_EQ(TransformInterpolator::DrawnPosition(go->transform()).x, 40.f);
}

// The same level run drawn every frame with interpolation on and off: the simulation's hash is
// the same, the picture is not what decides the game.
TEST(SmoothMotion, DrawingBetweenStepsLeavesTheSimulationUnchanged) {
    uint64_t hashes[2] = {};
    for (int on = 0; on < 2; ++on) {
        SceneHarness game;
        TransformInterpolator::SetEnabled(on == 1);
        ASSERT_TRUE(game.Load("Level1"));
        VirtualButtons::Press("right");
        for (int f = 0; f < 200; ++f) {
            if (f == 60 || f == 75 || f == 140) VirtualButtons::Press("jump");
            if (f == 64 || f == 79 || f == 144) VirtualButtons::Release("jump");
            if (f % 30 == 0) VirtualButtons::Press("attack");
            if (f % 30 == 2) VirtualButtons::Release("attack");
            game.Frames(1);
            game.backend().Render();
        }
        hashes[on] = RunReport::StateHash(game.engine());
        TransformInterpolator::SetEnabled(true);
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

TEST(PlatformerCamera, TheFloorStaysInViewThroughADoubleJumpAndTheViewLooksAhead) {
    SceneHarness game;
    CombatWeight::enabled = false;  // the first guard's push-back is not what this measures
    struct Restore {
        ~Restore() { CombatWeight::enabled = false; }
    } restore;
    ASSERT_TRUE(game.Load("Level1"));
    game.Frames(30);
    PlatformerMotor2D* hero = PlatformerMotor2D::Instance();
    ASSERT_NE(hero, nullptr);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const float feet = hero->transform()->position().y - 1.3f;
    VirtualButtons::Press("right");
    game.Frames(100);
    // Running right, the view looks ahead of him.
    EXPECT_GT(cam->center().x - hero->transform()->position().x, 1.f);
    float highest = feet;
    VirtualButtons::Press("jump");
    game.Frames(4);
    VirtualButtons::Release("jump");
    game.Frames(14);
    VirtualButtons::Press("jump");
    game.Frames(4);
    VirtualButtons::Release("jump");
    for (int f = 0; f < 70; ++f) {
        game.Frames(1);
        const float bottom = cam->center().y - cam->viewSize().y * 0.5f;
        EXPECT_LT(bottom, feet - 0.5f) << "frame " << f << ": the floor left the view";
        highest = std::max(highest, hero->transform()->position().y - 1.3f);
    }
    EXPECT_GT(highest - feet, 3.f);  // it was a real double jump
    // Turning round swings the view behind him.
    VirtualButtons::Release("right");
    VirtualButtons::Press("left");
    game.Frames(70);
    VirtualButtons::Release("left");
    EXPECT_LT(cam->center().x - hero->transform()->position().x, -1.f);
}
