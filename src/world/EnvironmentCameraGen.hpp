#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"

class Transform;

// Scatters decor ahead of the object that follows the hero: one piece at a random gap and
// height each time that object has moved far enough, destroyed once it is far behind.
class EnvironmentCameraGen : public Component {
public:
    void Start() override;
    void Update() override;

    std::vector<Prefab> decorTemplates;
    Ref<Transform> parrent;
    float minDistance = 6, maxDistance = 14;  // world units between two pieces
    float minY = 3, maxY = 8;                 // world units
    std::vector<Ref<GameObject>> envList;
    float nextSpawn = 0;
    float currentMaxX = 0;

    static constexpr float kAhead = 45.f;   // world units ahead of the farthest point reached
    static constexpr float kBehind = 50.f;  // destroyed this far behind it
};
