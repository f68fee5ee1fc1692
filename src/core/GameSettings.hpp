#pragma once
#include <optional>
#include <string>

// Switches the player sets in the settings and keeps between runs (stored in the preference
// store). A command-line override holds for the run without touching what is stored.
class GameSettings {
public:
    // "Responsive controls": a short attack buffer, speed carried out of a dash and a jump that
    // stops rising when the button is let go. Off by default.
    static inline const std::string kResponsiveControlsKey = "ResponsiveControls";

    static bool ResponsiveControls();
    // Stores the choice (saved with the rest of the store) and drops any override.
    static void SetResponsiveControls(bool on);
    // For this run only (--responsive-controls); nullopt: the stored value counts again.
    static void OverrideResponsiveControls(std::optional<bool> on) { responsiveOverride_ = on; }

private:
    static inline std::optional<bool> responsiveOverride_;
};
