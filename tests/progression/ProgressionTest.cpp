/*
 * Checks how coins, upgrade levels, skins and equipped items are read from PlayerPrefs and written
 * back to it. Each test gets its own empty preference file, sets up any state it needs, calls the
 * player code and compares returned values or stored integers. Buying an upgrade ties the parts
 * together: it takes coins from CoinManager and raises a stored level, from which amount and cost
 * then follow. Keys must be written before the code that reads them runs, above all the coin
 * balance, which is loaded just once.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "player/ZorvanEquipment.hpp"
#include "player/ZorvanSkins.hpp"
#include "player/ZorvanUpgrade.hpp"
#include "world/CoinManager.hpp"

namespace {

// The engine member is built before SetUp opens the preferences and destroyed after TearDown
// closes them.
struct ProgressionTest : ::testing::Test {
    void SetUp() override {
        // mkdtemp fills in the six X's in place, so this must be a writable array, not a pointer
        // to a literal.
        char tmpl[] = "/tmp/zorvan-progress-XXXXXX";
        dir = mkdtemp(tmpl);
        PlayerPrefs::Open(dir + "/prefs.dat");
    }
    void TearDown() override {
        PlayerPrefs::Close();
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    std::string dir;
    Engine engine;
};

TEST_F(ProgressionTest, StoredBalanceIsReadOnceAndNeverBelowZero) {
    // Stored before this test's first Instance() call, as the balance is loaded then. Ending at
    // 40, not 33, shows that the increase starts from the clamped 0.
    PlayerPrefs::SetInt("Coin", -7);
    CoinManager* coins = CoinManager::Instance();
    EXPECT_EQ(coins->currentCoin, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), -7);  // unchanged until the next change
    coins->IncreaseCoin(40);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 40);
}

TEST_F(ProgressionTest, DecreaseOnlyWhenTheBalanceCoversIt) {
    CoinManager* coins = CoinManager::Instance();
    coins->IncreaseCoin(100);
    coins->DecreaseCoin(101);
    EXPECT_EQ(coins->currentCoin, 100);
    coins->DecreaseCoin(100);
    EXPECT_EQ(coins->currentCoin, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 0);
    // The balance is 0 here, so this lands exactly on the limit and the next 5 coins are the
    // excess to drop.
    coins->IncreaseCoin(INT32_MAX);
    coins->IncreaseCoin(5);  // saturates instead of wrapping negative
    EXPECT_EQ(coins->currentCoin, INT32_MAX);
}

TEST_F(ProgressionTest, FreshInstallNumbers) {
    EXPECT_EQ(ZorvanUpgrade::GetCurrentLevel("HPUpgrade"), 1);
    EXPECT_EQ(ZorvanUpgrade::GetCurrentLevel("EnergyUpgrade"), 1);
    EXPECT_EQ(ZorvanUpgrade::GetCurrentLevelAmount(TypeUpgrade::HP), 200);
    EXPECT_EQ(ZorvanUpgrade::GetCurrentLevelAmount(TypeUpgrade::Energy), 200);
    EXPECT_FLOAT_EQ(ZorvanUpgrade::GetCurrentLevelRegen(TypeUpgrade::Energy), 0.5f);
    EXPECT_EQ(ZorvanUpgrade::GetCurrentLevelCost(TypeUpgrade::HP), 150);
    EXPECT_EQ(ZorvanUpgrade::GetCurrentLevelCost(TypeUpgrade::Energy), 100);
}

TEST_F(ProgressionTest, CostsFollowTheCubicFormula) {
    // With n = level - 1, the HP rows fit 150 + 120n + 50n² + 10n³: level 10 gives 150 + 1080 +
    // 4050 + 7290 = 12570. The Energy rows are 50 lower at the same level, and stored levels below
    // 1 cost the same as level 1.
    const struct {
        TypeUpgrade type;
        int stored, cost;
    } cases[] = {{TypeUpgrade::HP, 1, 150},      {TypeUpgrade::HP, 2, 330},        {TypeUpgrade::HP, 10, 12570},
                 {TypeUpgrade::HP, 19, 76830},   {TypeUpgrade::Energy, 1, 100},    {TypeUpgrade::Energy, 2, 280},
                 {TypeUpgrade::HP, -4, 150},     {TypeUpgrade::Energy, 0, 100}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt(ZorvanUpgrade::GetItemByType(c.type), c.stored);
        EXPECT_EQ(ZorvanUpgrade::GetCurrentLevelCost(c.type), c.cost) << c.stored;
    }
}

TEST_F(ProgressionTest, UpgradePaysStoresAndStopsAtTheTop) {
    CoinManager* coins = CoinManager::Instance();
    coins->IncreaseCoin(1000);
    ZorvanUpgrade* up = ZorvanUpgrade::Instance();
    up->Upgrade(TypeUpgrade::HP);
    EXPECT_EQ(PlayerPrefs::GetInt("HPUpgrade"), 2);
    EXPECT_EQ(ZorvanUpgrade::GetCurrentLevelAmount(TypeUpgrade::HP), 230);
    EXPECT_EQ(ZorvanUpgrade::GetCurrentLevelCost(TypeUpgrade::HP), 330);
    EXPECT_EQ(coins->currentCoin, 850);
    EXPECT_FALSE(PlayerPrefs::Store().Dirty());  // saved

    // Too poor: no coins taken and no free level.
    coins->DecreaseCoin(800);
    // 50 coins are left and level 3 costs 330, so the call must change neither value.
    up->Upgrade(TypeUpgrade::HP);
    EXPECT_EQ(PlayerPrefs::GetInt("HPUpgrade"), 2);
    EXPECT_EQ(coins->currentCoin, 50);

    PlayerPrefs::SetInt("EnergyUpgrade", 20);
    up->Upgrade(TypeUpgrade::Energy);
    up->Upgrade(std::string("EnergyUpgrade"));
    EXPECT_EQ(PlayerPrefs::GetInt("EnergyUpgrade"), 20);
    EXPECT_EQ(coins->currentCoin, 50);
    // The overload taking a key charges nothing: it reaches level 3 although 50 coins would not
    // cover the price.
    up->Upgrade(std::string("HPUpgrade"));  // free step
    EXPECT_EQ(PlayerPrefs::GetInt("HPUpgrade"), 3);
}

TEST_F(ProgressionTest, SkinsUnlockThroughTheirKeys) {
    const ZorvanSkins& skins = ZorvanSkins::Default();
    ASSERT_EQ(skins.count(), 4);
    EXPECT_TRUE(ZorvanSkins::IsUnlocked(0));
    EXPECT_FALSE(ZorvanSkins::IsUnlocked(2));
    EXPECT_TRUE(ZorvanSkins::UnlockSkin(2));
    EXPECT_EQ(PlayerPrefs::GetInt("Skins.2"), 1);
    EXPECT_TRUE(ZorvanSkins::IsUnlocked(2));
    EXPECT_EQ(skins.GetSkinReq(1).cost, -1);
    EXPECT_EQ(skins.GetSkinReq(3).hpLv, 10);
    EXPECT_EQ(skins.GetSkinAttribute(2).normal, 15);
    EXPECT_EQ(skins.GetSkinAttribute(3).crit, 20);
    EXPECT_EQ(skins.GetSkinAttribute(9).normal, 10);  // out of range: the starting skin
}

TEST_F(ProgressionTest, RingsFillTwoSlotsOthersOnlyReport) {
    // -1 marks a free slot. A missing key reads 0, which counts as taken, so both slots are freed
    // first.
    PlayerPrefs::SetInt("EquippedRing1", -1);
    PlayerPrefs::SetInt("EquippedRing2", -1);
    EXPECT_TRUE(ZorvanEquipment::EquipItem(ItemType::Ring, 4));
    EXPECT_EQ(PlayerPrefs::GetInt("EquippedRing1"), 4);
    EXPECT_TRUE(ZorvanEquipment::EquipItem(ItemType::Ring, 6));
    EXPECT_EQ(PlayerPrefs::GetInt("EquippedRing2"), 6);
    EXPECT_FALSE(ZorvanEquipment::EquipItem(ItemType::Ring, 7));
    EXPECT_FALSE(ZorvanEquipment::EquipItem(ItemType::Neck, 1));  // slot 0 reads 0, not free
    PlayerPrefs::SetInt("EquippedNeck", -1);
    EXPECT_TRUE(ZorvanEquipment::EquipItem(ItemType::Neck, 1));
    EXPECT_EQ(PlayerPrefs::GetInt("EquippedNeck"), -1);  // nothing stored

    ZorvanEquipment eq;
    eq.itemRingAttributes = {ItemAttribute{"r0", 3}};
    eq.itemNeckAttributes = {ItemAttribute{"n0", 1}, ItemAttribute{"n1", 2}};
    EXPECT_EQ(eq.GetCurrentItemAttributes(ItemType::Ring, 0)->Damage, 3);
    EXPECT_FALSE(eq.GetCurrentItemAttributes(ItemType::Ring, 1));
    EXPECT_EQ(eq.GetCurrentItemAttributes(ItemType::Ears, 1)->Damage, 2);  // ears read the neck list
}

}  // namespace
