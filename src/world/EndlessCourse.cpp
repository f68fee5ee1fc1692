/*
 * Finds the numbered segment maps and turns one map into a single movable object. `BuildSegment`
 * checks the map, builds its contents in world space, then gathers them under a root placed at the
 * entry. A caller can chain segments by lining up one root with the previous "endpos" child.
 */
#include "world/EndlessCourse.hpp"

#include <SDL.h>

#include <cstdio>

#include "core/GameData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "world/LevelMap.hpp"
#include "world/LevelScripting.hpp"

namespace {
bool AssetExists(const std::string& relative) {
    SDL_RWops* rw = SDL_RWFromFile(GameData::Path(relative).c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}
}  // namespace

std::vector<std::string> EndlessCourse::SegmentMaps() {
    std::vector<std::string> out;
    for (int i = 1;; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "segment%02d.tmj", i);
        const std::string path = std::string(kFolder) + name;
        // The first missing number ends the list: without segment03, a segment04 is not found.
        if (!AssetExists(path)) break;
        out.push_back(path);
    }
    return out;
}

GameObject* EndlessCourse::BuildSegment(const std::string& path, const std::string& name, std::string& error,
                                        Vec2* hero) {
    TiledMap map;
    if (!TiledMap::Load(GameData::Path(path), map, error)) return nullptr;
    // This points into `map.objects`, so the list must not change before the last use below. If
    // several objects share the name, the last one wins.
    const TiledObject* end = nullptr;
    for (const TiledObject& o : map.objects)
        if (o.name == "endpos") end = &o;
    if (!end || !end->point) {
        error = path + ": a course segment needs a point object named 'endpos' (where the next one attaches)";
        return nullptr;
    }
    LevelMap::Result level;
    // A failure here returns before the root exists, so there is no root to destroy.
    if (!LevelMap::Build(map, level, error, false)) return nullptr;
    GameObject* root = GameObject::Create(name);
    root->transform()->SetPosition(Vec3{0, 0, 0});
    if (!LevelMap::Build(map, level, error, true) || !LevelScripting::Build(map, level, error)) {
        Destroy(root);
        return nullptr;
    }
    const Vec2 entry = level.spawn;
    if (hero) {
        *hero = entry;
        for (const TiledObject& o : map.objects)
            if (o.name == "hero" && o.point) *hero = map.ToWorld({o.x, o.y});
    }
    // The root moves before it adopts anything, and `true` keeps world positions. With the entry
    // at (2, 1), an end at (32, 3) becomes (30, 2) locally.
    root->transform()->SetPosition(Vec3{entry.x, entry.y, 0});
    for (auto& [id, ref] : level.objects) {
        GameObject* go = ref.Get();
        // Objects that already have a parent are left there and travel with it.
        if (!go || go->transform()->parent()) continue;
        go->transform()->SetParent(root->transform(), true);
    }
    GameObject* endpos = GameObject::Create("endpos", root->transform());
    const Vec2 e = map.ToWorld({end->x, end->y});
    endpos->transform()->SetPosition(Vec3{e.x, e.y, 0});
    return root;
}
