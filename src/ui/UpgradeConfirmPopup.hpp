#pragma once
#include <functional>

#include "core/Constants.hpp"
#include "ui/ClosablePopup.hpp"

// Asks before an upgrade is bought; OK runs `confirmed` after the close.
class UpgradeConfirmPopup : public ClosablePopup {
public:
    TypeUpgrade type = TypeUpgrade::HP;
    std::function<void()> confirmed;
    void Confirm();
    void Cancel() { ClosePopup(); }
};
