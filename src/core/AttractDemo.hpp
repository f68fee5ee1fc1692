#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/input/InputScript.hpp"

// The title screen's attract mode: left alone on the title for a while, the game plays one of
// its recorded runs of a level (assets/demos/<Scene>.txt, a level's replay script), taking turns
// between them. Any press or click brings the title back at once. A demo saves nothing: it plays
// on a fresh save held in memory, and the player's own save is read back afterwards.
class AttractDemo final : public EngineSystem {
public:
    static constexpr float kIdleSeconds = 30.f;  // real seconds on the title with no input
    static constexpr float kTailSeconds = 4.f;   // the end of a run stays on screen this long
    static constexpr const char* kTitleScene = "Menu";
    // Levels with a demo, in the order they take turns (those without a file are skipped).
    static inline std::vector<std::string> scenes = {"Level17", "Level2", "Level1"};

    void OnFrameBegin() override;
    void OnAfterUpdate(float deltaTime, float unscaledDeltaTime) override;
    void OnSceneLoaded(Scene& scene) override;

    bool playing() const { return state_ != State::Idle; }
    const std::string& demoScene() const { return scene_; }
    float idleSeconds() const { return idle_; }
    // Starts the next demo now; false when none can be read.
    bool Begin();
    // Back to the title, the player's save as it was.
    void End();

private:
    enum class State { Idle, Loading, Playing };
    void Apply(int64_t frame);
    State state_ = State::Idle;
    float idle_ = 0;
    uint64_t seenActivity_ = 0, seenPresses_ = 0;
    size_t turn_ = 0;
    std::string scene_, savePath_;
    InputScript script_;
    size_t next_ = 0;
    int64_t firstFrame_ = 0, lastFrame_ = 0;
};
