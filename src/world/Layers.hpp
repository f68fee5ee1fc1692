#pragma once
#include <cstdint>

// Physics layers of the game's objects.
struct Layers {
    static constexpr int Default = 0;
    static constexpr int Terrain = 8;         // static level geometry (the motor's ENV_MASK)
    static constexpr int MovingPlatform = 9;  // platforms that carry the hero
    static constexpr int Player = 10;
    static constexpr int Areas = 11;          // trigger zones: ladders, freedom and restricted areas
    static constexpr int Pickups = 12;        // coins and gems: they meet the hero only
    static constexpr uint32_t Mask(int layer) { return 1u << layer; }
    // Names the layers in the physics settings (idempotent).
    static void Register();
    // Pickups meet nothing but the hero: thousands packed together cost no pairs among
    // themselves (idempotent).
    static void SetUpPickups();
};
