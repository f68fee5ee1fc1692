#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "engine/backend/Backend.hpp"

// The real window: a resizable SDL2 window (fullscreen on F11 or Alt+Enter, with or without a
// window manager), an accelerated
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
    // Fullscreen where no window manager would carry out SDL's request: a borderless window
    // over the display's bounds, and back to the window it was.
    void SetBareFullscreen(bool on);
    // A window drawn into memory has no real swap to wait on: the driver would queue frame after
    // frame (and their memory) unbounded. Each frame is finished before the next instead.
    void FinishOffscreenFrame();
    using GlFinish = void (*)();
    GlFinish glFinish_ = nullptr;
    SDL_Rect windowed_{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720};
    bool sdlStarted_ = false;
    bool selfPaced_ = false;  // the present does not wait for the display
    uint64_t lastCounter_ = 0;
};
