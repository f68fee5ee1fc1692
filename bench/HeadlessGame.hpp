#pragma once
// The game's own engine systems, headless and quiet, as the binary installs them (drawing is
// left to the benchmark). Scenes come from the game's registry when asked.
#include <memory>
#include <string>

#include "app/App.hpp"
#include "app/Options.hpp"
#include "engine/backend/Backend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "scenes/SceneRegistry.hpp"

struct HeadlessGame {
    // `windowed`: SDL's window backend instead (with SDL_VIDEODRIVER=offscreen, the accelerated
    // GL renderer with no display); `backend->renderer()` is null when it could not start.
    explicit HeadlessGame(bool gameScenes = true, bool windowed = false) {
        Log::SetMinimumLevel(LogLevel::Error);
        Random::InitState(1);
        backend = windowed ? CreateWindowBackend() : CreateHeadlessBackend();
        std::string error;
        BackendConfig config;
        config.vsync = false;
        if (!backend->Init(config, error)) {
            Log::Error("%s", error.c_str());
            return;
        }
        ok = true;
        engine = std::make_unique<Engine>();
        Options options;
        options.headless = true;
        options.mute = true;
        App::InstallSystems(*engine, options, *backend);
        if (gameScenes) RegisterScenes(engine->scenes());
    }
    ~HeadlessGame() {
        engine.reset();
        VirtualButtons::Clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60.0);
    }
    std::unique_ptr<Backend> backend;
    std::unique_ptr<Engine> engine;
    bool ok = false;
};
