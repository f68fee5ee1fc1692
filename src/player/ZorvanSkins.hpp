#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SkinAttribute {
    int32_t normal = 0;    // damage of one normal blow
    int32_t special = 0;   // damage of the special attack
    int32_t throwing = 0;  // damage of the thrown weapon
    int32_t crit = 0;      // critical chance, percent
};

struct SkinBuyReq {
    int32_t cost = 0;  // coins; -1: never sold for coins
    int32_t hpLv = 0;  // HP upgrade level required
    int32_t enLv = 0;  // energy upgrade level required
};

// The hero's skins: their look (rig and preview) and their offensive numbers.
struct ZorvanSkins {
    std::vector<std::string> skins;       // rig file per skin, in skin order
    std::vector<std::string> skinImages;  // preview image per skin
    std::vector<SkinBuyReq> skinsReq;
    std::vector<SkinAttribute> attributes;

    // The built-in asset: four skins.
    static const ZorvanSkins& Default();
    int count() const { return static_cast<int>(attributes.size()); }

    static bool IsUnlocked(int32_t index);
    static bool UnlockSkin(int32_t index);
    static std::string SkinKey(int32_t index) { return "Skins." + std::to_string(index); }
    // Out-of-range indices give the starting skin's values.
    SkinBuyReq GetSkinReq(int32_t index) const;
    SkinAttribute GetSkinAttribute(int32_t index) const;
};
