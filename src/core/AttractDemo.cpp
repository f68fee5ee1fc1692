/*
 * Replays recorded input in a level once the title screen has been idle long enough. OnAfterUpdate
 * counts the wait and calls Begin, which swaps the save and requests the level; OnSceneLoaded then
 * sets the frame range, and OnFrameBegin feeds the due events to the virtual buttons through
 * Apply. A press or the last frame leads to End, which undoes the swap. state_ decides which of
 * these callbacks act: Idle, then Loading, then Playing, and back to Idle.
 */
#include "core/AttractDemo.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "core/GameData.hpp"
#include "core/UserData.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "world/CoinManager.hpp"

namespace {
bool Readable(const std::string& path) { return std::ifstream(path).good(); }

// The services that keep what they read from the save: dropped, they read it again when next asked.
void ForgetCachedSave() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    // Destroyed at once rather than later, so that nothing goes on using values from the save that
    // was just replaced.
    if (UserData::IsActive()) engine->DestroyImmediate(UserData::Instance()->gameObject());
    if (CoinManager::IsActive()) engine->DestroyImmediate(CoinManager::Instance()->gameObject());
}

// "Level17" -> 17; 1 for anything else.
int32_t LevelOf(const std::string& scene) {
    if (scene.rfind("Level", 0) != 0) return 1;
    // atoi gives 0 when no digits follow, so "Level" alone also ends up as 1.
    const int n = std::atoi(scene.c_str() + 5);
    return n > 0 ? n : 1;
}
}  // namespace

bool AttractDemo::Begin() {
    Engine* engine = Engine::Current();
    if (!engine || scenes.empty()) return false;
    // Tries each entry at most once. turn_ moves on after a failed try too, so the next call
    // starts behind it: with three entries, turn_ 4 picks index 1.
    for (size_t tried = 0; tried < scenes.size(); ++tried) {
        const std::string scene = scenes[turn_ % scenes.size()];
        ++turn_;
        const std::string path = GameData::Path("demos/" + scene + ".txt");
        if (!engine->scenes().HasScene(scene) || !Readable(path)) continue;
        std::string error;
        InputScript script;
        if (!InputScript::Load(path, script, error)) {
            Log::Warning("demo skipped: %s", error.c_str());
            continue;
        }
        // The player's save is complete on disk; the demo plays on a fresh one in memory, as the
        // replay was recorded: at its level, starting skin, no upgrades.
        PlayerPrefs::Save();
        // Taken before the next line replaces the store; End needs it to reopen the player's save.
        savePath_ = PlayerPrefs::Store().Path();
        PlayerPrefs::Open("");
        PlayerPrefs::SetInt("LastestLevel", LevelOf(scene));
        // Comes after the fresh store is filled, so services made again from here on read the
        // demo's values.
        ForgetCachedSave();
        scene_ = scene;
        script_ = std::move(script);
        next_ = 0;
        state_ = State::Loading;
        engine->scenes().LoadScene(scene);
        return true;
    }
    // Restarts the wait, so a title without a playable demo searches once per kIdleSeconds instead
    // of on every update.
    idle_ = 0;
    return false;
}

void AttractDemo::End() {
    if (state_ == State::Idle) return;
    state_ = State::Idle;
    idle_ = 0;
    // The script may end, or be cut short, between a press and its release; without this the
    // button would stay held.
    for (const char* b : {"left", "right", "jump", "attack", "fire", "skill"}) VirtualButtons::Release(b);
    // The press that ended the demo only ends it: it does not reach the level's buttons.
    Input::Reset();
    // The player's store must be back before the services are dropped and the title loads, or they
    // would read the demo's values again.
    PlayerPrefs::Open(savePath_);
    ForgetCachedSave();
    if (Engine* engine = Engine::Current()) engine->scenes().LoadScene(kTitleScene);
}

void AttractDemo::OnSceneLoaded(Scene& scene) {
    if (state_ == State::Loading && scene.name() == scene_) {
        state_ = State::Playing;
        // Script frame 0 is the frame after the load. Loaded at frame 100 with the last event at
        // 600, firstFrame_ is 101 and lastFrame_ is 101 + 600 + 240 = 941, the tail being 4
        // seconds at 60 frames. A script length of 900 would move the end to 1001.
        firstFrame_ = Time::frameCount() + 1;
        lastFrame_ = firstFrame_ + (script_.events.empty() ? 0 : script_.events.back().frame) +
                     int64_t(kTailSeconds * 60.f);
        if (script_.frames > 0) lastFrame_ = std::max(lastFrame_, firstFrame_ + script_.frames);
    }
}

void AttractDemo::OnFrameBegin() {
    const uint64_t presses = Input::presses();
    const bool pressed = presses != seenPresses_;
    // Updated while idle too, so presses made before a demo starts do not end it.
    seenPresses_ = presses;
    if (state_ == State::Idle) return;
    // Tested before the Playing check, so a press also ends a demo whose level is still loading.
    if (pressed) {
        End();
        return;
    }
    if (state_ != State::Playing) return;
    const int64_t frame = Time::frameCount();
    if (frame >= lastFrame_) {
        End();
        return;
    }
    Apply(frame - firstFrame_);
}

void AttractDemo::Apply(int64_t frame) {
    // Takes every event that is due, so those of a skipped frame are applied late rather than
    // lost. next_ only moves forward, so none is applied twice; the events must be sorted by
    // frame.
    while (next_ < script_.events.size() && script_.events[next_].frame <= frame) {
        const InputScript::Event& e = script_.events[next_++];
        switch (e.kind) {
        case InputScript::Kind::Press: VirtualButtons::Press(e.argument); break;
        case InputScript::Kind::Release: VirtualButtons::Release(e.argument); break;
        case InputScript::Kind::Click: VirtualButtons::Click(e.argument); break;
        case InputScript::Kind::Key:  // the back key would open the pause menu: a demo never pauses
        case InputScript::Kind::Raw: break;
        }
    }
}

void AttractDemo::OnAfterUpdate(float, float unscaledDeltaTime) {
    if (state_ != State::Idle) return;
    Engine* engine = Engine::Current();
    const Scene* active = engine ? engine->scenes().GetActiveScene() : nullptr;
    const uint64_t activity = Input::activity();
    // Input, another scene or no scene at all starts the wait from zero, so only an unbroken
    // stretch on the title counts.
    if (!active || active->name() != kTitleScene || activity != seenActivity_) {
        seenActivity_ = activity;
        idle_ = 0;
        return;
    }
    idle_ += unscaledDeltaTime;
    if (idle_ >= kIdleSeconds) Begin();
}
