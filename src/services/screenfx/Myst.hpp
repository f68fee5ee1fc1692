#pragma once
#include "services/screenfx/CameraEffect.hpp"
#include "engine/render/NoiseTexture.hpp"

// Drifting mist rising from below, with a shimmer where it is thick; its edge can sweep up
// and down on its own.
class Myst final : public CameraEffect {
public:
    Myst() : CameraEffect("CameraEffect/Myst") {}
    float _Distance = 0.5f;
    float _Size = 0.1f;
    bool _Visualize = false;
    float _FixDistance = 1.f;
    float DistortionLevel = 1.2f;
    float DistortionSize = 1.4f;
    float LightIntensity = 0.08f;
    bool AutoAnimatedNear = false;
    float AutoAnimatedNearSpeed = 0.5f;
    float cameraFarClip = 1000.f;  // world units
    const NoiseTexture* _MainTex2 = nullptr;

protected:
    void LoadTextures() override { _MainTex2 = &NoiseTexture::Named("Myst"); }
    void Step(float frameSeconds) override;
    void SetParameters(Material& m) override;
};
