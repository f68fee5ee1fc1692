#include "core/PrefabsObject.hpp"
#include "engine/core/GameObject.hpp"
#include "world/EntityKind.hpp"

namespace {
// A coin or gem from the game's template of the same name, at the object's centre. It hangs
// under the map's object, so that whatever hides that object (a Reveal) hides the pickup too.
EntityKind Pickup(const char* type, const char* meaning, uint32_t color) {
    EntityKind k(type, meaning, color);
    k.build = [](EntityContext& cx) {
        for (const Prefab& p : cx.Prefabs().prefabs)
            if (p.name == cx.kind().type) Instantiate(p, Vec3(cx.Center()), cx.object()->transform());
        return true;
    };
    return k;
}

const EntityRegistration kCoinSilver(Pickup("CoinSilver", "a silver coin at the object's centre", 0xC8D0D8));
const EntityRegistration kCoinGolden(Pickup("CoinGolden", "a golden coin at the object's centre", 0xF2C230));
const EntityRegistration kDiamond(Pickup("Diamond", "a blue diamond at the object's centre", 0x4AC8F0));
const EntityRegistration kRedDiamond(Pickup("RedDiamond", "a red diamond at the object's centre", 0xE8304A));
}  // namespace
