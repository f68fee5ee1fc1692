/*
 * Creates one enemy per spawn point and ties its life to the enabled state of that point. A table
 * links each kind to its map name and its template, and the template list uses the same indices.
 * `Start` and `OnEnable` both lead to `Spawn`, which settles a random kind, looks up the template
 * and checks the result before keeping it. `OnDisable` destroys the kept enemy, so the next enable
 * makes a new one.
 */
#include "world/EnemySpawner.hpp"

#include "enemies/orc/OrcController.hpp"

#include <set>

#include "core/PrefabsManager.hpp"
#include "enemies/Monster.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

namespace {
struct Kind {
    EnemyType type;
    const char* name;      // in maps
    const char* prefab;    // in the template registry
    const char* fallback = "";  // taken while the registry has no `prefab`
};
// Rows must follow the numeric order of `EnemyType`, because `TemplateName`, `ReportOnce` and
// `Spawn` use the enum value as an index. A new kind needs its row at the matching place.
constexpr Kind kKinds[] = {
    {EnemyType::NONE, "NONE", ""},          {EnemyType::TROLL, "TROLL", "Troll"},
    {EnemyType::SKELETON1, "SKELETON1", "Skeleton"}, {EnemyType::SKELETON2, "SKELETON2", "SkeletonKnight", "Skeleton"},
    {EnemyType::BIRD, "BIRD", "DemonBird"}, {EnemyType::ORC1, "ORC1", "Orc"},
    {EnemyType::ORC2, "ORC2", "Orc2", "Orc"},      {EnemyType::TREE, "TREE", "DemonTree"},
    {EnemyType::NECRO, "NECRO", "Necro"},   {EnemyType::TAURUS, "TAURUS", "Taurus"},
    {EnemyType::BIG_RANDOM, "BIG_RANDOM", ""}, {EnemyType::SMALL_RANDOM, "SMALL_RANDOM", ""},
};
// One set shared by all spawners, so many points of the same missing kind give a single warning.
std::set<int32_t>& Reported() {
    static std::set<int32_t> reported;
    return reported;
}
void ReportOnce(EnemyType type, const char* why) {
    if (!Reported().insert(int32_t(type)).second) return;
    Log::Warning("endless: cannot make the enemy kind %s yet (%s); its spawn points stay empty",
                 kKinds[size_t(type)].name, why);
}
}  // namespace

const char* EnemySpawner::TemplateName(EnemyType type) {
    const auto i = size_t(type);
    // A value outside the table gives an empty name instead of reading past its end.
    return i < std::size(kKinds) ? kKinds[i].prefab : "";
}

bool EnemySpawner::Parse(const std::string& name, EnemyType& out) {
    for (const Kind& k : kKinds)
        if (name == k.name) {
            // `out` is written only on a match, so the caller's value survives an unknown name.
            out = k.type;
            return true;
        }
    return false;
}

std::vector<const Prefab*> EnemySpawner::RegistryTemplates() {
    std::vector<const Prefab*> out(std::size(kKinds), nullptr);
    PrefabsManager* prefabs = PrefabsManager::Instance();
    for (size_t i = 0; i < out.size(); ++i) {
        // An empty template name, as for NONE and the random kinds, skips the lookup and leaves
        // the slot null.
        if (*kKinds[i].prefab) out[i] = prefabs->GetPrefabs(kKinds[i].prefab);
        // For example, SKELETON2 takes "Skeleton" when "SkeletonKnight" is not registered.
        if (!out[i] && *kKinds[i].fallback) out[i] = prefabs->GetPrefabs(kKinds[i].fallback);
    }
    return out;
}

void EnemySpawner::ResetReports() { Reported().clear(); }

void EnemySpawner::Start() {
    started_ = true;
    Spawn();
}

void EnemySpawner::OnEnable() {
    // The first switch-on waits for Start: the registry is awake by then.
    if (started_) Spawn();
}

void EnemySpawner::OnDisable() {
    if (GameObject* go = owner.Get()) Destroy(go);
    // Clearing the reference lets `Spawn` pass its `owner` check on the next enable.
    owner = nullptr;
}

void EnemySpawner::Spawn() {
    // The draw overwrites `type`, so later enables see a fixed kind and bring back the same one.
    if (type == EnemyType::SMALL_RANDOM) type = EnemyType(Random::Range(1, 4));
    else if (type == EnemyType::BIG_RANDOM) type = Random::Range(0, 2) == 0 ? EnemyType::ORC1 : EnemyType::ORC2;
    // A living enemy blocks a second one, so repeated calls are harmless.
    if (type == EnemyType::NONE || owner) return;
    // A list that was filled in beforehand is used as it is; otherwise the registry lookup happens
    // once per spawner.
    if (enemies.empty()) enemies = RegistryTemplates();
    const auto i = size_t(type);
    const Prefab* prefab = i < enemies.size() ? enemies[i] : nullptr;
    if (!prefab || !prefab->valid()) {
        ReportOnce(type, "no template");
        return;
    }
    const Vec3 at = transform()->position();
    // The enemy becomes a child of the spawn point, with its depth set to 0.
    GameObject* enemy = Instantiate(*prefab, Vec3{at.x, at.y, 0}, transform());
    // A stand-in of the registry is not an enemy: nothing to fight, so nothing is made.
    if (!enemy->GetComponentInChildren<Monster>(true)) {
        ReportOnce(type, "its template holds no enemy");
        Destroy(enemy);
        return;
    }
    // Orcs of the endless course fight without their specials.
    if (auto* orc = enemy->GetComponentInChildren<OrcController>(true)) orc->isStupid = true;
    // Set only after the checks, so a rejected object never counts as the spawned enemy.
    owner = enemy;
}
