#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "engine/backend/Backend.hpp"

// The real window: a resizable SDL2 window (fullscreen on F11 or Alt+Enter), an accelerated
// renderer with vsync and a software fallback, and the event pump. Every pumped event goes to
// the EventHub; focus loss, minimising and app-to-background arrive there as SDL sends them.
class SdlBackend : public Backend {
public:
    ~SdlBackend() override;

    bool Init(const BackendConfig& config, std::string& error) override;
    bool PumpEvents() override;
    double NextFrameDelta() override;
    void Render() override;
    bool SaveScreenshot(const std::string& pngPath, std::string& error) override;
    bool headless() const override { return false; }
    Renderer* renderer() override { return renderer_.get(); }

    void SetFullscreen(bool on) override;
    void SetVsync(bool on) override;
    SDL_Window* window() const { return window_; }

    // Smallest window the game lays out sensibly, pixels.
    static constexpr int kMinWidth = 480;
    static constexpr int kMinHeight = 270;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    // The layout follows the real drawable size after every mode change.
    void SyncSize();
    bool sdlStarted_ = false;
    uint64_t lastCounter_ = 0;
};
