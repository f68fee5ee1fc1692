#pragma once
// A headless game for scene tests: the real engine with the game's systems, a seeded random
// source and a preference store in a fresh folder. Press buttons, step frames, assert.
#include <cstdlib>
#include <memory>
#include <string>

#include "app/App.hpp"
#include "engine/backend/Backend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "scenes/SceneRegistry.hpp"

class SceneHarness {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // `window` sizes the headless picture (the UI lays out for it).
    explicit SceneHarness(uint64_t seed = 1, const BackendConfig& window = BackendConfig{}) {
        char tmpl[] = "/tmp/zorvan-scene-XXXXXX";
        dir_ = mkdtemp(tmpl);
        PlayerPrefs::Open(dir_ + "/prefs.dat");
        Random::InitState(seed);
        backend_ = CreateHeadlessBackend();
        std::string error;
        backend_->Init(window, error);
        engine_ = std::make_unique<Engine>();
        Options options;
        options.headless = true;
        options.seed = seed;
        App::InstallSystems(*engine_, options, *backend_);
        RegisterScenes(engine_->scenes());
    }
    ~SceneHarness() {
        engine_.reset();
        VirtualButtons::Clear();
        PlayerPrefs::Close();
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    Engine& engine() { return *engine_; }
    Backend& backend() { return *backend_; }
    const std::string& dataDir() const { return dir_; }

    bool Load(const std::string& scene) { return engine_->scenes().LoadScene(scene); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            VirtualButtons::ClearFrame();
            engine_->Frame(kFrame);
            backend_->Render();
        }
    }
    // Holds a control for `frames` frames, then releases it.
    void Hold(const std::string& button, int frames) {
        VirtualButtons::Press(button);
        Frames(frames);
        VirtualButtons::Release(button);
    }
    void Tap(const std::string& button) { Hold(button, 1); }

private:
    std::string dir_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Engine> engine_;
};
