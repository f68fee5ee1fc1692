// The numbers behind the shop: which skins can be bought, what upgrades cost and give.
#include <gtest/gtest.h>

#include "core/Constants.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "player/ZorvanUpgrade.hpp"
#include "ui/ChangeSkinPopup.hpp"

namespace {

using Check = ChangeSkinPopup::BuyCheck;

// Rows with two reasons to refuse pin the order of the checks: flameLord at 9/9 with 0 coins must
// answer NeedUpgrades, not NeedCoins, and an owned skin answers AlreadyOwned although levels and
// coins suffice.
TEST(SkinPurchaseRule, RequirementsThenCoinsDecideAndOwnedOrUnsoldSkinsAreNeverSold) {
    struct Case {
        const char* what;
        SkinBuyReq req;
        bool unlocked;
        int32_t hp, energy, balance;
        Check expected;
    };
    // Price first, then the two upgrade levels; a price of -1 means not sold, so even 1000000
    // coins give NotForSale.
    const SkinBuyReq knight{30000, 5, 5}, flameLord{100000, 10, 10}, ronin{-1, 0, 0};
    const Case cases[] = {
        {"all met, exact coins", knight, false, 5, 5, 30000, Check::Ok},
        {"all met, more coins", flameLord, false, 12, 10, 250000, Check::Ok},
        {"HP short by one", knight, false, 4, 5, 30000, Check::NeedUpgrades},
        {"HP 5 and energy 4", knight, false, 5, 4, 30000, Check::NeedUpgrades},
        {"upgrades first, then coins", flameLord, false, 9, 9, 0, Check::NeedUpgrades},
        {"one coin short", knight, false, 5, 5, 29999, Check::NeedCoins},
        {"already owned", knight, true, 20, 20, 1000000, Check::AlreadyOwned},
        {"not sold for coins", ronin, false, 20, 20, 1000000, Check::NotForSale},
        {"a negative balance", knight, false, 5, 5, -5, Check::NeedCoins},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangeSkinPopup::CheckBuy(c.req, c.unlocked, c.hp, c.energy, c.balance), c.expected) << c.what;
}

TEST(UpgradeNumbers, PricesAndAmountsFollowTheFormulaOverEveryStoredLevel) {
    PlayerPrefs::DeleteAll();
    for (int32_t stored = 0; stored <= Constants::MaxUpgradeLevel; ++stored) {
        // Level 0 is tested as missing keys, not as a stored 0; the commas keep both calls inside
        // their branch.
        if (stored == 0) PlayerPrefs::DeleteKey(Constants::HPUpgrade), PlayerPrefs::DeleteKey(Constants::EnergyUpgrade);
        else PlayerPrefs::SetInt(Constants::HPUpgrade, stored), PlayerPrefs::SetInt(Constants::EnergyUpgrade, stored);
        const int64_t a = stored;
        // With nothing stored the cost is flat, since the cubic at 0 would give only 70 and 20. At
        // 1 it gives 10 + 20 + 50 + 70 = 150 and 100, so missing keys and a stored 1 cost the
        // same.
        const int64_t hpCost = stored <= 0 ? 150 : 10 * a * a * a + 20 * a * a + 50 * a + 70;
        const int64_t enCost = stored <= 0 ? 100 : 10 * a * a * a + 20 * a * a + 50 * a + 20;
        const int32_t level = stored <= 0 ? 1 : stored;
        EXPECT_EQ(ZorvanUpgrade::GetCurrentLevelCost(TypeUpgrade::HP), hpCost) << stored;
        EXPECT_EQ(ZorvanUpgrade::GetCurrentLevelCost(TypeUpgrade::Energy), enCost) << stored;
        // Amounts count the steps above level 1: a stored 3 gives 260 HP and 240 energy.
        EXPECT_EQ(ZorvanUpgrade::GetCurrentLevelAmount(TypeUpgrade::HP), 200 + 30 * (level - 1)) << stored;
        EXPECT_EQ(ZorvanUpgrade::GetCurrentLevelAmount(TypeUpgrade::Energy), 200 + 20 * (level - 1)) << stored;
        EXPECT_FLOAT_EQ(ZorvanUpgrade::GetCurrentLevelRegen(TypeUpgrade::Energy), 0.5f + 0.1f * float(level - 1)) << stored;
    }
    // The examples: 2 -> 3 costs 330, 10 -> 11 costs 12570, 19 -> 20 costs 76830.
    for (auto [stored, cost] : {std::pair{2, 330}, {10, 12570}, {19, 76830}}) {
        // These literal costs do not lean on the formula copied above; for 2 the terms are 80 + 80
        // + 100 + 70.
        PlayerPrefs::SetInt(Constants::HPUpgrade, stored);
        EXPECT_EQ(ZorvanUpgrade::GetCurrentLevelCost(TypeUpgrade::HP), cost);
    }
    // Otherwise the stored HP level of 19 would leak into later tests.
    PlayerPrefs::DeleteAll();
}

}  // namespace
