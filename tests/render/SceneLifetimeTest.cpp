#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "render/RenderWorld.hpp"
#include "scenes/ShowcaseScene.hpp"

namespace {
// Art and rigs belong to the scenes that use them: after 50 loads between scenes with different
// art, nothing of an unloaded scene is left, and an empty scene holds none at all.
TEST(SceneLifetime, TexturesAndRigsDieWithTheirScene) {
    RenderWorld world(320, 180);
    SceneManager& scenes = world.engine().scenes();
    scenes.Register("Showcase", BuildShowcaseScene);
    scenes.Register("Sprites", [](Scene&) {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        for (int i = 0; i < 3; ++i) {
            GameObject* go = GameObject::Create("Rock");
            go->transform()->SetPosition(Vec3{float(i) - 1.f, 0, 0});
            go->AddComponent<SpriteRenderer>()->SetImage("art/showcase/rock.svg");
        }
    });
    scenes.Register("Empty", [](Scene&) { GameObject::Create("Nothing"); });

    LogCapture log;
    const char* order[] = {"Showcase", "Sprites", "Empty"};
    for (int i = 0; i < 50; ++i) {
        const char* name = order[i % 3];
        ASSERT_TRUE(scenes.LoadScene(name));
        world.Frames(2);
        world.PixelAt(0, 0);  // draw: rasterises what the scene shows
        if (std::string(name) == "Showcase") {
            EXPECT_EQ(SkeletonData::liveCount(), 1u);
            EXPECT_GT(world.renderer().liveTextureCount(), 5u);
        } else if (std::string(name) == "Sprites") {
            EXPECT_EQ(SkeletonData::liveCount(), 0u);
            EXPECT_EQ(world.renderer().cachedImageCount(), 1u);
        } else {
            EXPECT_EQ(SkeletonData::liveCount(), 0u);
            EXPECT_EQ(world.renderer().cachedImageCount(), 0u);
            // Only the built-in particle dot may remain (it belongs to the renderer).
            EXPECT_LE(world.renderer().liveTextureCount(), 1u);
        }
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// Handles between objects read null once the target is gone; nothing the rig holds dangles.
TEST(SceneLifetime, CameraTargetsAndFollowersOutliveNothing) {
    RenderWorld world;
    world.engine().scenes().Register("Showcase", BuildShowcaseScene);
    world.engine().scenes().Register("Empty", [](Scene&) {});
    ASSERT_TRUE(world.engine().scenes().LoadScene("Showcase"));
    world.Frames(30);
    CameraRig* rig = CameraRig::Instance();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->cameraTargets().size(), 2u);
    Ref<CameraRig> rigRef = rig;
    ASSERT_TRUE(world.engine().scenes().LoadScene("Empty"));
    world.Frames(2);
    EXPECT_FALSE(rigRef);
    EXPECT_EQ(CameraRig::Instance(), nullptr);
    EXPECT_EQ(world.system().drawableCount(), 0u);
}
}  // namespace
