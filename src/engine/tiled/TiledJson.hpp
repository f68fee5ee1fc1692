#pragma once
// Field readers shared by the parts of the Tiled reader: each names the field it refuses.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.hpp"
#include "engine/tiled/TiledMap.hpp"

namespace TiledJson {
using nlohmann::json;

// Sane limits: far beyond any level of ours, small enough that loading stays quick.
constexpr size_t kMaxFileBytes = size_t{32} << 20;
constexpr int kMaxTilesPerSide = 10000;
constexpr int kMaxTileSize = 1024;           // pixels
constexpr int64_t kMaxExtent = 1000000;      // pixels across the map's tiles
constexpr float kMaxCoordinate = 1000000.f;  // pixels, for positions and sizes of objects
constexpr size_t kMaxCells = size_t{4} << 20;  // tile cells of all layers together
constexpr size_t kMaxTilesets = 64;
constexpr int kMaxTilesInSet = 65536;
constexpr size_t kMaxPoints = 1024;          // per polygon or polyline
constexpr size_t kMaxProperties = 256;       // per map, layer or object
constexpr double kMaxPropertyNumber = 1e9;

std::string BaseName(const std::string& path);
// `relative` from `folder` (a path that is already absolute stays).
std::string Join(const std::string& folder, const std::string& relative);
std::string FolderOf(const std::string& path);
// A Tiled file, JSON or XML, as JSON.
bool ReadFile(const std::string& path, json& out, std::string& error);
bool ParseText(const std::string& text, const std::string& name, json& out, std::string& error);

// Optional fields of a fixed type: absent keeps the default; another type is an error naming
// the field.
bool TextField(const json& j, const char* key, std::string& out, const std::string& where, std::string& error);
bool FlagField(const json& j, const char* key, bool& out, const std::string& where, std::string& error);
// A whole number in [lo, hi] (a float with a fraction is not one).
bool WholeField(const json& j, const char* key, int64_t lo, int64_t hi, int& out, const std::string& where,
                std::string& error);
// A finite number within +-bound.
bool NumberField(const json& j, const char* key, float bound, float& out, const std::string& where,
                 std::string& error);
bool Number(const json& j, const char* key, float& out);
bool Points(const json& j, std::vector<Vec2>& out);
// Reads a "properties" array; `where` names the owner for messages.
bool Properties(const json& owner, std::vector<TiledProperty>& out, const std::string& where, std::string& error);
// A tileset's own fields (not its first gid); `folder` is where its image paths start.
bool Tileset(const json& j, const std::string& folder, const std::string& where, TiledTileset& ts,
             std::string& error);
// One object (the template already merged in); `where` names the map.
bool Object(const json& o, const std::string& layer, const std::string& name, TiledObject& obj, std::string& error);
}  // namespace TiledJson
