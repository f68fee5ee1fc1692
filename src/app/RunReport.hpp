#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class Engine;

// The JSON summary of a run (--report). Fields that do not apply are null.
struct RunReport {
    static constexpr int kVersion = 1;
    static nlohmann::json Build(Engine& engine);
    // Digest over the simulation state: equal runs give equal hashes.
    static uint64_t StateHash(Engine& engine);
    static bool Write(const std::string& path, const nlohmann::json& report, std::string& error);
};
