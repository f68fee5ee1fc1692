/*
 * Asks a yes/no question: OK and Cancel both close the popup with its animation, and only OK goes
 * on to run the stored action.
 */
#include "ui/ConfirmPopup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "ui/LanguageController.hpp"

void ConfirmPopup::OnEnable() {
    SwitchFontIfPersian();
    OpenPopupAnim();
    if (Text* t = okText.Get()) t->SetText(LanguageController::OKText());
    if (Text* t = cancelText.Get()) t->SetText(LanguageController::CancelText());
}

void ConfirmPopup::Update() {
    CheckOnBack([this] { Cancel(); });
}

void ConfirmPopup::SetText(const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

void ConfirmPopup::Confirm() {
    Ref<ConfirmPopup> self = this;
    // The answer runs first, then the popup hides; the counter still holds it meanwhile.
    if (isClicked) return;
    // Set before the animation starts, so a second press cannot run the action twice.
    isClicked = true;
    ClosePopupAnim([self] {
        ConfirmPopup* p = self.Get();
        if (!p) return;
        if (p->confirmed) p->confirmed();
        // Looked up again because the action may have destroyed the popup.
        if ((p = self.Get())) p->gameObject()->SetActive(false);
    });
}

void ConfirmPopup::Cancel() { CloseWithAnim(); }
