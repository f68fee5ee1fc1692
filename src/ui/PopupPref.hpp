#pragma once
#include <optional>
#include <string>

#include "engine/core/Prefab.hpp"

// The popup templates of the popup layer, as stored among the game's named resources.
// The popups are stored active: creating one runs its opening at once.
struct PopupPref {
    Prefab confirmPopup;
    Prefab upgradePopup;
    Prefab confirmUpgradePopup;
    Prefab changeSkinPopup;
    Prefab messagePopup;
    Prefab freeCoinPopup;
    Prefab addCoinPopup;
    Prefab unlockSkinPopup;  // a MessagePopup
    Prefab firstOfferPopup;  // a FirstOfferPopup
    Prefab textInfo;         // one text element: the floating notice

    // The named resource "PopupPref"; nothing for any other name.
    static std::optional<PopupPref> Load(const std::string& resourceName);
};
