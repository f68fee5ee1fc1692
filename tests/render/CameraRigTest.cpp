/*
 * Drives a CameraRig through simulated frames and checks where its camera ends up. Targets pull
 * the camera by a separate influence on each axis, and its position is their weighted average plus
 * an overall offset, approached with smoothing and displaced by shakes. Changes to targets or the
 * rig show up in the camera's position only after world.Frames has run, so each check follows at
 * least one frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "render/RenderWorld.hpp"

namespace {
// The world is declared first so that it exists before the constructor body creates objects. Zero
// smoothness makes the camera reach its goal within one frame, which lets tests compare exact
// positions.
struct Rigged {
    RenderWorld world;
    CameraRig* rig;
    Transform* cam;
    Transform* a;
    Transform* b;
    Rigged() {
        GameObject* c = GameObject::Create("Main Camera");
        c->SetTag("MainCamera");
        c->AddComponent<Camera>();
        rig = c->AddComponent<CameraRig>();
        rig->horizontalFollowSmoothness = 0;
        rig->verticalFollowSmoothness = 0;
        cam = c->transform();
        a = GameObject::Create("A")->transform();
        b = GameObject::Create("B")->transform();
    }
};

TEST(CameraRig, FollowsTheInfluenceWeightedTargetsPerAxis) {
    Rigged r;
    r.a->SetPosition(Vec3{0, 0, 0});
    r.b->SetPosition(Vec3{10, 4, 0});
    r.rig->AddCameraTarget(r.a, 1, 1);
    r.rig->AddCameraTarget(r.b, 0.25f, 0, 0, Vec2{2, 0});
    r.rig->overallOffset = {0, 1};
    r.world.Frames(1);
    // x: (0·1 + 12·0.25) / 1.25 = 2.4; y: only A pulls: 0, plus the offset.
    EXPECT_NEAR(r.cam->position().x, 2.4f, 1e-4);
    EXPECT_NEAR(r.cam->position().y, 1.f, 1e-4);
    r.rig->RemoveCameraTarget(r.b);
    r.world.Frames(1);
    EXPECT_NEAR(r.cam->position().x, 0.f, 1e-4);
}

TEST(CameraRig, TransitionsRampTheInfluenceOverTheirDuration) {
    Rigged r;
    r.a->SetPosition(Vec3{0, 0, 0});
    r.b->SetPosition(Vec3{10, 0, 0});
    r.rig->AddCameraTarget(r.a);
    r.world.Frames(1);
    r.rig->AddCameraTarget(r.b, 1, 1, 1.0f);
    // The tolerance allows for a frame of difference: at 31/60 the weight is about 0.517 and x is
    // 3.41 instead of 3.33.
    r.world.Frames(30);  // half way: B weighs 0.5 -> x = 10·0.5 / 1.5
    EXPECT_NEAR(r.cam->position().x, 10.f * 0.5f / 1.5f, 0.15f);
    r.world.Frames(40);
    EXPECT_NEAR(r.cam->position().x, 5.f, 1e-3);
    r.rig->RemoveCameraTarget(r.b, 0.5f);
    r.world.Frames(40);
    EXPECT_NEAR(r.cam->position().x, 0.f, 1e-3);
    // A faded-out target must leave the list, not stay in it with zero weight.
    EXPECT_EQ(r.rig->cameraTargets().size(), 1u);
}

TEST(CameraRig, SmoothFollowCatchesUpWithoutOvershoot) {
    Rigged r;
    r.rig->horizontalFollowSmoothness = 0.3f;
    r.a->SetPosition(Vec3{0, 0, 0});
    r.rig->AddCameraTarget(r.a);
    r.world.Frames(1);
    r.a->SetPosition(Vec3{6, 0, 0});
    // Read before the camera moves, so the loop's lower bound catches any step backwards from the
    // first frame on.
    float last = r.cam->position().x;
    for (int i = 0; i < 120; ++i) {
        r.world.Frames(1);
        EXPECT_GE(r.cam->position().x, last - 1e-5f);
        EXPECT_LE(r.cam->position().x, 6.f + 1e-5f);
        last = r.cam->position().x;
    }
    EXPECT_NEAR(last, 6.f, 0.01f);
}

TEST(CameraRig, ShakePresetsDisplaceThenSettleExactly) {
    Rigged r;
    r.rig->AddCameraTarget(r.a);
    r.world.Frames(1);
    LogCapture log;
    EXPECT_FALSE(r.rig->Shake("NoSuchPreset"));
    EXPECT_EQ(log.lines.size(), 1u);
    CameraRig::AddShakePreset(ShakePreset{"Test", {0.5f, 0.5f}, 0.5f, 20, 90, true});
    ASSERT_TRUE(r.rig->Shake("Test"));
    float biggest = 0;
    for (int i = 0; i < 20; ++i) {
        r.world.Frames(1);
        // The target rests at the origin, so the camera's position is the shake displacement
        // itself.
        const Vec2 off = r.cam->position().xy();
        biggest = std::max(biggest, off.Length());
        EXPECT_LE(std::fabs(off.x), 0.5f + 1e-4f);
    }
    EXPECT_GT(biggest, 0.1f);
    // The shake lasts 0.5 s, or 30 frames; with the 20 above this makes 40, well past its end.
    r.world.Frames(20);
    EXPECT_FALSE(r.rig->isShaking());
    EXPECT_EQ(r.cam->position().xy(), Vec2(0, 0));
    // Real-time shakes run while the game is paused.
    Time::SetTimeScale(0);
    r.rig->Shake("Test");
    r.world.Frames(40);
    EXPECT_FALSE(r.rig->isShaking());
    // The time scale is global and would stay at 0 for later tests.
    Time::SetTimeScale(1);
}
}  // namespace
