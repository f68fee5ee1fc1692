#pragma once
#include <string>

#include "core/PrefabsObject.hpp"
#include "core/Singleton.hpp"

// The template registry, loaded once for the whole run.
class PrefabsManager : public Singleton<PrefabsManager> {
public:
    void Awake() override;
    // The template whose name equals `name` exactly; null when there is none.
    const Prefab* GetPrefabs(const std::string& name) const;

    PrefabsObject prefabsObject;

private:
    bool loaded_ = false;
};
