#pragma once
#include "services/screenfx/CameraEffect.hpp"

// Rain on the lens: drops that bend the picture and slide down, rain in the air, storm flashes.
class AtRain final : public CameraEffect {
public:
    AtRain() : CameraEffect("CameraEffect/AtRain") {}
    float Fade = 1.f;
    float Intensity = 0.5f;
    float DirectionX = 0.12f;
    float Speed = 0.275f;
    float Size = 1.5f;
    float Distortion = 0.05f;
    float StormFlashOnOff = 1.f;
    ImageHandle Texture2;

protected:
    void LoadTextures() override { Texture2 = LoadResource("AtRain"); }
    void SetParameters(Material& m) override;
};
