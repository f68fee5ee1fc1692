#pragma once
#include <functional>
#include <string>

#include "engine/core/Prefab.hpp"
#include "engine/platform/SimulatedStore.hpp"
#include "ui/ClosablePopup.hpp"

class Text;

// The desktop store's question: what would be bought, that no money is charged, and Buy,
// Cancel or Fail. Made on demand above the other popups, destroyed when it closes; the back key
// cancels. Cancel and Fail are told with a notice once the window is gone.
class SimulatedPurchasePopup : public ClosablePopup {
public:
    SimulatedPurchasePopup() { destroyOnClose = true; }
    // The simulated store's way to ask the player.
    static void Ask(const std::string& productId, std::function<void(SimulatedStore::Answer)> answer);
    static const Prefab& Template();

    void Buy() { Answer(SimulatedStore::Answer::Buy); }
    void Cancel() { Answer(SimulatedStore::Answer::Cancel); }
    void Fail() { Answer(SimulatedStore::Answer::Fail); }
    void ClosePopup() override { Cancel(); }
    void OnDestroy() override;

    Ref<Text> title, text, note;
    std::function<void(SimulatedStore::Answer)> answer;

private:
    void Answer(SimulatedStore::Answer a);
};
