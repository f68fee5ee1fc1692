// The shop's windows over the title screen: the whole frame drawn by the software renderer at
// 1280x720 with each window open, against the title screen alone; and how many frames pass
// from a button's click to its window opening.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "HeadlessGame.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Renderer.hpp"
#include "services/Analytics.hpp"
#include "ui/Popup.hpp"
#include "ui/PopupManager.hpp"
#include "ui/SimulatedPurchasePopup.hpp"

namespace {

struct Case {
    const char* name;
    const char* button;  // on the title screen; empty: opened directly
    std::function<void()> open;
};

const Case kCases[] = {
    {"Title", "", [] {}},
    {"AddCoinPopup", "MenuShopButton", [] {}},
    {"FreeCoinPopup", "FreeCoinButton", [] {}},
    {"UpgradePopup", "MenuUpgradeButton", [] {}},
    {"ChangeSkinPopup", "MenuSkinButton", [] {}},
    {"LeaderboardPopup", "MenuLeaderboardButton", [] {}},
    {"UpgradeConfirmPopup", "", [] { PopupManager::Instance()->OpenPopupUpgradeConfirm(TypeUpgrade::Energy, nullptr); }},
    {"FirstOfferPopup", "", [] { PopupManager::Instance()->OpenFirstOfferPopup(); }},
    {"SimulatedPurchasePopup", "", [] { SimulatedPurchasePopup::Ask("com.quillon.vardent.tosker.coin7", [](auto) {}); }},
};

bool IsOpen(const std::string& name) {
    for (const std::string& n : Popup::OpenPopupNames())
        if (n == name) return true;
    return false;
}

void BM_ShopWindowFrameSoftware(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    state.SetLabel(c.name);
    HeadlessGame game;
    game.engine->scenes().LoadScene("Menu");
    game.Frames(300);  // the title's buttons have grown in
    Renderer* r = Renderer::Current();
    if (!r) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    int framesToOpen = 0;
    if (*c.button) {
        VirtualButtons::Click(c.button);
        while (!IsOpen(c.name) && framesToOpen < 10) game.Frames(1), ++framesToOpen;
    } else if (std::string(c.name) != "Title") {
        c.open();
    }
    game.Frames(40);  // the opening zoom is over
    if (std::string(c.name) != "Title" && !IsOpen(c.name)) {
        state.SkipWithError("the window did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        game.Frames(1);
        state.ResumeTiming();
        r->DrawFrame();
        r->Flush();
    }
    state.counters["framesToOpen"] = framesToOpen;
    state.counters["rasterised"] = r->stats().rasterised;
    state.counters["batches"] = r->stats().batches;
    state.counters["triangles"] = r->stats().triangles;
}
BENCHMARK(BM_ShopWindowFrameSoftware)->DenseRange(0, int(std::size(kCases)) - 1)->Unit(benchmark::kMillisecond);

// The same windows over an empty scene: what the window itself costs to draw.
void BM_ShopWindowAloneSoftware(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    const bool none = std::string(c.name) == "Title";  // the empty scene alone, no window
    state.SetLabel(none ? "no window" : c.name);
    HeadlessGame game;
    game.engine->scenes().Register("Empty", [](Scene&) { PopupManager::Instance()->Init(); });
    game.engine->scenes().LoadScene("Empty");
    game.Frames(2);
    Renderer* r = Renderer::Current();
    if (!r) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    PopupManager* pm = PopupManager::Instance();
    const std::string name = c.name;
    if (name == "AddCoinPopup") pm->OpenAddCoinPopup();
    else if (name == "FreeCoinPopup") pm->OpenFreeCoinPopup();
    else if (name == "UpgradePopup") pm->OpenPopupUpgrade();
    else if (name == "ChangeSkinPopup") pm->OpenChangeSkinPopup(false);
    else if (name == "LeaderboardPopup") pm->OpenLeaderboardPopup();
    else c.open();
    game.Frames(40);
    if (!none && !IsOpen(name)) {
        state.SkipWithError("the window did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        game.Frames(1);
        state.ResumeTiming();
        r->DrawFrame();
        r->Flush();
    }
    state.counters["triangles"] = r->stats().triangles;
}
BENCHMARK(BM_ShopWindowAloneSoftware)->DenseRange(0, int(std::size(kCases)) - 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
