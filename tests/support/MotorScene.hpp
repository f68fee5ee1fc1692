#pragma once
// A headless level for motor tests: the engine with its physics world, a map built from a
// TestMap (or a file), the hero at its spawn point, and input scripts applied frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "player/HeroBuilder.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "support/TestMap.hpp"
#include "world/LevelMap.hpp"

class MotorScene {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // `mapText` is a map's JSON; `file` (when set) a map file to load instead.
    explicit MotorScene(const std::string& mapText, const std::string& file = "", uint64_t seed = 1) {
        Random::InitState(seed);
        engine_ = std::make_unique<Engine>();
        engine_->AddSystem<PhysicsWorld>(100);
        engine_->scenes().Register("Test", [this, mapText, file](Scene&) {
            TiledMap map;
            std::string error;
            const bool ok = file.empty() ? TiledMap::Parse(mapText, "test.tmj", map, error)
                                         : TiledMap::Load(file, map, error);
            if (!ok || !LevelMap::Build(map, level_, error)) {
                error_ = error;
                return;
            }
            HeroBuilder::Build(level_.spawn);
        });
        engine_->scenes().LoadScene("Test");
    }
    ~MotorScene() {
        engine_.reset();
        VirtualButtons::Clear();
    }

    const std::string& error() const { return error_; }
    const LevelMap::Result& level() const { return level_; }
    GameObject* hero() const { return GameObject::FindWithTag("PlayerCharacter"); }
    PlatformerMotor2D& motor() const { return *hero()->GetComponent<PlatformerMotor2D>(); }
    Vec2 pos() const { return hero()->transform()->position().xy(); }
    float feet() const { return pos().y - HeroBuilder::kColliderSize.y * 0.5f; }
    MotorState state() const { return motor().motorState(); }
    int64_t frame() const { return Time::frameCount(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Frame() {
        while (next_ < script_.events.size() && script_.events[next_].frame <= Time::frameCount()) {
            const InputScript::Event& e = script_.events[next_++];
            if (e.kind == InputScript::Kind::Press) VirtualButtons::Press(e.argument);
            else if (e.kind == InputScript::Kind::Release) VirtualButtons::Release(e.argument);
        }
        VirtualButtons::ClearFrame();
        engine_->Frame(kFrame);
    }
    // Frames until `pred` holds (at most `limit`); returns whether it did.
    template <class Pred> bool Until(Pred pred, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }
    // Script lines as in --input files, frames counted from now.
    void Script(const std::string& body) {
        std::string error;
        InputScript s;
        ASSERT_TRUE(InputScript::Parse("version 1\n" + body, "script", s, error)) << error;
        const int64_t base = Time::frameCount();
        for (auto& e : s.events) e.frame += base;
        script_ = s;
        next_ = 0;
    }
    void Press(const std::string& b) { VirtualButtons::Press(b); }
    void Release(const std::string& b) { VirtualButtons::Release(b); }
    // Press for one frame, then release.
    void Tap(const std::string& b) {
        Press(b);
        Frame();
        Release(b);
    }

private:
    std::unique_ptr<Engine> engine_;
    LevelMap::Result level_;
    std::string error_;
    InputScript script_;
    size_t next_ = 0;
};

// Flat ground from `left` to `right` with its top at y 0 and the spawn point on it at x 0.
inline TestMap FlatGround(float left, float right) {
    TestMap m;
    m.Rect("Terrain", left, -5, right, 0);
    m.Spawn(0, 0);
    return m;
}

// Waits (at most `limit` frames) for the hero to stand, then lets `extraFrames` more pass.
inline void SettleOnGround(MotorScene& s, int limit, int extraFrames) {
    ASSERT_TRUE(s.error().empty()) << s.error();
    ASSERT_TRUE(s.Until([&] { return s.state() == MotorState::OnGround; }, limit));
    s.Frames(extraFrames);
}
