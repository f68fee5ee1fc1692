// The shop's windows driven as a player would: buttons clicked by name, numbers checked in the
// save and on screen.
#include "economy/ShopScene.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/ui/Image.hpp"
#include "ui/SimulatedPurchasePopup.hpp"

#include "core/UserData.hpp"
#include "engine/platform/Application.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "player/ZorvanSkins.hpp"
#include "player/ZorvanUpgrade.hpp"
#include "services/Analytics.hpp"
#include "ui/AddCoinPopup.hpp"
#include "ui/ChangeSkinPopup.hpp"
#include "ui/LanguageController.hpp"
#include "ui/UpgradePopup.hpp"

namespace {

// The popup's own opening (0.4 s) and a little more.
constexpr int kOpen = 30;

// An unset label reads as a string without text, so a comparison fails with a message instead of
// dereferencing a null reference.
std::string TextOf(const Ref<Text>& t) { return t ? t->text() : std::string(); }

TEST(CoinShop, TheVideoPaysFiftyAndAFailedOneSaysSoAndPaysNothing) {
    for (bool success : {true, false}) {
        ShopScene s;
        AdsManager::Instance()->simulateRewardSuccess = success;
        s.pm()->OpenAddCoinPopup();
        s.Frames(kOpen);
        s.Click("AddCoinWatchVideoButton");
        EXPECT_EQ(s.coins(), success ? 50 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), success ? 50 : 0);
        GameObject* toast = GameObject::Find("ToastUIPrefab");
        // The toast object alone proves nothing, since it may exist with another message; its text
        // decides. The null check comes first because there may be no toast at all.
        const bool toastShown = toast && toast->GetComponentInChildren<Text>(true)->text() == "No ad available";
        EXPECT_EQ(toastShown, !success);
    }
}

TEST(CoinShop, EachPackButtonShowsItsPriceAndBuysItsPackThroughTheStore) {
    ShopScene s;
    s.pm()->OpenAddCoinPopup();
    s.Frames(kOpen);
    auto* shop = s.pm()->addCoinPopup->GetComponent<AddCoinPopup>();
    EXPECT_EQ(TextOf(shop->_costPackage[0]), "0.99$");
    EXPECT_EQ(TextOf(shop->_coinsPackage[6]), "1000000");
    s.Click("AddCoinPackage3Button");
    // asked counts the questions put to the store. Cancel and Fail below raise it from 1 to 3
    // while the coins stay at 40000, so both reached the store and neither paid.
    EXPECT_EQ(s.asked, 1);
    EXPECT_EQ(s.coins(), 40000);
    s.answer = SimulatedStore::Answer::Cancel;
    s.Click("AddCoinPackage1Button");
    s.answer = SimulatedStore::Answer::Fail;
    s.Click("AddCoinPackage1Button");
    EXPECT_EQ(s.asked, 3);
    EXPECT_EQ(s.coins(), 40000);
}

TEST(CoinShop, TheSimulatedPurchaseAsksWithBuyCancelAndFail) {
    struct Case {
        const char* button;
        int32_t coins;
        const char* notice;
    };
    // A null notice marks the purchase that succeeds, whose message is not compared here; the
    // other two must each leave exactly one notice.
    for (const Case& c : {Case{"SimulatedBuyButton", 5000, nullptr}, Case{"SimulatedCancelButton", 0, "Purchase cancelled"},
                          Case{"SimulatedFailButton", 0, "Purchase failed"}}) {
        ShopScene s;
        // The real question on screen instead of the test's answers.
        static_cast<SimulatedStore&>(Store::Current()).askPlayer = SimulatedPurchasePopup::Ask;
        s.pm()->OpenAddCoinPopup();
        s.Frames(kOpen);
        s.Click("AddCoinPackage1Button");
        ASSERT_TRUE(s.Active("SimulatedPurchasePopup")) << c.button;
        // Opening the question pays nothing yet: the coins may only arrive with the answer clicked
        // below.
        EXPECT_EQ(s.coins(), 0);
        s.Click(c.button);
        EXPECT_FALSE(s.Active("SimulatedPurchasePopup")) << c.button;
        EXPECT_EQ(s.coins(), c.coins) << c.button;
        if (c.notice) {
            EXPECT_EQ(s.Notices(), std::vector<std::string>{c.notice}) << c.button;
        }
        EXPECT_EQ(Popup::currentStep, 1) << "the shop stays open";
    }
}

TEST(FreeCoins, EachActionPaysTwoHundredOnceOpensItsLinkAndRemembersAcrossRestarts) {
    ShopScene s;
    s.pm()->OpenFreeCoinPopup();
    s.Frames(kOpen);
    s.Click("FreeCoinRateUsButton");
    EXPECT_EQ(s.coins(), 200);
    EXPECT_EQ(Application::lastOpenedURL(), UserData::UrlForType(SaveMeType::RateUs));
    EXPECT_EQ(s.Notices(), std::vector<std::string>{"Congratulation, 200 coins has been added!"});
    // Lets the first notice go before the next click. Notices() is compared with a list of exactly
    // one, so a leftover message would fail the next check.
    s.WaitNotice();
    s.Click("FreeCoinRateUsButton");
    EXPECT_EQ(s.coins(), 200);
    EXPECT_EQ(s.Notices(), std::vector<std::string>{"You already earn this!"});
    s.WaitNotice();
    s.Click("FreeCoinShareFacebookButton");
    // Each action has a flag of its own: the repeated rating added nothing, the first Facebook
    // share adds another 200, so 200 + 200 = 400.
    EXPECT_EQ(s.coins(), 400);
    // A restart: the flags are in the save.
    PlayerPrefs::Save();
    // Awake is called by hand to stand in for a new start. JoinFB was not clicked in this test, so
    // its false below shows that loading does not simply mark every action as used.
    UserData::Instance()->Awake();
    EXPECT_TRUE(UserData::Instance()->IsAlreadyUse(SaveMeType::RateUs));
    EXPECT_FALSE(UserData::Instance()->IsAlreadyUse(SaveMeType::JoinFB));
}

TEST(FreeCoins, PersianShowsTelegramAndInstagramInsteadOfTheGroup) {
    for (bool persian : {false, true}) {
        // Set before the scene is made, so that its windows are built for this language. The flag
        // is static and outlives the scene, hence the reset at the end of each pass.
        Setting::isIran = persian;
        ShopScene s;
        s.pm()->OpenFreeCoinPopup();
        s.Frames(kOpen);
        EXPECT_EQ(s.Active("FreeCoinJoinGroupButton"), !persian);
        EXPECT_EQ(s.Active("FreeCoinJoinTelegramButton"), persian);
        EXPECT_EQ(s.Active("FreeCoinJoinInstagramButton"), persian);
        Setting::isIran = false;
    }
}

TEST(FirstOffer, BuyingCreditsTwelveThousandOnceAndASecondBuyNeverReachesTheStore) {
    ShopScene s;
    s.pm()->OpenFirstOfferPopup();
    s.Frames(kOpen);
    s.Click("FirstOfferBuyButton");
    EXPECT_EQ(s.coins(), 12000);
    EXPECT_TRUE(UserData::Instance()->WasBoughtFirstOrder());
    EXPECT_EQ(s.Notices(), std::vector<std::string>{"Congratulation! Your coins has been added!"});
    s.WaitNotice();
    s.Click("FirstOfferBuyButton");
    // Still 1 after the second click: the refusal comes from the game, before the store is asked,
    // and the coins stay at 12000.
    EXPECT_EQ(s.asked, 1);
    EXPECT_EQ(s.coins(), 12000);
    EXPECT_EQ(s.Notices(), std::vector<std::string>{"Sorry! This offer can be bought ONE time."});
}

// Follows the HP upgrade from level 1 to 2: the price shown is 150, so 500 - 150 = 350 remain, and
// the open window must then show level 2 and the next price, 330. The second attempt, with 310
// coins, is refused, and unlike the paid one it leaves the confirmation open.
TEST(Upgrades, ConfirmingPaysTheNextLevelAndTheBarsFollow) {
    ShopScene s;
    s.SetCoins(500);
    s.pm()->OpenPopupUpgrade();
    s.Frames(kOpen);
    auto* up = s.pm()->upgradePopup->GetComponent<UpgradePopup>();
    EXPECT_TRUE(up->isHPUpgradeable);
    EXPECT_EQ(TextOf(up->HPCost), "150");
    s.Click("UpgradeHPButton");
    ASSERT_TRUE(s.Active("UpgradeConfirmPopup"));
    s.Click("UpgradeConfirmOKButton");
    EXPECT_EQ(s.coins(), 350);
    EXPECT_EQ(ZorvanUpgrade::GetCurrentLevel(Constants::HPUpgrade), 2);
    EXPECT_FALSE(s.Active("UpgradeConfirmPopup"));
    EXPECT_EQ(TextOf(up->HPLevel), "Level 2");
    EXPECT_EQ(TextOf(up->HPCost), "330");
    EXPECT_EQ(TextOf(up->HPInfo), "HP: 230");
    // A segment of the bar is lit when its Image is enabled, so the number of enabled ones must
    // equal the upgrade level, here 2.
    int lit = 0;
    for (const Ref<GameObject>& seg : up->childHPBars) lit += seg->GetComponent<Image>()->enabled() ? 1 : 0;
    EXPECT_EQ(lit, 2);
    // 330 for the next: 20 short.
    s.SetCoins(310);
    s.Click("UpgradeHPButton");
    s.Click("UpgradeConfirmOKButton", 2);
    EXPECT_EQ(s.coins(), 310);
    EXPECT_EQ(s.Notices(), std::vector<std::string>{LanguageController::NeedMoreCoinToUpgrade()});
    EXPECT_TRUE(s.Active("UpgradeConfirmPopup"));
}

TEST(Upgrades, AtTheTopLevelTheButtonIsGoneAndThePriceReadsMaxLevel) {
    ShopScene s;
    // Set before the window opens, so that its first drawing already finds the top level.
    PlayerPrefs::SetInt(Constants::EnergyUpgrade, Constants::MaxUpgradeLevel);
    s.SetCoins(1000000);
    s.pm()->OpenPopupUpgrade();
    s.Frames(kOpen);
    auto* up = s.pm()->upgradePopup->GetComponent<UpgradePopup>();
    EXPECT_FALSE(up->EnergyUpgradeBtn->activeSelf());
    EXPECT_EQ(TextOf(up->EnergyCost), "MAX LEVEL");
    // The button is inactive and a player cannot click it, so the handler is called directly: it
    // must itself refuse to go past the top level, opening no confirmation and taking no coins.
    up->UpgradeEnergy();
    s.Frames(kOpen);
    EXPECT_FALSE(s.Active("UpgradeConfirmPopup"));
    EXPECT_EQ(s.coins(), 1000000);
}

// Opens the skin window, waits out its opening and hands back the component, for state that cannot
// be read by an object's name. The scene is passed in because each test makes its own and may
// first change the save or UserData that the window reads.
class Skins : public ::testing::Test {
protected:
    ChangeSkinPopup* Open(ShopScene& s, bool unlockMode = false) {
        s.pm()->OpenChangeSkinPopup(unlockMode);
        s.Frames(kOpen);
        return s.pm()->changeSkinPopup->GetComponent<ChangeSkinPopup>();
    }
};

TEST_F(Skins, BuyingNeedsTheUpgradesThenTheCoinsAndPaysOnceOnConfirmation) {
    ShopScene s;
    s.SetCoins(40000);
    // Skin 2 asks for level 5 in both upgrades. HP is one short and energy just meets it, so the
    // HP requirement shows and the energy one is hidden.
    PlayerPrefs::SetInt(Constants::HPUpgrade, 4);
    PlayerPrefs::SetInt(Constants::EnergyUpgrade, 5);
    ChangeSkinPopup* p = Open(s);
    s.Click("SkinButton2");
    EXPECT_TRUE(s.Active("ChangeSkinUnlockButton"));
    EXPECT_FALSE(s.Active("ChangeSkinEquipButton"));
    EXPECT_TRUE(p->hpReq->gameObject()->activeSelf());
    EXPECT_FALSE(p->enReq->gameObject()->activeSelf());
    s.Click("ChangeSkinUnlockButton");
    EXPECT_EQ(s.Notices(), std::vector<std::string>{LanguageController::NeedUnlockAll()});
    // The upgrades are checked before the price: 40000 coins would cover the 30000, yet no
    // confirmation opens and nothing is taken.
    EXPECT_FALSE(s.Active("ConfirmPopup"));
    EXPECT_EQ(s.coins(), 40000);

    // Raised while the window stays open. The next click on unlock must pass without reopening, so
    // the click has to read the current level and not the one found at opening.
    PlayerPrefs::SetInt(Constants::HPUpgrade, 5);
    s.WaitNotice();
    s.Click("ChangeSkinUnlockButton");
    ASSERT_TRUE(s.Active("ConfirmPopup"));
    s.Click("ConfirmOKButton");
    // 40000 - 30000 = 10000. Equipping below must leave this sum alone.
    EXPECT_EQ(s.coins(), 10000);
    EXPECT_TRUE(ZorvanSkins::IsUnlocked(2));
    EXPECT_TRUE(s.Active("ChangeSkinEquipButton"));
    EXPECT_FALSE(s.Active("ChangeSkinUnlockButton"));
    s.Click("ChangeSkinEquipButton");
    EXPECT_EQ(UserData::Instance()->selectedCharacter, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCharacter"), 2);
    EXPECT_FALSE(s.Active("ChangeSkinPopup"));
    EXPECT_EQ(s.coins(), 10000);
}

TEST_F(Skins, TheStartingSkinHasNoThrowRowAndTheUnsoldSkinNoBuyButton) {
    ShopScene s;
    ChangeSkinPopup* p = Open(s);
    EXPECT_FALSE(p->throwAttack->activeSelf());
    EXPECT_TRUE(s.Active("ChangeSkinEquipButton"));
    // Skin 1 is not for sale: while it is locked, both buttons are hidden and the unlock
    // information stands in their place.
    s.Click("SkinButton1");
    EXPECT_TRUE(p->throwAttack->activeSelf());
    EXPECT_FALSE(s.Active("ChangeSkinUnlockButton"));
    EXPECT_FALSE(s.Active("ChangeSkinEquipButton"));
    EXPECT_TRUE(p->unlockInfo->gameObject()->activeSelf());
    // Equipping what is not owned does nothing.
    p->Equip();
    EXPECT_EQ(UserData::Instance()->selectedCharacter, 0);
}

TEST_F(Skins, PastLevelFourTheRoninIsFreeTheNextTimeTheWindowOpens) {
    ShopScene s;
    // Changed on the live UserData alone. Opening the window is what grants the skin, so the level
    // has to be set before Open.
    UserData::Instance()->lastedLevel = 5;
    Open(s);
    EXPECT_TRUE(ZorvanSkins::IsUnlocked(1));
    s.Click("SkinButton1");
    EXPECT_TRUE(s.Active("ChangeSkinEquipButton"));
}

TEST_F(Skins, TheUnlockModeLetsOnlyTheRoninBeChosenAndOnlyTheBackKeyOrEquipClose) {
    ShopScene s;
    ChangeSkinPopup* p = Open(s, true);
    // This test sets no level, so the unlock mode itself must have granted the Ronin.
    EXPECT_TRUE(ZorvanSkins::IsUnlocked(1));
    p->ClosePopup();
    // Waits as long as an opening takes, so that a window that had wrongly begun to close would
    // have time to show it.
    s.Frames(kOpen);
    EXPECT_TRUE(s.Active("ChangeSkinPopup"));
    p->Equip();  // before the Ronin was chosen
    s.Frames(kOpen);
    EXPECT_TRUE(s.Active("ChangeSkinPopup"));
    s.Click("SkinButton3");
    // The click on another skin is ignored and the selection stays on the starting skin, 0.
    EXPECT_EQ(p->selectedIndex(), 0);
    s.Click("SkinButton1");
    EXPECT_EQ(p->selectedIndex(), 1);
    // Choosing the Ronin moves the window into its second phase. Equip, which left the window open
    // a moment ago, now closes it and stores skin 1.
    EXPECT_TRUE(p->isUnlockSkinPhase2);
    s.Click("ChangeSkinEquipButton");
    EXPECT_FALSE(s.Active("ChangeSkinPopup"));
    EXPECT_EQ(UserData::Instance()->selectedCharacter, 1);
}

TEST(Leaderboard, KeepsTheBestTenInOrderAcrossRestartsAndShowsThem) {
    ShopScene s;
    // A fixed day, written as year, month and day in one number: 20261225 must appear as
    // 2026-12-25 in the list. The hook is static, so it is cleared at the end for the tests that
    // follow.
    MyLeaderBoard::today = [] { return 20261225; };
    // Fourteen scores for ten places: 45, 20, 5 and 0 drop out, and 80 is the last to stay. 1200
    // comes twice and must be kept twice, as equal scores are not merged.
    const int32_t scores[] = {500, 1200, 80, 3000, 1200, 45, 999, 7000, 20, 610, 1500, 5, 0, 4400};
    for (int32_t v : scores) MyLeaderBoard::ReportScore(v);
    PlayerPrefs::Save();
    // The next start reads the save.
    const std::string path = PlayerPrefs::Store().Path();
    // Opening the same path again makes the entries come from the file just saved, so both the
    // order and the dates must have survived the trip to disk.
    PlayerPrefs::Open(path);
    std::vector<int32_t> kept;
    for (const MyLeaderBoard::Entry& e : MyLeaderBoard::Entries()) {
        kept.push_back(e.score);
        EXPECT_EQ(e.date, 20261225);
    }
    EXPECT_EQ(kept, (std::vector<int32_t>{7000, 4400, 3000, 1500, 1200, 1200, 999, 610, 500, 80}));
    MyLeaderBoard::ShowLeaderboard();
    s.Frames(kOpen);
    ASSERT_TRUE(s.Active("LeaderboardPopup"));
    // Rows count from 0, so Score0 is the best score and Date9 belongs to the tenth and last.
    EXPECT_EQ(GameObject::Find("Score0")->GetComponent<Text>()->text(), "7000");
    EXPECT_EQ(GameObject::Find("Date9")->GetComponent<Text>()->text(), "2026-12-25");
    MyLeaderBoard::today = nullptr;
}

TEST(AnalyticsLog, WritesOneJsonLinePerScreenOnlyWhenAFileIsGiven) {
    char tmpl[] = "/tmp/zorvan-analytics-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string file = dir + "/screens.jsonl";
    Analytics::SetLogFile("");
    Analytics::LogScreen("Win Level3");
    // The screen logged before a file was named must not even create one.
    EXPECT_FALSE(std::ifstream(file).good());
    Analytics::SetLogFile(file);
    Analytics::LogScreen("Win Level3");
    Analytics::LogScreen("Lose Endless - Score: 12");
    // Logging leaves the file before it is read and its directory removed, so later tests do not
    // write there.
    Analytics::SetLogFile("");
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["screen"], "Win Level3");
    EXPECT_EQ(lines[1]["screen"], "Lose Endless - Score: 12");
    // Numbers the lines written: the screen logged before the file was set does not count, so the
    // second line carries 2.
    EXPECT_EQ(lines[1]["seq"], 2);
    std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
