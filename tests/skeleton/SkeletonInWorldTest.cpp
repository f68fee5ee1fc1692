#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/skeleton/BoneFollower.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "render/RenderWorld.hpp"
#include "skeleton/RigFixture.hpp"

namespace {
struct World {
    RenderWorld world{125, 125};  // 10 pixels per unit
    SkeletonAnimation* anim;
    BoneFollower* follower;
    World() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->backgroundColor = Color::Black();
        cam->transform()->SetPosition(Vec3{0, 1, -10});
        GameObject* go = GameObject::Create("Rig");
        go->transform()->SetPosition(Vec3{0, 0, 0});
        anim = go->AddComponent<SkeletonAnimation>();
        anim->Initialize(LoadTestRig());
        GameObject* f = GameObject::Create("Follower");
        follower = f->AddComponent<BoneFollower>();
        follower->Bind(anim, "thigh");
    }
};

TEST(SkeletonInWorld, BoneFollowersRideTheAnimatedBoneAndItsFlip) {
    World w;
    w.anim->state()->SetAnimation(0, "Lift", false);
    w.world.Frames(15);  // 0.25 s: the hip rose by 1
    const Vec3 p = w.follower->transform()->position();
    EXPECT_NEAR(p.x, 0.5f, 1e-3);
    EXPECT_NEAR(p.y, 1.f + 1.f, 0.05f);
    EXPECT_NEAR(w.follower->transform()->rotation(), 10.f, 1e-3);
    w.anim->skeleton()->flipX = true;
    w.world.Frames(1);
    EXPECT_NEAR(w.follower->transform()->position().x, -0.5f, 1e-3);
    EXPECT_LT(w.follower->transform()->localScale().x, 0.f);
    // The object's own transform moves the whole rig and its followers.
    w.anim->transform()->SetPosition(Vec3{3, 0, 0});
    w.world.Frames(1);
    EXPECT_NEAR(w.follower->transform()->position().x, 2.5f, 1e-3);
}

// Mean x of the pixels of `colour` in rows 55..74.
float ColumnOf(RenderWorld& world, uint32_t colour) {
    float sum = 0;
    int n = 0;
    for (int y = 55; y < 75; ++y)
        for (int x = 0; x < 125; ++x)
            if (world.PixelAt(x, y) == colour) sum += float(x) + 0.5f, ++n;
    return n ? sum / float(n) : -1.f;
}

TEST(SkeletonInWorld, TintFlipAndAttachmentsReachThePicture) {
    World w;
    w.world.Frames(1);
    // The red box spans x -0.5..0.5 at y 1..2 (setup hip at y 1); the camera looks at y 1.
    EXPECT_EQ(w.world.PixelAt(62, 57), 0xFF0000u);
    w.anim->skeleton()->color = Color(0.5f, 1, 1, 1);
    EXPECT_EQ(w.world.PixelAt(62, 57) >> 16, 0x80u);
    w.anim->skeleton()->color = Color::White();
    // The blue leg is hidden in the setup pose; shown, it hangs from the thigh at x 0.5..0.7.
    EXPECT_LT(ColumnOf(w.world, 0x0000FF), 0.f);
    w.anim->skeleton()->SetAttachment("leg", "leg");
    w.world.Frames(1);
    const float right = ColumnOf(w.world, 0x0000FF);
    EXPECT_NEAR(right, 62.5f + 6.5f, 1.5f);
    // Flipped, it hangs on the other side, mirrored about the skeleton's origin.
    w.anim->skeleton()->flipX = true;
    w.world.Frames(1);
    EXPECT_NEAR(ColumnOf(w.world, 0x0000FF), 125.f - right, 1.5f);
}

TEST(SkeletonInWorld, SkeletonTimeFollowsTheGameClockAndItsOwnScale) {
    World w;
    TrackEntryHandle e = w.anim->state()->SetAnimation(0, "Swing", true);
    w.anim->timeScale = 0.5f;
    w.world.Frames(60);
    EXPECT_NEAR(e->trackTime(), 0.5f, 1e-3);
    Time::SetTimeScale(0);
    w.world.Frames(30);
    EXPECT_NEAR(e->trackTime(), 0.5f, 1e-3);
    w.anim->useUnscaledTime = true;
    w.world.Frames(30);
    EXPECT_NEAR(e->trackTime(), 0.75f, 1e-3);
    Time::SetTimeScale(1);
    EXPECT_EQ(w.anim->AnimationName(), "Swing");
    w.anim->SetAnimationName("Lift", false);
    EXPECT_EQ(w.anim->AnimationName(), "Lift");
}
}  // namespace
