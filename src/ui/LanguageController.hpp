#pragma once
#include <cstdint>
#include <string>

#include "core/Singleton.hpp"

class GameObject;

// Every caption and message the game puts on screen, in English or in Persian (Setting::isIran).
// Persian texts leave here already shaped for a left-to-right text element: joined letters, right
// to left, no diacritics, Persian digits (numbers inserted into a text included). English texts
// are returned as written.
class LanguageController : public Singleton<LanguageController> {
public:
    // Font the screens give their text elements in the Persian build. A font family name (found
    // through fontconfig) until the UI toolkit has its own font handle.
    std::string iranFont = "DejaVu Sans";
    // Its bold face (DejaVu Sans Bold covers Persian too): titles keep their weight in Persian.
    std::string iranBoldFont = "DejaVu Sans Bold";
    // The Persian face for a text set in `currentFont`: the bold one for a bold face.
    static std::string PersianFontFor(const std::string& currentFont);
    // Gives every text under `root`, inactive ones included, its Persian face.
    static void UsePersianFonts(GameObject* root);

    // Arbitrary text (numbers on the HUD, floating damage): shaped in Persian, unchanged otherwise.
    static std::string GetRightText(const std::string& input);

    // Fixed texts.
    static std::string FreeCoinText();
    static std::string StoryText();
    static std::string EndlessText();
    static std::string OKText();
    static std::string CancelText();
    static std::string SelectLevel();
    static std::string UpgradeText();
    static std::string HPTitle();
    static std::string EnergyTitle();
    static std::string FirtOffer();
    static std::string SkinText();
    static std::string BuySkinText();
    static std::string UseText();
    static std::string ZorvanText();
    static std::string UnlockText();
    static std::string BuyNowText();
    static std::string FreeText();
    static std::string WatchVideoText();
    static std::string BuyCoinText();
    static std::string RegenText();
    static std::string ShareFBText();
    static std::string ShareGoogleText();
    static std::string RateUsText();
    static std::string LikeFBText();
    static std::string JoinFBText();
    static std::string WatchAdsText();
    static std::string JoinTelegramText();
    static std::string JoinInstagramText();
    static std::string PausedText();
    static std::string HomeText();
    static std::string ReplayText();
    static std::string NextText();
    static std::string VictoryText();
    static std::string DefeatText();
    static std::string EarnText();
    static std::string BonusText();
    static std::string ScoreText();
    static std::string SaveMeText();
    static std::string YouAreDieText();
    static std::string BonusHPText();
    static std::string BonusEnergyText();
    static std::string SureBuySkin();
    static std::string NeedUnlockAll();
    static std::string NeedCoinToUnlock();
    static std::string UnlockAtLevel4();
    // This and ZorvanReviceWarning: callers pass the missing amount, but neither text shows it.
    static std::string NeedMoreCoinToUpgrade();
    static std::string AreYouSureToQuit();
    static std::string ZorvanReviceWarning();
    static std::string SpecialOffer1();
    static std::string SpecialOffer2();

    // Texts with numbers, inserted in plain decimal before the Persian text is shaped.
    static std::string HPTitle(int32_t number);
    static std::string HPAddedTitle(int32_t number, int32_t added);
    static std::string EnergyTitle(int32_t number);
    static std::string EnergyAddedTitle(int32_t number, int32_t added);
    static std::string LevelText(int32_t levelNumber);
    static std::string DamageText(int32_t damageNumber);
    static std::string CriticalText(int32_t criticalNumber);
    static std::string NeedUpgradeHp(int32_t level);
    static std::string NeedUpradeEnergy(int32_t level);

    // ---- shop, store, upgrades, leaderboard ----
    static std::string SimulatedPurchaseTitle();
    // "5000 coins for 0.99$": coins and the price label as the shop writes them.
    static std::string SimulatedPurchaseText(int32_t coins, const std::string& price);
    static std::string SimulatedNoMoneyText();
    static std::string BuyText();
    static std::string FailText();
    static std::string PurchaseCancelledText();
    static std::string PurchaseFailedText();
    static std::string MaxLevelText();
    static std::string LeaderboardText();
    static std::string NoScoresText();
    static std::string CoinsText(int32_t coins);
    // A number or price label: Persian digits in Persian.
    static std::string NumberText(const std::string& digits);

    // Save guarding.
    static std::string SavingOffText();

    // ---- Persian build: texts that were English in both languages ----
    static std::string UnlockSkinMessage();
    static std::string NoAdAvailableText();
    // The caption of the buttons that double a reward.
    static std::string DoubleRewardText();
    // "Score:  12850".
    static std::string ScoreText(int32_t score);
    // "Skin 2 Knight" in the galleries.
    static std::string SkinTitle(int32_t index, const std::string& english, const std::string& persian);
    // An animation or effect name as the galleries label it.
    static std::string GalleryName(const std::string& name);

    // Boss names on the fight's HP bar.
    static std::string TaurusName();
    static std::string NecroName();
    // The Buddha's bar, and the small bar over a lone orc.
    static std::string BuddhaName();
    static std::string OrcName();


    // Level map and endless mode.
    static std::string ComingSoonText();
    static std::string UnlockAllText();
    static std::string BestScoreText();
};
