#pragma once
#include <vector>

#include "ui/ClosablePopup.hpp"

class Text;

// The endless mode's ten best scores on this device, with their dates.
class LeaderboardPopup : public ClosablePopup {
public:
    LeaderboardPopup() { destroyOnClose = true; }
    Ref<Text> titleText, emptyText;
    std::vector<Ref<Text>> rankTexts, scoreTexts, dateTexts;  // one per place
    void OnEnable() override;
    // "2026-12-25" for 20261225.
    static std::string DateText(int32_t date);
};
