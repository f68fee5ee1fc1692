/*
 * Sweeps the mist's near edge over time when asked to, and hands the effect's settings, some of
 * them scaled, to the material.
 */
#include "services/screenfx/Myst.hpp"

void Myst::Step(float frameSeconds) {
    if (!AutoAnimatedNear) return;
    _Distance += frameSeconds * AutoAnimatedNearSpeed;
    // Overshoot is dropped: 1.02 becomes -1. At the default speed of 0.5 a full sweep takes about
    // four seconds.
    if (_Distance > 1.f) _Distance = -1.f;
    else if (_Distance < -1.f) _Distance = 1.f;
}

void Myst::SetParameters(Material& m) {
    m.SetNoise("_MainTex2", _MainTex2);
    m.SetFloat("_Near", _Distance);
    m.SetFloat("_Far", _Size);
    m.SetFloat("_Visualize", _Visualize ? 1.f : 0.f);
    m.SetFloat("_FixDistance", _FixDistance);
    m.SetFloat("_DistortionLevel", DistortionLevel * 28.f);
    m.SetFloat("_DistortionSize", DistortionSize * 16.f);
    m.SetFloat("_LightIntensity", LightIntensity * 64.f);
    m.SetFloat("_FarCamera", 1000.f / cameraFarClip);
}
