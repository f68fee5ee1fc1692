#pragma once
#include <string>
#include <vector>

#include "ui/ClosablePopup.hpp"

class Text;

// Rebinding: one row per control with its keys and its pad buttons. Choosing a key (or pad)
// button waits for the next key (or pad button) and makes it that control's first one; Escape,
// or any pointer, gives up waiting. Reset brings every binding back to the defaults. Changes
// are stored at once.
class ControlsPopup : public ClosablePopup {
public:
    ControlsPopup() { destroyOnClose = true; }
    struct Row {
        std::string control;
        Ref<Text> keys, pads;
    };
    std::vector<Row> rows;

    static void Open();
    void Update() override;
    void Listen(const std::string& control, bool pad);
    void ResetToDefaults();
    void Refresh();
    bool listening() const { return !listenControl_.empty(); }

private:
    void StopListening();
    std::string listenControl_;
    bool listenPad_ = false;
    int64_t listenFrame_ = -1;
};
