#pragma once
#include <string>

#include <nlohmann/json.hpp>

// Tiled's XML files (.tmx maps, .tsx tilesets, .tx templates) turned into the JSON Tiled itself
// writes for them (.tmj, .tsj, .tj), so that one reader checks both.
class TiledXml {
public:
    static bool LooksLikeXml(const std::string& text);
    // False with `error` ("not well-formed XML at line N", "a <thing> where a map was expected").
    static bool ToJson(const std::string& text, nlohmann::json& out, std::string& error);
};
