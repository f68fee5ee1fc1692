#pragma once
#include <functional>
#include <string>

#include "ui/Popup.hpp"

class Text;

// A message with one button; closing hides it (the object stays) and then runs `onClose`.
class MessagePopup : public Popup {
public:
    Ref<Text> text;
    std::function<void()> onClose;

    void OnEnable() override;
    void Update() override;
    void SetText(const std::string& value);
    void ClosePopup();
};
