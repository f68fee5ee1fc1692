#include "ui/UpgradeConfirmPopup.hpp"

void UpgradeConfirmPopup::Confirm() {
    Ref<UpgradeConfirmPopup> self = this;
    CloseWithAnim([self] {
        if (UpgradeConfirmPopup* p = self.Get(); p && p->confirmed) p->confirmed();
    });
}
