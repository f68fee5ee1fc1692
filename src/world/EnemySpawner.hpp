#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Constants.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"


// A spawn point of a course segment: creates its enemy when the segment switches on and
// removes it when the segment switches off. A random kind is drawn once and kept.
class EnemySpawner : public Component {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Templates by EnemyType value; null where the game has none.
    std::vector<const Prefab*> enemies;
    EnemyType type = EnemyType::NONE;
    Ref<GameObject> owner;

    // The template name of each kind ("" for none and the random kinds).
    static const char* TemplateName(EnemyType type);
    // The kind a map names ("TROLL", "SMALL_RANDOM" ...); false for an unknown name.
    static bool Parse(const std::string& name, EnemyType& out);
    // Looks every kind's template up in the registry.
    static std::vector<const Prefab*> RegistryTemplates();
    // Forgets which missing kinds were reported (each is logged once per run).
    static void ResetReports();

private:
    void Spawn();
    bool started_ = false;
};
