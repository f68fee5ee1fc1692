#pragma once
#include <string>

#include "ui/Popup.hpp"

class Image;

// Stops time while open; resumes, toggles music and effects, leads home or restarts.
class PausePopup : public Popup {
public:
    Ref<Image> music, fx;
    std::string soundOn, soundOff, fxOn, fxOff;

    void OnEnable() override;
    void Update() override;

    void ClosePopup();  // resume
    void OpenSettings();
    void Home();
    void Replay();
    void ToggleMusic();
    void ToggleFX();

    static constexpr float kAfterAdvertSeconds = 0.5f;  // game time

private:
    void Back();
    void LeaveAfterAdvert(const std::string& scene);
    void RefreshIcons();
};
