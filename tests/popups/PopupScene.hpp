#pragma once
// A headless level with the game's UI: GameManager, a stand-in hero with his HP controller, the
// level UI (HUD and result popups) and the popup layer. Back-key presses and clicks by object
// name act at the start of the next frame, as input scripts do.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/Constants.hpp"
#include "core/GameManager.hpp"
#include "core/UserData.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/EngineSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "player/PlayerHPController.hpp"
#include "support/SceneHarness.hpp"
#include "ui/GUIManager.hpp"
#include "ui/LevelUi.hpp"
#include "ui/Popup.hpp"
#include "ui/PopupManager.hpp"
#include "world/CoinManager.hpp"

// Presses the back key or clicks a button at the start of a frame.
class FrameActions final : public EngineSystem {
public:
    std::vector<std::string> clicks;
    int backPresses = 0;
    void OnFrameBegin() override {
        for (; backPresses > 0; --backPresses) VirtualButtons::Back();
        for (const std::string& c : clicks) VirtualButtons::Click(c);
        clicks.clear();
    }
};

class PopupScene {
public:
    static constexpr const char* kLevel = "TestLevel";
    static constexpr const char* kNext = "NextLevel";
    // How often each scene was built.
    static inline std::map<std::string, int> builds;

    PopupScene() {
        actions_ = &harness_.engine().AddSystem<FrameActions>(-10);
        builds.clear();
        auto build = [](Scene& scene) {
            ++builds[scene.name()];
            GameObject* hero = GameObject::Create("Hero");
            hero->SetTag(Constants::PlayerTag);
            hero->AddComponent<PlayerHPController>();
            GameManager::Instance();
            BuildLevelUi();
        };
        for (const char* name : {kLevel, kNext, "MapSelection"})
            if (!harness_.engine().scenes().HasScene(name)) harness_.engine().scenes().Register(name, build);
        Load(kLevel);
    }

    void Load(const std::string& name) {
        harness_.engine().scenes().LoadScene(name);
        Frames(2);
    }
    void Frames(int n) { harness_.Frames(n); }
    void Frame() { harness_.Frames(1); }
    // Frames until `pred` holds, at most `limit`; the number of frames run, or -1.
    template <class P> int Until(P pred, int limit = 600) {
        for (int i = 0; i <= limit; ++i) {
            if (pred()) return i;
            Frame();
        }
        return -1;
    }
    void Back() { actions_->backPresses++; }
    void Click(const std::string& name) { actions_->clicks.push_back(name); }

    GUIManager* gui() const { return GUIManager::Instance(); }
    GameManager* gm() const { return GameManager::Instance(); }
    PopupManager* pm() const { return PopupManager::Instance(); }
    int32_t balance() const { return CoinManager::Instance()->currentCoin; }
    PlayerHPController* hp() const {
        return GameObject::FindWithTag(Constants::PlayerTag)->GetComponent<PlayerHPController>();
    }
    std::string scene() { return harness_.engine().scenes().GetActiveScene()->name(); }
    SceneHarness& harness() { return harness_; }

private:
    SceneHarness harness_;
    FrameActions* actions_ = nullptr;
};
