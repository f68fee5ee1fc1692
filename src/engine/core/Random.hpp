#pragma once
#include <cstdint>

// The one seeded source of game randomness (xoshiro128**). Same seed, same sequence, on every
// platform: only integer arithmetic decides the draws.
class Random {
public:
    static void InitState(uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float value();
    static uint32_t NextUInt();
    // Digest of the state, for run reports.
    static uint64_t StateHash();

private:
    static inline uint32_t s_[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x8AED2A6Bu};
};
