/*
 * Spreads a 64-bit seed over four 32-bit state words and steps them to draw integers and floats.
 * The integer and float draws all take their bits from NextUInt, so they share one state and the
 * order of calls decides what each caller gets. StateHash reads that state without advancing it.
 */
#include "engine/core/Random.hpp"

namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x), b = SplitMix64(x);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    s_[3] = uint32_t(b >> 32);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the all-zero state is a fixed point
}

uint32_t Random::NextUInt() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    // An empty range uses up no draw, so the sequence stays where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracted in 64 bits because the widest range does not fit in int32. With span 6, 2^32 % 6
    // is 4, so the top 4 values are drawn again.
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Rejection keeps the draw unbiased for spans that do not divide 2^32.
    const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    do r = NextUInt();
    while (r >= limit);
    return int32_t(int64_t(minInclusive) + int64_t(r % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reaches both ends exactly.
    return float(NextUInt() >> 8) / float((1u << 24) - 1u);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

uint64_t Random::StateHash() {
    return (uint64_t(s_[0]) << 32 | s_[1]) ^ (uint64_t(s_[2]) << 32 | s_[3]) * 0x9E3779B97F4A7C15ull;
}
