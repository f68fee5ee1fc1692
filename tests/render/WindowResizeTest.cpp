#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/backend/sdl/SdlBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "render/RenderWorld.hpp"

namespace {
// A real window (SDL's dummy video driver): resizing keeps 12.5 units of height in view and
// the art is rasterised again at its new size, so it stays sharp.
TEST(WindowResize, KeepsTheAspectRuleAndRerasterisesTheArt) {
    ScratchDir dir;
    const std::string svg = dir.Write("box.svg", R"(<svg viewBox="0 0 100 100"><circle cx="50" cy="50" r="50" fill="#fff"/></svg>)");
    SdlBackend backend;
    BackendConfig config;
    config.width = 1280;
    config.height = 720;
    std::string error;
    ASSERT_TRUE(backend.Init(config, error)) << error;
    {
        Engine engine;
        engine.AddSystem<RenderSystem>(1000, backend.renderer(), "");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        GameObject* go = GameObject::Create("Ball");
        go->transform()->SetLocalScale(Vec3{2, 2, 1});
        auto* sprite = go->AddComponent<SpriteRenderer>();
        ASSERT_TRUE(sprite->SetImage(svg));

        struct Size {
            int w, h;
        };
        for (const Size s : {Size{1280, 720}, Size{800, 600}, Size{1920, 800}, Size{600, 900}}) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
            SDL_SetWindowSize(backend.window(), s.w, s.h);
            backend.PumpEvents();
            engine.Frame(1.0 / 60.0);
            backend.Render();
            const SDL_Point out = backend.renderer()->outputSize();
            ASSERT_EQ(out.x, s.w);
            ASSERT_EQ(out.y, s.h);
            Camera* c = Camera::main();
            EXPECT_FLOAT_EQ(c->viewSize().y, 12.5f);
            EXPECT_NEAR(c->viewSize().x, 12.5f * float(s.w) / float(s.h), 1e-3);
            // The ball is 2 units across: its raster is that many pixels at the new scale.
            Texture* t = sprite->image()->TextureForScale(2.f * c->pixelsPerUnit() / 100.f);
            ASSERT_NE(t, nullptr);
            EXPECT_NEAR(float(t->width()), 2.f * c->pixelsPerUnit(), 2.f * c->pixelsPerUnit() * 0.07f);
        }
    }
}
}  // namespace
