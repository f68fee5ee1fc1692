/*
 * Keeps a registry of world looks keyed by name: registrations fill it through Add, and lookups by
 * name or by a map's property fall back to the default entry.
 */
#include "world/LevelTheme.hpp"

#include <algorithm>
#include <map>

#include "engine/core/Log.hpp"
#include "engine/tiled/TiledMap.hpp"

namespace {
constexpr const char* kDefaultTheme = "forest";

std::map<std::string, LevelTheme>& Themes() {
    static std::map<std::string, LevelTheme> themes;  // built before main by the registrations
    return themes;
}
}  // namespace

void LevelThemes::Add(LevelTheme theme) {
    if (Themes().count(theme.name)) Log::Error("level theme '%s' registered twice", theme.name.c_str());
    // The name is copied before the move takes it out of theme. On a duplicate the later
    // registration replaces the earlier one after the logged error.
    std::string name = theme.name;
    Themes()[name] = std::move(theme);
}

bool LevelThemes::Has(const std::string& name) { return Themes().count(name) != 0; }

const LevelTheme& LevelThemes::Find(const std::string& name) {
    auto it = Themes().find(name);
    if (it != Themes().end()) return it->second;
    // at() throws if the default theme itself was never registered.
    return Themes().at(kDefaultTheme);
}

const LevelTheme& LevelThemes::Of(const TiledMap& map) {
    const TiledProperty* theme = map.FindProperty("theme");
    return Find(theme ? theme->text : kDefaultTheme);
}

std::vector<std::string> LevelThemes::Names() {
    std::vector<std::string> names;
    for (const auto& [name, theme] : Themes()) names.push_back(name);
    return names;
}
