#pragma once
#include <string>

#include "ui/ClosablePopup.hpp"

class Slider;
class Text;

// The player's settings, from the title screen, the level map and the pause popup: music and
// effects volume, language, fullscreen, vsync, "Responsive controls", and the way to the
// controls (rebinding keys and pad buttons). Every change is applied and stored at once.
class SettingsPopup : public ClosablePopup {
public:
    SettingsPopup() { destroyOnClose = true; }
    Ref<Slider> musicSlider, soundSlider;
    Ref<Text> languageText, fullscreenText, vsyncText, responsiveText;

    // Opens the popup over whatever is on screen (one at a time).
    static void Open();
    void OnEnable() override;
    void Refresh();

    void ToggleLanguage();
    void ToggleFullscreen();
    void ToggleVsync();
    void ToggleResponsive();
    void OpenControls();

    // Captions in the current language ("Fullscreen: On").
    static std::string Caption(const char* english, const char* persian);
    static std::string Switch(const char* english, const char* persian, bool on);
};
