#pragma once
#include <functional>
#include <string>

#include "ui/Popup.hpp"

class Text;

// A yes/no question. OK closes and then runs `confirmed`; Cancel and the back key just close.
class ConfirmPopup : public Popup {
public:
    Ref<Text> text;
    Ref<Text> okText;
    Ref<Text> cancelText;
    // Kept after use; the next question with an action replaces it.
    std::function<void()> confirmed;

    void OnEnable() override;
    void Update() override;
    void SetText(const std::string& value);
    void Confirm();
    void Cancel();
};
