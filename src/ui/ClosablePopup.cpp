/*
 * Ties opening to being enabled and closing to the back key; AfterClose runs only if the popup
 * still exists by then.
 */
#include "ui/ClosablePopup.hpp"

#include "engine/core/GameObject.hpp"

void ClosablePopup::OnEnable() {
    SwitchFontIfPersian();
    OpenPopupAnim();
}

void ClosablePopup::Update() {
    CheckOnBack([this] { ClosePopup(); });
}

void ClosablePopup::ClosePopup() {
    Ref<ClosablePopup> self = this;
    CloseWithAnim(
        [self] {
            if (ClosablePopup* p = self.Get()) p->AfterClose();
        },
        destroyOnClose);
}
