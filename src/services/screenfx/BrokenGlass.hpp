#pragma once
#include "services/screenfx/CameraEffect.hpp"

// A cracked screen: four crack patterns from a chip to a shattered pane, each with its own
// strength, and shards that catch the light.
class BrokenGlass final : public CameraEffect {
public:
    BrokenGlass() : CameraEffect("CameraEffect/BrokenGlass") { sendsResolution_ = false; }
    // The four patterns in the texture's 2 × 2 atlas (0..1): small, medium, high, big.
    static constexpr SDL_FRect kPatterns[4] = {{0, 0, 0.5f, 0.5f}, {0.5f, 0, 0.5f, 0.5f}, {0, 0.5f, 0.5f, 0.5f},
                                               {0.5f, 0.5f, 0.5f, 0.5f}};

    float LightReflect = 0.002f;
    float Broken_Small = 0.f;
    float Broken_Medium = 0.f;
    float Broken_High = 0.f;
    float Broken_Big = 1.f;
    ImageHandle Texture2;

    void Prepare(Vec2 size, bool inPlace) override;

protected:
    void LoadTextures() override { Texture2 = LoadResource("BrokenGlass"); }
    void SetParameters(Material& m) override;
};
