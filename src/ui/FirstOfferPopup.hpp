#pragma once
#include "ui/ClosablePopup.hpp"

// The one-time first offer (12000 coins); made on demand and destroyed when it closes.
class FirstOfferPopup : public ClosablePopup {
public:
    FirstOfferPopup() { destroyOnClose = true; }
    void Buy();
};
