#pragma once
#include <memory>

#include "engine/backend/Backend.hpp"

struct SDL_Surface;
struct SDL_Renderer;

// No window, no audio device: a simulated clock of exactly 1/60 s per frame. Pictures are drawn
// by SDL's software renderer into a memory surface, only when a screenshot asks for one, so
// headless runs cost no drawing time.
class HeadlessBackend : public Backend {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    HeadlessBackend();
    ~HeadlessBackend() override;

    bool Init(const BackendConfig& config, std::string& error) override;
    bool PumpEvents() override { return true; }
    double NextFrameDelta() override { return kFrameSeconds; }
    void Render() override {}
    bool SaveScreenshot(const std::string& pngPath, std::string& error) override;
    bool headless() const override { return true; }
    Renderer* renderer() override { return renderer_.get(); }

    // Draws the current state of the world into the offscreen surface.
    void DrawNow();
    SDL_Surface* surface() const { return surface_; }

protected:
    BackendConfig config_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};
