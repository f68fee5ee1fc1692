#pragma once

// The five camera-effect programs ("CameraEffect/AtRain", "CameraEffect/BrokenGlass",
// "CameraEffect/FXRain", "CameraEffect/Myst", "CameraEffect/Snow"), made known by name.
struct CameraEffectShaders {
    // Idempotent; the effects call it when they wake.
    static void RegisterAll();
};
