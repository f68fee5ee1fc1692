#pragma once
#include <array>
#include <cstdint>

#include "services/screenfx/CameraEffect.hpp"

// Rain drops running down the screen: fine droplets everywhere and four big drops, each born
// at a random place, growing and running down, then born again about every 509 frames.
class FXRain final : public CameraEffect {
public:
    FXRain() : CameraEffect("CameraEffect/FXRain") {}
    float Fade = 1.f;
    float Speed = 1.f;
    int32_t Count = 0;  // kept for scenes that set it; nothing reads it
    // Per drop: x, y (screen position), z (age counter), w (kind 0, 1 or 2).
    std::array<Vec4, 4> Coord{};
    ImageHandle Texture2, Texture3;

    static constexpr float kAgePerFrame = 0.5f;
    static constexpr float kRebirthAge = 254.f;
    // The growth curve of a drop over its age.
    static float AgeCurve(float age);

protected:
    void LoadTextures() override;
    void Step(float frameSeconds) override;
    void SetParameters(Material& m) override;

private:
    uint32_t chance_ = 0x2545F491u;  // the drops' own generator (see CameraEffect)
    float Next01();
};
