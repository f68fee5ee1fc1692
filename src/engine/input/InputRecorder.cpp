#include "engine/input/InputRecorder.hpp"

#include "engine/core/Time.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/VirtualButtons.hpp"

InputRecorder::InputRecorder(InputSystem& input) {
    // The observers share the state, so that whichever of them outlives the recorder stays safe.
    std::shared_ptr<State> state = state_;
    input.SetObserver([state](const InputEvent& raw) {
        InputScript::Event e;
        e.frame = Time::frameCount();
        e.step = state->steps;
        e.kind = InputScript::Kind::Raw;
        e.raw = raw;
        state->script.events.push_back(std::move(e));
    });
    InputSystem* source = &input;
    VirtualButtons::SetObserver([state, source](VirtualButtons::Action action, const std::string& name) {
        // Controls that platform events pressed replay with those events.
        if (source->applying()) return;
        InputScript::Event e;
        e.frame = Time::frameCount();
        e.step = state->steps;
        switch (action) {
        case VirtualButtons::Action::Press: e.kind = InputScript::Kind::Press; break;
        case VirtualButtons::Action::Release: e.kind = InputScript::Kind::Release; break;
        case VirtualButtons::Action::Back: e.kind = InputScript::Kind::Key; break;
        case VirtualButtons::Action::Click: e.kind = InputScript::Kind::Click; break;
        }
        e.argument = name;
        const bool button = e.kind == InputScript::Kind::Press || e.kind == InputScript::Kind::Release;
        if (!button || InputScript::IsButtonName(name)) state->script.events.push_back(std::move(e));
    });
}

InputRecorder::~InputRecorder() { VirtualButtons::SetObserver(nullptr); }

void InputRecorder::SetWindow(int width, int height) {
    state_->script.windowWidth = width;
    state_->script.windowHeight = height;
}

void InputRecorder::BeginFrame(double realDeltaSeconds) {
    auto& deltas = state_->script.deltas;
    if (deltas.empty() || deltas.back().second != realDeltaSeconds)
        deltas.emplace_back(Time::frameCount(), realDeltaSeconds);
}

void InputRecorder::OnFixedStep(float) { ++state_->steps; }

InputScript InputRecorder::Finish(int64_t frames) const {
    InputScript out = state_->script;
    out.frames = frames;
    return out;
}
