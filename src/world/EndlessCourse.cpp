#include "world/EndlessCourse.hpp"

#include <SDL.h>

#include <cstdio>

#include "engine/core/GameObject.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "world/EnemySpawner.hpp"
#include "world/LevelMap.hpp"
#include "world/LevelScripting.hpp"
#include "world/TiledEntity.hpp"

namespace {
bool AssetExists(const std::string& relative) {
    SDL_RWops* rw = SDL_RWFromFile((std::string(ZORVAN_ASSET_DIR) + "/" + relative).c_str(), "rb");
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
        if (!AssetExists(path)) break;
        out.push_back(path);
    }
    return out;
}

GameObject* EndlessCourse::BuildSegment(const std::string& path, const std::string& name, std::string& error,
                                        Vec2* hero) {
    TiledMap map;
    if (!TiledMap::Load(std::string(ZORVAN_ASSET_DIR) + "/" + path, map, error)) return nullptr;
    const TiledObject* end = nullptr;
    for (const TiledObject& o : map.objects)
        if (o.name == "endpos") end = &o;
    if (!end || !end->point) {
        error = path + ": a course segment needs a point object named 'endpos' (where the next one attaches)";
        return nullptr;
    }
    // Spawn point kinds are checked before anything is built.
    for (const TiledObject& o : map.objects) {
        if (o.type != "EnemySpawner") continue;
        std::string kind;
        EnemyType parsed{};
        if (!map.GetString(o, "type", kind, error, true)) return nullptr;
        if (!EnemySpawner::Parse(kind, parsed)) {
            error = map.ObjectError(o, "type", "must be an enemy kind such as TROLL, SKELETON1 or SMALL_RANDOM");
            return nullptr;
        }
    }
    LevelMap::Result level;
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
    root->transform()->SetPosition(Vec3{entry.x, entry.y, 0});
    for (auto& [id, ref] : level.objects) {
        GameObject* go = ref.Get();
        if (!go || go->transform()->parent()) continue;
        go->transform()->SetParent(root->transform(), true);
        if (TiledEntity* e = go->GetComponent<TiledEntity>(); e && e->data.type == "EnemySpawner") {
            std::string kind;
            EnemyType type{};
            map.GetString(e->data, "type", kind, error);
            EnemySpawner::Parse(kind, type);
            // Its point is the enemy's feet: the object stands where it was drawn.
            go->transform()->SetPosition(Vec3(map.ToWorld({e->data.x, e->data.y})));
            go->AddComponent<EnemySpawner>()->type = type;
        }
    }
    GameObject* endpos = GameObject::Create("endpos", root->transform());
    const Vec2 e = map.ToWorld({end->x, end->y});
    endpos->transform()->SetPosition(Vec3{e.x, e.y, 0});
    return root;
}
