#pragma once
#include "engine/backend/Backend.hpp"

// No window, no audio device: a simulated clock of exactly 1/60 s per frame.
class HeadlessBackend : public Backend {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    bool Init(const BackendConfig& config, std::string& error) override;
    bool PumpEvents() override { return true; }
    double NextFrameDelta() override { return kFrameSeconds; }
    void Render() override {}
    bool SaveScreenshot(const std::string& pngPath, std::string& error) override;
    bool headless() const override { return true; }

protected:
    BackendConfig config_;
};
