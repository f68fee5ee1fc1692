#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class Engine;
class PlatformerMotor2D;

// The JSON summary of a run (--report). Fields that do not apply are null.
struct RunReport {
    // Version 2 added sections; every version-1 field is kept as it was.
    static constexpr int kVersion = 2;
    static nlohmann::json Build(Engine& engine);
    // Digest over the simulation state: equal runs give equal hashes.
    static uint64_t StateHash(Engine& engine);
    // The hero's motor, when the scene has a hero.
    static const PlatformerMotor2D* HeroMotor();
    static bool Write(const std::string& path, const nlohmann::json& report, std::string& error);
};
