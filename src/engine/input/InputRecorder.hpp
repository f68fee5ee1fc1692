#pragma once
#include <memory>

#include "engine/core/EngineSystem.hpp"
#include "engine/input/InputScript.hpp"

class InputSystem;

// Writes down what the simulation sees, for --record: every platform event (keys, mouse,
// fingers, pads) with the frame and fixed step it reached the game at, each frame's real delta,
// and the controls that something other than a platform event pressed (a script played along).
// Replayed headless, the recording gives the same run bit for bit.
class InputRecorder final : public EngineSystem {
public:
    explicit InputRecorder(InputSystem& input);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The drawable size the recorded positions refer to.
    void SetWindow(int width, int height);
    // Before each frame: the real seconds the engine is about to be given.
    void BeginFrame(double realDeltaSeconds);
    void OnFixedStep(float) override;
    // The recording so far; `frames` is how many frames the run lasted.
    InputScript Finish(int64_t frames) const;

private:
    struct State {
        InputScript script;
        int64_t steps = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
