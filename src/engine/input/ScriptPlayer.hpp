#pragma once
#include "engine/core/EngineSystem.hpp"
#include "engine/input/InputScript.hpp"

// Applies an input script's events at the start of the frames they name.
class ScriptPlayer : public EngineSystem {
public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}
    void OnFrameBegin() override;
    bool finished() const { return next_ >= script_.events.size(); }
    int64_t lastFrame() const { return script_.events.empty() ? -1 : script_.events.back().frame; }
    // Events whose control did not exist when they were applied (a script out of step with the scene).
    int missed() const { return missed_; }

private:
    InputScript script_;
    size_t next_ = 0;
    int missed_ = 0;
};
