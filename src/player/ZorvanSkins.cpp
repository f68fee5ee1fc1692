/*
 * Holds the built-in skin table and the unlock flags, one preference key per skin. The table's
 * lists run in parallel: an index must mean the same skin in each, so a new skin needs an entry in
 * all four.
 */
#include "player/ZorvanSkins.hpp"

#include "engine/prefs/PlayerPrefs.hpp"

const ZorvanSkins& ZorvanSkins::Default() {
    static const ZorvanSkins asset = [] {
        ZorvanSkins s;
        s.skins = {"rigs/zorvan.json", "rigs/zorvan_skin1.json", "rigs/zorvan_skin2.json", "rigs/zorvan_skin3.json"};
        s.skinImages = {"art/ui/skin0.svg", "art/ui/skin1.svg", "art/ui/skin2.svg", "art/ui/skin3.svg"};
        // Skin 2, for example, asks for 30000 coins and level 5 in both upgrades.
        s.skinsReq = {{0, 0, 0}, {-1, 0, 0}, {30000, 5, 5}, {100000, 10, 10}};
        s.attributes = {{10, 50, 0, 15}, {12, 50, 20, 15}, {15, 55, 22, 18}, {20, 60, 30, 20}};
        return s;
    }();
    return asset;
}

bool ZorvanSkins::IsUnlocked(int32_t index) { return index == 0 || PlayerPrefs::GetInt(SkinKey(index)) > 0; }

// Checks neither price nor levels; the result is the flag read back from the store.
bool ZorvanSkins::UnlockSkin(int32_t index) {
    PlayerPrefs::SetInt(SkinKey(index), 1);
    return PlayerPrefs::GetInt(SkinKey(index)) > 0;
}

SkinBuyReq ZorvanSkins::GetSkinReq(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(skinsReq.size())) return skinsReq.empty() ? SkinBuyReq{} : skinsReq[0];
    return skinsReq[static_cast<size_t>(index)];
}

SkinAttribute ZorvanSkins::GetSkinAttribute(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(attributes.size()))
        return attributes.empty() ? SkinAttribute{} : attributes[0];
    return attributes[static_cast<size_t>(index)];
}
