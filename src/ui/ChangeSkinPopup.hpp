#pragma once
#include "ui/ClosablePopup.hpp"

// The skin window (its skin list comes with the skin screens). In unlock mode it opens for the
// first free skin.
class ChangeSkinPopup : public ClosablePopup {
public:
    bool isUnlockSkin = false;
};
