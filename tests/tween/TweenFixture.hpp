#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenSystem.hpp"

// Runs a function from a component's Update (to create tweens in the middle of a frame).
class UpdateHook : public Component {
public:
    std::function<void()> fn;
    void Update() override {
        if (fn) fn();
    }
};

struct TweenFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;
    Engine engine;
    TweenSystem& tweens = engine.AddSystem<TweenSystem>(200);
    std::vector<std::string> events;

    void TearDown() override { Time::SetTimeScale(1); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // Frames run until `done` holds (at most `limit`); the count, or -1 if it never held.
    int FramesUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            engine.Frame(kFrame);
            if (done()) return i;
        }
        return -1;
    }
    // Appends "<what>@<n>", n counting the frames this test has run (the first frame is 1).
    std::function<void()> Record(std::string what) {
        return [this, what] { events.push_back(what + "@" + std::to_string(Time::frameCount() + 1)); };
    }
    Transform* NewTransform(const char* name = "T", Vec3 at = {}) {
        Transform* t = GameObject::Create(name)->transform();
        t->SetPosition(at);
        return t;
    }
};
