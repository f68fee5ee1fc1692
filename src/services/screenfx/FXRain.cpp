#include "services/screenfx/FXRain.hpp"

#include <cmath>

namespace {
// Keys of the growth curve (age, value).
constexpr float kKeys[5][2] = {{0, 0.01f}, {64, 5}, {128, 80}, {255, 255}, {300, 255}};
constexpr int kKeyCount = 5;
const char* const kCoordNames[4] = {"Coord1", "Coord2", "Coord3", "Coord4"};
}  // namespace

float FXRain::AgeCurve(float age) {
    // A Hermite spline whose tangent at each key is the slope between its neighbours (the
    // usual "smooth" tangents; one-sided at the ends), clamped outside the keys.
    if (age <= kKeys[0][0]) return kKeys[0][1];
    if (age >= kKeys[kKeyCount - 1][0]) return kKeys[kKeyCount - 1][1];
    float tangent[kKeyCount];
    for (int i = 0; i < kKeyCount; ++i) {
        const int a = i == 0 ? 0 : i - 1, b = i == kKeyCount - 1 ? i : i + 1;
        tangent[i] = (kKeys[b][1] - kKeys[a][1]) / (kKeys[b][0] - kKeys[a][0]);
    }
    int k = 0;
    while (k < kKeyCount - 2 && age > kKeys[k + 1][0]) ++k;
    const float t0 = kKeys[k][0], t1 = kKeys[k + 1][0], dt = t1 - t0;
    const float s = (age - t0) / dt, s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * kKeys[k][1] + (s3 - 2 * s2 + s) * dt * tangent[k] +
           (-2 * s3 + 3 * s2) * kKeys[k + 1][1] + (s3 - s2) * dt * tangent[k + 1];
}

float FXRain::Next01() {
    // xorshift32: enough for where a drop lands, and independent of the game's draws.
    chance_ ^= chance_ << 13;
    chance_ ^= chance_ >> 17;
    chance_ ^= chance_ << 5;
    return float(chance_ >> 8) / float(1u << 24);
}

void FXRain::LoadTextures() {
    Texture2 = LoadResource("FXRain02");
    Texture3 = LoadResource("FXRain01");
}

void FXRain::Step(float /*frameSeconds*/) {
    for (Vec4& c : Coord) {
        c.z += kAgePerFrame;  // per frame, not per second
        if (c.z > kRebirthAge) {
            c.x = Next01() * 0.9f;
            c.y = 0.2f + Next01() * 0.9f;
            c.z = 0;
            c.w = float(std::min(2, int(Next01() * 3.f)));
        }
    }
}

void FXRain::SetParameters(Material& m) {
    m.SetTexture("Texture2", Texture2.get());
    m.SetTexture("Texture3", Texture3.get());
    m.SetFloat("_Value", Fade);
    m.SetFloat("_Speed", Speed);
    for (int k = 0; k < 4; ++k) {
        const Vec4& c = Coord[size_t(k)];
        m.SetVector(kCoordNames[k], Vec4{c.x, c.y, std::floor(AgeCurve(c.z)), c.w});
    }
}
