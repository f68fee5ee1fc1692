#pragma once
#include <memory>
#include <string>

class Renderer;

struct BackendConfig {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool mute = false;
    bool vsync = true;
    std::string title = "Zorvan";
};

// What the app loop needs of a platform: events, a clock, a picture. The headless backend has
// no window and a simulated clock; the SDL backend is the real window.
class Backend {
public:
    virtual ~Backend() = default;
    // False with a message when the platform cannot start.
    virtual bool Init(const BackendConfig& config, std::string& error) = 0;
    // Pumps window and input events into the engine; false once the user closed the window.
    virtual bool PumpEvents() = 0;
    // Real seconds the coming frame covers (headless: exactly 1/60). May wait to pace the frame.
    virtual double NextFrameDelta() = 0;
    // Draws and presents the finished frame.
    virtual void Render() = 0;
    // Writes the last rendered frame to a PNG file.
    virtual bool SaveScreenshot(const std::string& pngPath, std::string& error) = 0;
    virtual bool headless() const = 0;
    // Window mode; a backend without a window only remembers what it was asked.
    virtual void SetFullscreen(bool on) { fullscreen_ = on; }
    virtual bool fullscreen() const { return fullscreen_; }
    virtual void SetVsync(bool on) { vsync_ = on; }
    virtual bool vsync() const { return vsync_; }
    // The renderer drawing into this backend's picture; null when it has none.
    virtual Renderer* renderer() { return nullptr; }

protected:
    bool fullscreen_ = false;
    bool vsync_ = true;
};

std::unique_ptr<Backend> CreateHeadlessBackend();
// The real window (SDL2). Null when this build has none.
std::unique_ptr<Backend> CreateWindowBackend();
