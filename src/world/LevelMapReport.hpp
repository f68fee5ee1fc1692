#pragma once
#include <string>
#include <vector>

// What the run report shows of the level map. The map's controller implements it; the report
// looks for it in the running scene.
class LevelMapReport {
public:
    enum class ButtonState { Hidden, Locked, NextBoss, Open, Completed };
    struct Button {
        std::string name;  // "Level1".."Level21", "Endless"
        ButtonState state = ButtonState::Hidden;
    };
    struct Status {
        std::vector<Button> buttons;  // in the map's own order
        std::string ringOn;           // name of the button the ring marks; empty when none
    };
    virtual ~LevelMapReport() = default;
    virtual Status ReportMap() const = 0;

    static const char* StateName(ButtonState state) {
        switch (state) {
        case ButtonState::Hidden: return "hidden";
        case ButtonState::Locked: return "locked";
        case ButtonState::NextBoss: return "next boss";
        case ButtonState::Open: return "open";
        case ButtonState::Completed: return "completed";
        }
        return "hidden";
    }
};
