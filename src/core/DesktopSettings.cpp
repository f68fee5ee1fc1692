/*
 * Translates between the integers in PlayerPrefs and typed settings: a percent for each volume, 0
 * or 1 for each switch, and a counted list of codes for each control's keys and pad buttons.
 * File-local helpers do the conversion and the range checks. Volume and switch setters save at
 * once, while SaveBindings writes the lists first and saves them together. LoadBindings goes the
 * other way, laying usable stored lists over the defaults in DesktopBindings.
 */
#include "core/DesktopSettings.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Constants.hpp"
#include "engine/input/DesktopBindings.hpp"
#include "engine/prefs/PlayerPrefs.hpp"

namespace {
constexpr int kMaxScancode = 511;  // SDL_NUM_SCANCODES - 1
constexpr int kMaxPadButton = 20;  // SDL_CONTROLLER_BUTTON_MAX - 1 and then some

// A missing key reads as 100, full volume. A stored 250 gives 1.0 and a stored -5 gives 0.
float Percent(const char* key) { return float(std::clamp(PlayerPrefs::GetInt(key, 100), 0, 100)) / 100.f; }
void SetPercent(const char* key, float v) {
    // Adding 0.5 before the cast rounds to the nearest percent: 0.376 becomes 38, where a plain
    // cast would give 37.
    PlayerPrefs::SetInt(key, std::clamp(int(v * 100.f + 0.5f), 0, 100));
    PlayerPrefs::Save();
}
bool Flag(const char* key, bool fallback) { return PlayerPrefs::GetInt(key, fallback ? 1 : 0) != 0; }
void SetFlag(const char* key, bool on) {
    PlayerPrefs::SetInt(key, on ? 1 : 0);
    PlayerPrefs::Save();
}
std::string Key(const char* kind, const std::string& control, int i) {
    // A negative index names the count, so a control "Jump" has its count under "Key.Jump.n" and
    // its codes under "Key.Jump.0", "Key.Jump.1" and on.
    return std::string(kind) + "." + control + "." + (i < 0 ? std::string("n") : std::to_string(i));
}
std::vector<int32_t> Read(const char* kind, const std::string& control, int minCode, int maxCode) {
    std::vector<int32_t> out;
    const int n = std::clamp(PlayerPrefs::GetInt(Key(kind, control, -1), 0), 0, DesktopSettings::kMaxBindingsPerControl);
    for (int i = 0; i < n; ++i) {
        const int code = PlayerPrefs::GetInt(Key(kind, control, i), -1);
        // A missing entry arrives as -1, below either caller's minimum, and drops out like an
        // out-of-range or repeated code. Stored keys 44, 44, 900 come back as just 44.
        if (code >= minCode && code <= maxCode && std::find(out.begin(), out.end(), code) == out.end()) out.push_back(code);
    }
    return out;
}
void Write(const char* kind, const std::string& control, const std::vector<int32_t>& codes) {
    // Codes past the limit are not stored. When a list shrinks, its old tail stays in the store,
    // but Read stops at the new count.
    const int n = std::min(int(codes.size()), DesktopSettings::kMaxBindingsPerControl);
    PlayerPrefs::SetInt(Key(kind, control, -1), n);
    for (int i = 0; i < n; ++i) PlayerPrefs::SetInt(Key(kind, control, i), codes[size_t(i)]);
}
}  // namespace

float DesktopSettings::MusicVolume() { return Percent(kMusicVolumeKey); }
void DesktopSettings::SetMusicVolume(float v) { SetPercent(kMusicVolumeKey, v); }
float DesktopSettings::SoundVolume() { return Percent(kSoundVolumeKey); }
void DesktopSettings::SetSoundVolume(float v) { SetPercent(kSoundVolumeKey, v); }

bool DesktopSettings::HasLanguage() { return PlayerPrefs::HasKey(kLanguageKey); }
bool DesktopSettings::Persian() { return HasLanguage() ? Flag(kLanguageKey, false) : Setting::isIran; }
void DesktopSettings::SetPersian(bool persian) {
    Setting::isIran = persian;
    SetFlag(kLanguageKey, persian);
}

bool DesktopSettings::Fullscreen() { return Flag(kFullscreenKey, false); }
void DesktopSettings::SetFullscreen(bool on) { SetFlag(kFullscreenKey, on); }
bool DesktopSettings::Vsync() { return Flag(kVsyncKey, true); }
void DesktopSettings::SetVsync(bool on) { SetFlag(kVsyncKey, on); }

void DesktopSettings::LoadBindings() {
    DesktopBindings::ResetToDefaults();
    if (PlayerPrefs::GetInt(kBindingsKey, 0) != 1) return;
    for (const std::string& control : DesktopBindings::Controls()) {
        // A control left with nothing (a damaged store) keeps its defaults.
        if (std::vector<int32_t> keys = Read("Key", control, 1, kMaxScancode); !keys.empty())
            DesktopBindings::SetKeysOf(control, std::move(keys));
        // Keys and pad buttons are judged separately, so a control can take its stored buttons and
        // still keep its default keys. Button codes start at 0, while key codes start at 1.
        if (std::vector<int32_t> pads = Read("Pad", control, 0, kMaxPadButton); !pads.empty())
            DesktopBindings::SetPadButtonsOf(control, std::move(pads));
    }
}

void DesktopSettings::SaveBindings() {
    PlayerPrefs::SetInt(kBindingsKey, 1);
    for (const std::string& control : DesktopBindings::Controls()) {
        Write("Key", control, DesktopBindings::KeysOf(control));
        Write("Pad", control, DesktopBindings::PadButtonsOf(control));
    }
    // Write only sets values, so this one call saves the whole set.
    PlayerPrefs::Save();
}

void DesktopSettings::ResetBindings() {
    DesktopBindings::ResetToDefaults();
    // Storing the defaults replaces the player's old lists, which the next LoadBindings would
    // otherwise bring back.
    SaveBindings();
}
