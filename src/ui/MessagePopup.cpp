/*
 * Shows a given text and lets the back key take the same closing path as ClosePopup.
 */
#include "ui/MessagePopup.hpp"

#include "engine/ui/Text.hpp"

void MessagePopup::OnEnable() {
    SwitchFontIfPersian();
    OpenPopupAnim();
}

void MessagePopup::Update() {
    CheckOnBack([this] { ClosePopup(); });
}

void MessagePopup::SetText(const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

void MessagePopup::ClosePopup() {
    Ref<MessagePopup> self = this;
    CloseWithAnim([self] {
        // onClose may be unset, and the popup may be gone by now.
        if (MessagePopup* p = self.Get(); p && p->onClose) p->onClose();
    });
}
