// Coin packs bought through the desktop's simulated store: credited exactly once, also when the
// game is killed at any moment of a purchase.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/SimulatedStore.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/prefs/Prefs.hpp"
#include "services/CoinPackageHelper.hpp"
#include "services/Purchaser.hpp"
#include "support/SceneHarness.hpp"
#include "world/CoinManager.hpp"

namespace {

// A game with the store connector, its save and the store's ledger in `dir`.
class StoreGame {
public:
    explicit StoreGame(const std::string& dir) {
        PlayerPrefs::Open(dir + "/prefs.dat");
        auto store = std::make_unique<SimulatedStore>(dir + "/store.dat");
        store_ = store.get();
        store_->askPlayer = [this](const std::string&, std::function<void(SimulatedStore::Answer)> answer) {
            answer(next);
        };
        Store::Install(std::move(store));
        if (!harness_.engine().scenes().HasScene("Empty"))
            harness_.engine().scenes().Register("Empty", [](Scene&) { GameObject::Create("Nothing"); });
        harness_.Load("Empty");
        Purchaser::Instance();
        harness_.Frames(2);
    }
    ~StoreGame() { Store::Install(nullptr); }
    void Buy(CoinPackage p, std::function<void(CoinPackage)> done = nullptr) {
        Purchaser::Instance()->BuyPackage(p, std::move(done));
        harness_.Frames(1);
    }
    int32_t balance() const { return CoinManager::Instance()->currentCoin; }
    SimulatedStore& store() { return *store_; }
    const std::string& scratchDir() const { return harness_.dataDir(); }
    SimulatedStore::Answer next = SimulatedStore::Answer::Buy;

private:
    SceneHarness harness_;
    SimulatedStore* store_ = nullptr;
};

class Purchases : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zorvan-store-XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    // What is on disk, read as the next start would.
    int32_t StoredCoins() const { return Prefs(dir_ + "/prefs.dat").GetInt("Coin"); }
    std::string dir_;
};

TEST_F(Purchases, EachPackCreditsExactlyItsCoinsOnceAndAgainWhenBoughtAgain) {
    const int32_t expected[] = {5000, 11000, 40000, 85000, 135000, 200000, 1000000, 12000};
    StoreGame game(dir_);
    int32_t total = 0;
    for (int i = 0; i < 8; ++i) {
        const auto pack = static_cast<CoinPackage>(i);
        EXPECT_EQ(CoinPackageHelper::GetCoins(pack), expected[i]);
        int callbacks = 0;
        game.Buy(pack, [&](CoinPackage got) {
            EXPECT_EQ(got, pack);
            ++callbacks;
        });
        total += expected[i];
        EXPECT_EQ(callbacks, 1) << i;
        EXPECT_EQ(game.balance(), total) << i;
        EXPECT_EQ(StoredCoins(), total) << "saved before it was acknowledged, pack " << i;
        EXPECT_TRUE(game.store().PendingPurchases().empty());
    }
    // Consumable: the same pack again pays again.
    game.Buy(CoinPackage::Package3);
    EXPECT_EQ(game.balance(), total + 40000);
    EXPECT_TRUE(PlayerPrefs::GetInt("BuyFirstOrder") > 0);
}

TEST_F(Purchases, ACancelledOrFailedPurchaseCreditsNothingAndRunsNoCallback) {
    StoreGame game(dir_);
    for (auto answer : {SimulatedStore::Answer::Cancel, SimulatedStore::Answer::Fail}) {
        game.next = answer;
        bool called = false;
        game.Buy(CoinPackage::Package1, [&](CoinPackage) { called = true; });
        EXPECT_FALSE(called);
        EXPECT_EQ(game.balance(), 0);
        EXPECT_TRUE(game.store().PendingPurchases().empty());
    }
}

TEST_F(Purchases, PricesAndIdsOfTheShop) {
    struct Case {
        CoinPackage pack;
        float cost;
        const char* label;
        const char* id;
    };
    const Case cases[] = {
        {CoinPackage::Package1, 0.99f, "0.99$", "com.quillon.vardent.tosker.coin1"},
        {CoinPackage::Package5, 14.99f, "14.99$", "com.quillon.vardent.tosker.coin5"},
        {CoinPackage::Package7, 39.99f, "39.99$", "com.quillon.vardent.tosker.coin7"},
        {CoinPackage::Package8, 0.f, "0.00$", "com.quillon.vardent.tosker.coin8"},
        {static_cast<CoinPackage>(9), 0.f, "0.00$", ""},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CoinPackageHelper::GetCost(c.pack), c.cost);
        EXPECT_EQ(CoinPackageHelper::PriceLabel(c.pack), c.label);
        EXPECT_EQ(CoinPackageHelper::ProductId(c.pack), c.id);
    }
    EXPECT_EQ(CoinPackageHelper::GetCoins(static_cast<CoinPackage>(8)), 0);
    EXPECT_EQ(CoinPackageHelper::GetCoins(static_cast<CoinPackage>(-1)), 0);
}

// Each run starts the game (which finishes what an earlier run left), buys one pack and is
// killed with SIGKILL at one moment of that purchase: after the store recorded it, after the
// game credited it (before the store heard back), or after the store forgot it.
TEST_F(Purchases, KilledAtAnyMomentOfAPurchaseEveryPurchaseIsCreditedExactlyOnce) {
    constexpr int kRuns = 200;
    const SimulatedStore::Step moments[] = {SimulatedStore::Step::Recorded, SimulatedStore::Step::Delivered,
                                            SimulatedStore::Step::Acknowledged};
    int64_t expected = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto pack = static_cast<CoinPackage>(run % 8);
        expected += CoinPackageHelper::GetCoins(pack);
        const SimulatedStore::Step killAt = moments[(run / 8) % 3];
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            {
                StoreGame game(dir_);
                // Set after the start: only the new purchase, not what the start delivered again.
                game.store().onStep = [killAt, &game](SimulatedStore::Step step, const StorePurchase&) {
                    if (step != killAt) return;
                    std::filesystem::remove_all(game.scratchDir());
                    raise(SIGKILL);
                };
                game.Buy(pack);
            }
            _exit(3);  // never reached: the purchase always passes the moment
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "run " << run << " status " << status;
    }
    // A last, quiet start finishes whatever the last kill left.
    StoreGame game(dir_);
    EXPECT_TRUE(game.store().PendingPurchases().empty());
    const int64_t capped = std::min<int64_t>(expected, INT32_MAX);
    EXPECT_EQ(game.balance(), capped);
    EXPECT_EQ(StoredCoins(), capped);
    // Nothing is left to deliver, so the save keeps no transaction ids either.
    EXPECT_TRUE(Prefs(dir_ + "/prefs.dat").KeysWithPrefix("Purchase.").empty());
}

}  // namespace
