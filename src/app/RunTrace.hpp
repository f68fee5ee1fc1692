#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Object.hpp"

class Engine;
class PlatformerMotor2D;

// --trace FILE: one JSON object per line. The first line names the format and its version; then
// one line after every frame with the hero, the camera and the open popups (README, "Trace").
// Lines are formatted by hand into one reused buffer: a trace stays on for whole levels.
class RunTrace {
public:
    static constexpr int kVersion = 2;

    RunTrace() = default;
    RunTrace(const RunTrace&) = delete;
    RunTrace& operator=(const RunTrace&) = delete;
    ~RunTrace();

    bool Open(const std::string& path, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    // The line of the frame that just ran ("frame" counts the frames run, as the report does).
    void Frame(Engine& engine);
    // Formats the line of the current state into `out` (cleared first); Frame writes it.
    void FormatLine(Engine& engine, std::string& out);
    bool Close(std::string& error);

private:
    FILE* file_ = nullptr;
    std::string path_;
    std::string line_;
    bool failed_ = false;
    Ref<PlatformerMotor2D> hero_;  // found once, again only when it is gone
};
