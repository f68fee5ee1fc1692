/*
 * Builds a repeating 64 by 64 noise field once and then reads it with bilinear filtering. The
 * constructor sums four octaves of hashed lattice values, Named builds and keeps one field per
 * name, and Sample wraps its coordinates so the edges meet.
 */
#include "engine/render/NoiseTexture.hpp"

#include <cmath>
#include <map>
#include <memory>

namespace {
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}
float Lattice(unsigned seed, int x, int y, int period) {
    // Wraps negative positions too: with a period of 4, -1 becomes 3 and 4 becomes 0, which makes
    // the last cell blend into the first.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return float(Hash(seed ^ Hash(uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u)) >> 8) / float(1u << 24);
}
float Smooth(float t) { return t * t * (3.f - 2.f * t); }
}  // namespace

NoiseTexture::NoiseTexture(unsigned seed) : values_(size_t(kSize) * kSize) {
    // Octaves of 4, 8, 16 and 32 cells across, each half as strong as the one before.
    float total = 0;
    for (int octave = 0, cells = 4; octave < 4; ++octave, cells *= 2) total += 1.f / float(1 << octave);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float v = 0;
            for (int octave = 0, cells = 4; octave < 4; ++octave, cells *= 2) {
                const float fx = float(x) * float(cells) / kSize, fy = float(y) * float(cells) / kSize;
                const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
                const float tx = Smooth(fx - float(ix)), ty = Smooth(fy - float(iy));
                const unsigned s = seed + unsigned(octave) * 977u;
                const float a = Lattice(s, ix, iy, cells), b = Lattice(s, ix + 1, iy, cells);
                const float c = Lattice(s, ix, iy + 1, cells), d = Lattice(s, ix + 1, iy + 1, cells);
                const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
                v += (top + (bottom - top) * ty) / float(1 << octave);
            }
            // Dividing by the summed strengths, 1 + 0.5 + 0.25 + 0.125 = 1.875, brings the value
            // back to 0..1.
            values_[size_t(y) * kSize + size_t(x)] = v / total;
        }
}

const NoiseTexture& NoiseTexture::Named(std::string_view name) {
    static std::map<std::string, std::unique_ptr<NoiseTexture>, std::less<>> fields;
    auto it = fields.find(name);
    if (it != fields.end()) return *it->second;
    unsigned seed = 2166136261u;
    // The seed depends on the name's bytes alone, so a name gives the same field in every run.
    for (char ch : name) seed = (seed ^ unsigned(static_cast<unsigned char>(ch))) * 16777619u;
    auto made = std::make_unique<NoiseTexture>(seed);
    const NoiseTexture& ref = *made;
    fields.emplace(std::string(name), std::move(made));
    return ref;
}

float NoiseTexture::Sample(float u, float v) const {
    const float fx = (u - std::floor(u)) * kSize, fy = (v - std::floor(v)) * kSize;
    // A tiny negative u can round to a full 1 and give 64, which the remainder turns back to 0.
    const int x0 = int(fx) % kSize, y0 = int(fy) % kSize;
    const int x1 = (x0 + 1) % kSize, y1 = (y0 + 1) % kSize;
    const float tx = fx - std::floor(fx), ty = fy - std::floor(fy);
    auto at = [&](int x, int y) { return values_[size_t(y) * kSize + size_t(x)]; };
    const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
    const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
    return top + (bottom - top) * ty;
}
