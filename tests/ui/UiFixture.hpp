#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiSystem.hpp"

// The UI without a window: a 1280x720 screen, pointers fed straight into Input.
struct UiFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;
    Engine engine;
    UiSystem& ui = engine.AddSystem<UiSystem>(10, Vec2{1280, 720});
    std::vector<std::string> events;

    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        Input::Reset();
        VirtualButtons::Clear();
    }
    // Runs one frame; the pointer events given happen at its start.
    void Frame(std::vector<Input::PointerEvent> pointer = {}) {
        Input::BeginFrame();
        for (const auto& e : pointer) {
            switch (e.kind) {
            case Input::PointerKind::Down: Input::FingerDown(e.pointerId, e.position); break;
            case Input::PointerKind::Move: Input::FingerMove(e.pointerId, e.position); break;
            case Input::PointerKind::Up: Input::FingerUp(e.pointerId, e.position); break;
            case Input::PointerKind::Cancel: Input::FingerUp(e.pointerId, e.position, true); break;
            }
        }
        engine.Frame(kFrame);
    }
    static Input::PointerEvent Down(int id, Vec2 p) { return {id, Input::PointerKind::Down, p}; }
    static Input::PointerEvent Move(int id, Vec2 p) { return {id, Input::PointerKind::Move, p}; }
    static Input::PointerEvent Up(int id, Vec2 p) { return {id, Input::PointerKind::Up, p}; }
    void Tap(Vec2 p, int id = 0) {
        Frame({Down(id, p)});
        Frame({Up(id, p)});
    }
    // A button that records "<name>.press", ".release" and ".click".
    Button* RecordingButton(const std::string& name, Transform* parent, Vec2 position, Vec2 size = {200, 100}) {
        Button* b = UiFactory::CreateButton(name, parent, {0.5f, 0.5f}, position, size, "", Color::White());
        b->onPress.AddListener([this, name] { events.push_back(name + ".press"); });
        b->onRelease.AddListener([this, name] { events.push_back(name + ".release"); });
        b->onClick.AddListener([this, name] { events.push_back(name + ".click"); });
        return b;
    }
    // Window pixel of a canvas point given from the centre of a 1280x720 canvas (y up).
    static Vec2 At(float x, float y) { return {640 + x, 360 - y}; }
};
