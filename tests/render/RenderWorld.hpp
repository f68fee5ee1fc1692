/*
 * Gives the render tests a small engine that runs without a window, plus helpers for log lines and
 * temporary files. A world ties a headless backend, an engine and a render system together; tests
 * step it in simulated time and read pixels back on demand. The log and folder helpers undo their
 * effect when they go out of scope, so their scope decides what they cover.
 */
#pragma once
// A headless engine with only the render system, drawing into a small offscreen picture.
#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/RenderSystem.hpp"

class RenderWorld {
public:
    explicit RenderWorld(int width = 320, int height = 180) {
        backend_ = std::make_unique<HeadlessBackend>();
        BackendConfig config;
        config.width = width;
        config.height = height;
        std::string error;
        backend_->Init(config, error);
        engine_ = std::make_unique<Engine>();
        // The system is handed the backend's renderer, so the backend has to be initialised before
        // this.
        system_ = &engine_->AddSystem<RenderSystem>(1000, backend_->renderer(), ZORVAN_ASSET_DIR);
    }
    ~RenderWorld() {
        // The engine goes first, because its render system was given the backend's renderer.
        engine_.reset();
        backend_.reset();
    }
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    Engine& engine() { return *engine_; }
    RenderSystem& system() { return *system_; }
    Renderer& renderer() { return *backend_->renderer(); }
    void Frames(int n) {
        // Time is simulated: 60 frames make one second however fast they run.
        for (int i = 0; i < n; ++i) engine_->Frame(1.0 / 60.0);
    }
    // Draws the current state and reads one pixel as 0xRRGGBB.
    uint32_t PixelAt(int x, int y) {
        backend_->DrawNow();
        SDL_Surface* s = backend_->surface();
        // The pitch is in bytes, so dividing by 4 gives 32-bit pixels per row, padding included.
        // With a pitch of 1280, pixel (5, 2) is at index 2 * 320 + 5 = 645. The coordinates are
        // not checked.
        const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        Uint8 r, g, b;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    }

private:
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<Engine> engine_;
    RenderSystem* system_ = nullptr;
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        // The sink holds this object's address, so the destructor must put the old sink back.
        // Nested captures have to end in reverse order.
        previous_ = Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level != LogLevel::Info) lines.push_back(line);
        });
    }
    ~LogCapture() { Log::SetSink(previous_); }
    std::vector<std::string> lines;

private:
    Log::Sink previous_;
};

// A scratch folder for broken asset files, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        char tmpl[] = "/tmp/zorvan-render-XXXXXX";
        // mkdtemp fills in the X's in place, which is why the name is a writable array.
        path = mkdtemp(tmpl);
    }
    ~ScratchDir() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string full = path + "/" + name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(full, std::ios::binary) << text;
        return full;
    }
    std::string path;
};
