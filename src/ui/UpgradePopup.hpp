#pragma once
#include <vector>

#include "core/Constants.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/tween/Tween.hpp"
#include "ui/ClosablePopup.hpp"

class Text;

// HP and energy upgrades: each level as a bar of 20 segments, the next price, and the button
// that asks to buy the next level.
class UpgradePopup : public ClosablePopup {
public:
    Ref<Text> HPLevel, EnergyLevel, HPCost, EnergyCost, HPInfo, EnergyInfo, mainTitle, upgradeText1, upgradeText2;
    Ref<GameObject> HPBar, EnergyBar;
    const Prefab* childHPBarPref = nullptr;
    const Prefab* childEnergyBarPref = nullptr;
    // child 1 of each: the marker shown when the next level is affordable
    Ref<GameObject> HPUpgradeBtn, EnergyUpgradeBtn;
    Ref<GameObject> firstOfferBtn;
    std::vector<Ref<GameObject>> childHPBars, childEnergyBars;
    TweenHandle loop;
    bool isHPUpgradeable = false;
    bool isEnergyUpgradable = false;

    void OnEnable() override;
    void ClosePopup() override;
    void UpgradeHP() { AskUpgrade(TypeUpgrade::HP); }
    void UpgradeEnergy() { AskUpgrade(TypeUpgrade::Energy); }

    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.2f;
    static constexpr float kSegmentStep = 27;  // canvas units between bar segments

private:
    void ShowTrack(TypeUpgrade type);
    void CheckAffordable();
    void AskUpgrade(TypeUpgrade type);
};
