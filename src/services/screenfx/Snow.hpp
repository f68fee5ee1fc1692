#pragma once
#include "services/screenfx/CameraEffect.hpp"

// Falling snow: near flakes big and fast, far ones small and slow, drifting in the wind.
class Snow final : public CameraEffect {
public:
    Snow() : CameraEffect("CameraEffect/Snow") {}
    float Fade = 1.f;
    float Intensity = 1.f;
    float Speed = 0.275f;
    float Size = 1.f;
    bool _Visualize = false;
    float _FixDistance = 5.f;
    float Snow_Near = 0.08f;
    float Snow_Far = 0.55f;
    float SnowWithoutObject = 1.f;
    ImageHandle Texture2;

protected:
    void LoadTextures() override { Texture2 = LoadResource("Snow"); }
    void SetParameters(Material& m) override;
};
