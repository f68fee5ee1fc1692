#pragma once

// The player's settings of the desktop build, kept in the preference store beside the progress
// (each change is saved at once): volumes, language, window mode and the key and pad bindings.
// Stored numbers are brought into their range when read.
class DesktopSettings {
public:
    // 0..1, kept as whole percents.
    static float MusicVolume();
    static void SetMusicVolume(float v);
    static float SoundVolume();
    static void SetSoundVolume(float v);
    // The language chosen in the settings, when one was; else the command line's holds.
    static bool HasLanguage();
    static bool Persian();
    static void SetPersian(bool persian);
    static bool Fullscreen();
    static void SetFullscreen(bool on);
    static bool Vsync();
    static void SetVsync(bool on);
    // The stored bindings into the input's tables (the defaults when none are stored).
    static void LoadBindings();
    // The input's tables into the store.
    static void SaveBindings();
    static void ResetBindings();

    static constexpr const char* kMusicVolumeKey = "MusicVolume";
    static constexpr const char* kSoundVolumeKey = "SoundVolume";
    static constexpr const char* kLanguageKey = "Language";  // 0 English, 1 Persian
    static constexpr const char* kFullscreenKey = "Fullscreen";
    static constexpr const char* kVsyncKey = "Vsync";
    static constexpr const char* kBindingsKey = "Bindings";  // 1 once bindings are stored
    static constexpr int kMaxBindingsPerControl = 4;
};
