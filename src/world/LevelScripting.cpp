/*
 * Runs the builders of the objects that carry a TiledEntity, in two passes over the same level:
 * Entity kinds, then Late kinds. Both passes share one LevelBuildState, and a controller set
 * during the first is switched on before the second starts.
 */
#include "world/LevelScripting.hpp"

#include "engine/core/GameObject.hpp"
#include "world/EntityRegistry.hpp"
#include "world/MapController.hpp"
#include "world/TiledEntity.hpp"

namespace {
bool BuildPassOf(BuildPass pass, const TiledMap& map, LevelBuildState& state, std::string& error) {
    for (auto& [id, ref] : state.level.objects) {
        GameObject* go = ref.Get();
        TiledEntity* e = go ? go->GetComponent<TiledEntity>() : nullptr;
        if (!e) continue;
        const EntityKind* kind = EntityRegistry::Find(e->data.type);
        // An object whose kind is unknown or has no builder is passed over without an error and
        // stays a plain entity.
        if (!kind || kind->pass != pass || !kind->build) continue;
        EntityContext cx(*kind, map, e->data, error, &state, go);
        if (!kind->build(cx)) return false;
    }
    return true;
}
}  // namespace

bool LevelScripting::Build(const TiledMap& map, LevelMap::Result& level, std::string& error) {
    LevelBuildState state(level);
    if (!BuildPassOf(BuildPass::Entity, map, state, error)) return false;
    // Woken once its lists are filled.
    if (state.controller) state.controller->gameObject()->SetActive(true);
    return BuildPassOf(BuildPass::Late, map, state, error);
}
