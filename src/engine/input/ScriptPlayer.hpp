#pragma once
#include "engine/core/EngineSystem.hpp"
#include "engine/input/InputScript.hpp"

class InputSystem;

// Applies an input script's events at the start of the frames they name. Platform events of a
// recording go through the input system, so they reach the game exactly as they did then.
class ScriptPlayer : public EngineSystem {
public:
    // `input` receives the recorded platform events; without it they are dropped and counted missed.
    explicit ScriptPlayer(InputScript script, InputSystem* input = nullptr)
        : script_(std::move(script)), input_(input) {}
    void OnFrameBegin() override;
    void OnFixedStep(float) override { ++steps_; }
    bool finished() const { return next_ >= script_.events.size(); }
    // The last frame the script covers: its recorded length, else its last event.
    int64_t lastFrame() const;
    // The real seconds `frame` lasted when it was recorded; `fallback` when the script has none.
    double DeltaFor(int64_t frame, double fallback);
    const InputScript& script() const { return script_; }
    // Events whose control did not exist when they were applied (a script out of step with the scene).
    int missed() const { return missed_; }
    // Events that reached the game at another fixed step than when they were recorded.
    int outOfStep() const { return outOfStep_; }

private:
    InputScript script_;
    InputSystem* input_ = nullptr;
    size_t next_ = 0;
    size_t nextDelta_ = 0;
    int64_t steps_ = 0;
    int missed_ = 0;
    int outOfStep_ = 0;
};
