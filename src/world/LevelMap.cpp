/*
 * Turns a Tiled map into scene objects, or only validates it, through one shared routine.
 * References and theme are checked first, then come the tiles, the visible typed objects in map
 * order and the spawn point; the first failure ends the run with false. Ground kinds are built on
 * the spot, while other objects get a TiledEntity whose references are linked after the loop.
 */
#include "world/LevelMap.hpp"

#include <filesystem>

#include "engine/core/GameObject.hpp"
#include "world/EntityRegistry.hpp"
#include "world/Layers.hpp"
#include "world/LevelTheme.hpp"
#include "world/LevelTiles.hpp"
#include "world/TiledEntity.hpp"

namespace {
constexpr const char* kSpawnType = "SpawnPoint";

std::string NameOf(const TiledObject& o, const std::string& fallback) {
    // The id keeps unnamed objects apart: one of type Ladder with id 12 becomes "Ladder12".
    return o.name.empty() ? fallback + std::to_string(o.id) : o.name;
}

bool Build(const TiledMap& map, LevelMap::Result& out, std::string& error, bool create, bool strict) {
    out = LevelMap::Result{};
    Layers::Register();
    const TiledObject* spawn = nullptr;
    // Every object reference in the map must resolve.
    for (const TiledObject& o : map.objects)
        for (const TiledProperty& p : o.properties)
            if (p.type == "object") {
                const TiledObject* target = nullptr;
                // The target itself is not used, only whether it resolves. This covers hidden and
                // untyped objects too.
                if (!map.GetObjectRef(o, p.name, target, error)) return false;
            }

    // A misspelt world would quietly dress the level as the forest.
    if (const TiledProperty* theme = map.FindProperty("theme"); theme && !LevelThemes::Has(theme->text)) {
        std::string known;
        for (const std::string& n : LevelThemes::Names()) known += (known.empty() ? "" : ", ") + n;
        error = std::filesystem::path(map.path).filename().string() + ": map property 'theme': unknown world '" + theme->text + "' (known: " + known + ")";
        return false;
    }

    LevelBuildState state(out);
    if (!LevelTiles::Build(map, out, error, create)) return false;
    for (const TiledObject& o : map.objects) {
        const std::string& type = o.type;
        // Hidden in Tiled: left out of the level.
        if (type.empty() || !o.visible) continue;
        if (!EntityRegistry::Check(map, o, error, strict)) return false;
        // The first spawn point holds until one named "Player" turns up, and that one is not
        // replaced by later ones. Hidden spawn points were skipped above and do not count.
        if (type == kSpawnType && (!spawn || (o.name == "Player" && spawn->name != "Player"))) spawn = &o;
        const EntityKind* kind = EntityRegistry::Find(type);
        if (kind && kind->pass == BuildPass::Ground) {
            if (!create || !kind->build) continue;
            GameObject* go = GameObject::Create(NameOf(o, type));
            // Entered before the kind's builder runs, so the builder can already find its own
            // object in the result.
            out.objects[o.id] = go;
            EntityContext cx(*kind, map, o, error, &state, go);
            if (!kind->build(cx)) return false;
            continue;
        }
        // Anything else is an entity for the game's own builders, once everything is placed.
        if (!create) continue;
        GameObject* go = GameObject::Create(NameOf(o, type));
        const Vec2 c = map.WorldCenter(o);
        go->transform()->SetPosition(Vec3{c.x, c.y, 0});
        auto* e = go->AddComponent<TiledEntity>();
        e->data = o;
        ++out.entities;
        out.objects[o.id] = go;
    }
    if (!spawn) {
        error = (map.path.empty() ? std::string("map") : map.path) +
                ": the map has no spawn point (add a point object of type 'SpawnPoint')";
        return false;
    }
    // Without a size the object's own position is where the feet go.
    if (spawn->point || (spawn->width == 0 && spawn->height == 0)) {
        out.spawn = map.ToWorld({spawn->x, spawn->y});
    } else {
        const std::vector<Vec2> outline = map.WorldOutline(*spawn);
        // Corners 0 and 2 are opposite each other, so this is the middle of the lower side:
        // corners (2, 5) and (4, 3) put the feet at (3, 3).
        out.spawn = {(outline[0].x + outline[2].x) * 0.5f, std::min(outline[0].y, outline[2].y)};
    }
    out.hasSpawn = true;
    if (create) {
        // Object references of entities point at what was built.
        for (auto& [id, ref] : out.objects) {
            GameObject* go = ref.Get();
            TiledEntity* e = go ? go->GetComponent<TiledEntity>() : nullptr;
            if (!e) continue;
            for (const TiledProperty& p : e->data.properties) {
                if (p.type != "object") continue;
                auto it = out.objects.find(int(p.number));
                // A target can exist in the map and still have no built object, when it is hidden
                // or has no type; the name is then kept with an empty reference.
                e->references[p.name] = it == out.objects.end() ? Ref<GameObject>() : it->second;
            }
        }
    }
    return true;
}
}  // namespace

bool LevelMap::Build(const TiledMap& map, Result& out, std::string& error, bool create) {
    // The leading :: is needed: a plain Build would find the class's own member, which hides the
    // function above.
    return ::Build(map, out, error, create, false);
}

bool LevelMap::Check(const TiledMap& map, std::string& error) {
    Result unused;
    return ::Build(map, unused, error, false, true);
}
