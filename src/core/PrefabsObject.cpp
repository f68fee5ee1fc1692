/*
 * Builds the template list so that a lookup of any required name succeeds. The real templates go
 * in first; each required name is then compared with the list, and a template whose build function
 * does nothing is appended when no match is found.
 */
#include "core/PrefabsObject.hpp"

#include "core/PrefabsCatalog.hpp"
#include "engine/core/GameObject.hpp"

const std::vector<std::string>& PrefabsObject::RequiredNames() {
    static const std::vector<std::string> names = {
        "FX_Jump", "FX_Land", "FX_Throw", "FX_ZorvanAttack", "FX_PickItem", "FX_Blood", "FloatingDamage",
        "FloatingDamageCrit", "CoinSilver", "CoinGolden", "Diamond", "RedDiamond", "Circle", "FlagBlur",
        "FlagBlurBig", "FX_Flag_EnableBoss", "FX_Dust_Flag", "FX_AppearLand", "FX_AttackMagic3",
        "FX_SkeletonAppear", "Skeleton", "FX_FireBall_Bird", "FX_FireBall_Explosion", "FX_FireBall_Hoa",
        "FX_PoisonBall", "FX_PoisonBall_Explosion", "FX_OrcSkillDown", "FX_LoBatQuai_Explosion",
        "FX_BanTayDapDat", "FX_BanTayDead", "FX_BanTaySummon", "FX_BCT_Dead", "FX_BCT_Dead02", "BuddhaFireball",
    };
    return names;
}

PrefabsObject PrefabsObject::Load() {
    PrefabsObject asset;
    asset.prefabs = BuildPrefabsCatalog();
    for (const std::string& name : RequiredNames()) {
        bool present = false;
        for (const Prefab& p : asset.prefabs) present |= p.name == name;
        // Appending can move the vector's storage, so it waits until the scan above has ended.
        if (!present) asset.prefabs.push_back(Prefab{name, [](GameObject&) {}});
    }
    return asset;
}
