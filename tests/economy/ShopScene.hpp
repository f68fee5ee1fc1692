#pragma once
// The title screen headless, with its popup layer, its store connector and the desktop store
// answering every simulated purchase as `answer` says.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/platform/AdvertisingSdk.hpp"
#include "engine/platform/SimulatedStore.hpp"
#include "engine/ui/Text.hpp"
#include "popups/PopupScene.hpp"
#include "services/AdsManager.hpp"
#include "ui/Popup.hpp"
#include "ui/PopupManager.hpp"
#include "world/CoinManager.hpp"

// Installed before the scene starts, so that the store connector finds them.
struct ShopServices {
    SimulatedStore::Answer answer = SimulatedStore::Answer::Buy;
    int asked = 0;
    ShopServices() {
        AdvertisingSdk::Install(std::make_unique<LocalAdvertisingSdk>());
        auto store = std::make_unique<SimulatedStore>("");
        store->askPlayer = [this](const std::string&, std::function<void(SimulatedStore::Answer)> reply) {
            ++asked;
            reply(answer);
        };
        Store::Install(std::move(store));
    }
    ~ShopServices() { Store::Install(nullptr); }
};

class ShopScene : public ShopServices {
public:

    PopupScene& scene() { return scene_; }
    void Frames(int n) { scene_.Frames(n); }
    // Clicks the named button, then lets the popups finish their animations.
    void Click(const std::string& name, int frames = 30) {
        scene_.Click(name);
        scene_.Frames(frames);
    }
    void SetCoins(int32_t coins) {
        CoinManager::Instance()->currentCoin = 0;
        CoinManager::Instance()->IncreaseCoin(coins);
    }
    int32_t coins() const { return CoinManager::Instance()->currentCoin; }
    PopupManager* pm() { return PopupManager::Instance(); }
    // The texts of the floating notices on screen.
    std::vector<std::string> Notices() {
        std::vector<std::string> out;
        for (Transform* c : pm()->transform()->children())
            if (c->gameObject()->name() == PopupManager::kNoticeName && !c->gameObject()->destroyPending())
                if (Text* t = c->gameObject()->GetComponentInChildren<Text>(true)) out.push_back(t->text());
        return out;
    }
    // Lets the notice gap pass so that the next notice shows.
    void WaitNotice() { scene_.Frames(70); }
    bool Active(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go && go->activeInHierarchy();
    }

private:
    PopupScene scene_;
};
