/*
 * Places random decor ahead of a moving object and removes what lies far behind it. Start picks
 * the first spawn point; each Update then advances the farthest x reached, adds at most one piece
 * and sweeps the list. Moving back therefore neither spawns nor removes decor.
 */
#include "world/EnvironmentCameraGen.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"

void EnvironmentCameraGen::Start() {
    nextSpawn = transform()->position().x + Random::Range(minDistance, maxDistance);
    envList.clear();
    envList.reserve(32);
}

void EnvironmentCameraGen::Update() {
    const float x = transform()->position().x;
    if (x > currentMaxX) currentMaxX = x;
    if (currentMaxX >= nextSpawn && !decorTemplates.empty()) {
        const Prefab& prefab = decorTemplates[size_t(Random::Range(0, int32_t(decorTemplates.size())))];
        const float y = Random::Range(minY, maxY);
        GameObject* piece = Instantiate(prefab, Vec3{currentMaxX + kAhead, y, 0});
        piece->transform()->SetRotation(0);
        envList.push_back(piece);
        if (Transform* p = parrent.Get()) piece->transform()->SetParent(p, true);
        nextSpawn = x + Random::Range(minDistance, maxDistance);
    }
    std::erase_if(envList, [this](const Ref<GameObject>& r) {
        GameObject* go = r.Get();
        if (!go) return true;
        // With a farthest x of 100, pieces left of 50 are destroyed. Entries already gone are
        // dropped above.
        if (go->transform()->position().x >= currentMaxX - kBehind) return false;
        Destroy(go);
        return true;
    });
}
