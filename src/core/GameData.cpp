#include "core/GameData.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/AssetPaths.hpp"

namespace {
constexpr const char* kApp = "zorvan";
// A file every copy of the data holds: a folder without it is someone else's.
constexpr const char* kMarker = "sounds/effects.json";
}  // namespace

bool GameData::Locate(std::string& error) {
    if (!AssetPaths::Root().empty()) return true;
    if (!AssetPaths::Locate(kApp, kMarker, error)) return false;
    Log::Info("game data: %s", AssetPaths::Root().c_str());
    return true;
}

const std::string& GameData::Root() {
    std::string error;
    if (AssetPaths::Root().empty() && !Locate(error)) Log::Error("%s", error.c_str());
    return AssetPaths::Root();
}

std::string GameData::Path(const std::string& relative) { return Root() + "/" + relative; }

std::string GameData::CacheFolder() { return AssetPaths::CacheFolder(kApp); }
