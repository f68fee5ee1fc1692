#pragma once
#include "ui/Popup.hpp"

class Text;

// The revive offer: a second life for coins, once per attempt.
class SaveMePopup : public Popup {
public:
    Ref<Text> coin;  // the price

    void OnEnable() override;

    void SaveMe();
    void Cancel();
    void WatchAds() {}

};
