#pragma once
#include <map>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/tiled/TiledMap.hpp"

class GameObject;

// A map object the level builder does not know: its type, custom properties and the objects its
// object properties refer to, for the game's own builders to give meaning.
class TiledEntity : public Component {
public:
    TiledObject data;
    // Object properties resolved to the built objects (by property name).
    std::map<std::string, Ref<GameObject>> references;
    GameObject* Reference(const std::string& property) const {
        auto it = references.find(property);
        return it == references.end() ? nullptr : it->second.Get();
    }
};
