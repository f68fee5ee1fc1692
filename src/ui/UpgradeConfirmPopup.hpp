#pragma once
#include <functional>

#include "core/Constants.hpp"
#include "ui/ClosablePopup.hpp"

class Text;

// What the next upgrade level gives and costs; Upgrade pays and raises it, then runs
// `confirmed` once the window has closed.
class UpgradeConfirmPopup : public ClosablePopup {
public:
    int32_t currentLevel = 1;
    Ref<Text> level, info, cost, regen;
    TypeUpgrade type = TypeUpgrade::HP;
    std::function<void()> confirmed;

    void OnEnable() override;
    void Upgrade();

    // "0.5", "1.4": the shortest decimal that reads back as the same float.
    static std::string FloatText(float value);
};
