#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "support/MotorScene.hpp"
#include "world/Layers.hpp"

namespace {
// Random play on the Playground: whatever the buttons do, the hero never ends a frame inside
// solid geometry: no tunnelling, no sinking, whatever the speed or the state; put inside
// geometry, he is out of it at his next step.
TEST(MotorFuzz, RandomPlayNeverLeavesTheHeroInsideGeometry) {
    const char* buttons[] = {"left", "right", "jump", "attack", "fire", "skill"};
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        MotorScene s("", ZORVAN_ASSET_DIR "/levels/Playground.tmj", seed);
        ASSERT_TRUE(s.error().empty()) << s.error();
        uint32_t rng = seed * 2654435761u;
        auto next = [&rng] {
            rng ^= rng << 13;
            rng ^= rng >> 17;
            rng ^= rng << 5;
            return rng;
        };
        bool held[6] = {};
        std::vector<Ref<Collider2D>> found(16);
        int inside = 0;
        int sinceTeleport = 99;
        for (int frame = 0; frame < 2400; ++frame) {
            // Every few seconds put him somewhere else along the level: from above it all, or
            // anywhere (also inside the ground, walls and slopes, which he must get out of).
            ++sinceTeleport;
            if (frame % 240 == 0) {
                const float y = frame % 480 == 0 ? -10.f : -26.f + float(next() % 1600) / 100.f;
                s.hero()->transform()->SetPosition(Vec3{4.f + float(next() % 11000) / 100.f, y, 0});
                sinceTeleport = 0;
            }
            if (next() % 6 == 0) {
                // Mostly right: he crosses slopes, platforms and walls rather than pacing.
                const int b = next() % 3 == 0 ? 1 : int(next() % 6);
                if (held[b]) s.Release(buttons[b]);
                else s.Press(buttons[b]);
                held[b] = !held[b];
            }
            s.Frame();
            if (s.pos().y < -40) {  // fell down the gap: back to the start
                s.hero()->transform()->SetPosition(Vec3{3, -22.5f, 0});
                continue;
            }
            if (sinceTeleport < 3) continue;  // his next physics step gets him out
            const Vec2 size = HeroBuilder::kColliderSize - Vec2{2e-3f, 2e-3f};
            const int n = Physics2D::OverlapBoxNonAlloc(s.pos(), size, 0, found,
                                                        Layers::Mask(Layers::Terrain) | Layers::Mask(Layers::MovingPlatform));
            for (int i = 0; i < n; ++i) {
                const Collider2D* c = found[size_t(i)].Get();
                if (c && !c->effector()) {
                    ++inside;
                    ADD_FAILURE() << "frame " << frame << ": inside " << c->name() << " at " << s.pos().x << ","
                                  << s.pos().y << " state " << MotorStateName(s.state());
                }
            }
            if (inside > 3) return;
        }
    }
}
}  // namespace
