/*
 * Maps kind names to the functions that turn an object into that enemy. Spawn creates an object
 * and passes it to Fill, which places it and runs the matching function; Fill also accepts an
 * object that already exists. AddTo is separate from this table: it puts the death puff and the
 * prefabs of four enemy families into a catalog, and the Orc row has no counterpart there.
 */
#include "enemies/OrdinaryEnemies.hpp"

#include "enemies/demonbird/DemonBirdPrefabs.hpp"
#include "enemies/orc/OrcPrefabs.hpp"
#include "enemies/demontree/DemonTreePrefabs.hpp"
#include "enemies/skeleton/SkeletonPrefabs.hpp"
#include "enemies/troll/TrollPrefabs.hpp"
#include "enemies/EnemyBody.hpp"
#include "enemies/OneShotEffect.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace {
// Where an enemy falls: a puff of dark smoke rising with a few pale sparks.
void DeathPuff(GameObject& root) {
    ParticleSystem* smoke = EnemyBody::Burst(root, 16, {0.4f, 1.4f}, {0.5f, 1.0f}, {0.7f, 1.2f},
                                             Color::FromHex(0x3A2E48C8), Color::FromHex(0x6A5A7AA0), -0.12f,
                                             EnemyBody::kEnemyOrder + 2);
    smoke->shape = ParticleSystem::ShapeKind::Box;
    smoke->shapeBox = {1.2f, 0.6f};
    smoke->shapeDirection = 90;
    smoke->shapeAngle = 40;
    smoke->sizeOverLifetime = {{0, 0.6f}, {1, 1.6f}};
    ParticleSystem* sparks = EnemyBody::Burst(root, 12, {2, 4}, {0.06f, 0.14f}, {0.3f, 0.6f},
                                              Color::FromHex(0xFFF2C8FF), Color::FromHex(0xC8B8FFFF), 0.4f,
                                              EnemyBody::kEnemyOrder + 3);
    sparks->blend = BlendMode::Additive;
    // Added after both bursts, so that whenever it is enabled the two systems are already there
    // for it to find and restart.
    root.AddComponent<OneShotEffect>();
}
}  // namespace

const std::vector<OrdinaryEnemies::Kind>& OrdinaryEnemies::Kinds() {
    // Built on the first call and shared from then on. Names are compared exactly, including case.
    static const std::vector<Kind> kinds = {
        {"Skeleton", SkeletonPrefabs::Fill},
        {"SkeletonKnight", SkeletonPrefabs::FillKnight},
        {"Troll", TrollPrefabs::Fill},
        {"DemonTree", DemonTreePrefabs::Fill},
        {"DemonBird", DemonBirdPrefabs::Fill},
        // A boss that spawners and summons also create by kind.
        {"Orc", OrcPrefabs::Fill},
    };
    return kinds;
}

bool OrdinaryEnemies::Fill(const std::string& kind, GameObject& into, Vec2 at) {
    for (const Kind& k : Kinds())
        if (kind == k.name) {
            // The position comes first, so that the fill function already finds the object where
            // it will stand. An unknown kind leaves the object untouched.
            into.transform()->SetPosition({at.x, at.y, 0});
            k.fill(into);
            return true;
        }
    return false;
}

GameObject* OrdinaryEnemies::Spawn(const std::string& kind, Vec2 at, Transform* parent) {
    for (const Kind& k : Kinds())
        if (kind == k.name) {
            // Created only once the name has matched, so an unknown kind leaves no empty object
            // behind. Fill then repeats the lookup and sets the position.
            GameObject* go = GameObject::Create(k.name, parent);
            Fill(kind, *go, at);
            return go;
        }
    return nullptr;
}

void OrdinaryEnemies::AddTo(std::vector<Prefab>& catalog) {
    catalog.push_back({"FX_EnemyDeath", DeathPuff});
    SkeletonPrefabs::AddTo(catalog);
    TrollPrefabs::AddTo(catalog);
    DemonTreePrefabs::AddTo(catalog);
    DemonBirdPrefabs::AddTo(catalog);
}
