#pragma once
#include "ui/Popup.hpp"

// A popup that opens when enabled and closes by its close button or the back key (the close
// pattern, then deactivated, or destroyed for a one-shot popup).
class ClosablePopup : public Popup {
public:
    void OnEnable() override;
    void Update() override;
    virtual void ClosePopup();

protected:
    // Work after the popup has hidden itself.
    virtual void AfterClose() {}
    bool destroyOnClose = false;
};
