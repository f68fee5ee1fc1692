#pragma once
#include <string>
#include <string_view>
#include <vector>

// A tileable cloudy field (a few octaves of value noise), made on the CPU at load: soft
// textures such as mist need no art file, and the CPU can read them where the software path
// draws. Values 0..1.
class NoiseTexture {
public:
    static constexpr int kSize = 64;  // samples a side; the field repeats after that

    explicit NoiseTexture(unsigned seed);
    // The field of that name, made on first use (the same name gives the same field).
    static const NoiseTexture& Named(std::string_view name);

    // Smooth (bilinear) sample, repeating in both directions; u, v in field widths.
    float Sample(float u, float v) const;

private:
    std::vector<float> values_;
};
