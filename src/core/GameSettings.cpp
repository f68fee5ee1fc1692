/*
 * Reads the run's override first, then the store, where a missing value means off.
 */
#include "core/GameSettings.hpp"

#include "engine/prefs/PlayerPrefs.hpp"

bool GameSettings::ResponsiveControls() {
    if (responsiveOverride_) return *responsiveOverride_;
    return PlayerPrefs::GetInt(kResponsiveControlsKey, 0) != 0;
}

void GameSettings::SetResponsiveControls(bool on) {
    // A remaining override would hide the new choice.
    responsiveOverride_.reset();
    PlayerPrefs::SetInt(kResponsiveControlsKey, on ? 1 : 0);
}
