/*
 * Checks the game's texts in English and Persian against one table, then details that a plain
 * table comparison would explain badly, the log lines of two requirement texts, and the choice of
 * Persian font. The language is a global flag, Setting::isIran, so tests of texts set it through a
 * scope object that restores it. Expected Persian strings are written unshaped and passed through
 * shape() with the same arguments, so a failure points at the wording, the inserted number or the
 * moment of shaping.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Constants.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/BidiText.hpp"
#include "ui/LanguageController.hpp"

namespace {

using LC = LanguageController;

// Sets the language for one test and puts the previous one back.
class LanguageScope {
public:
    // The old value is saved in the initialiser list, before the body overwrites the flag.
    explicit LanguageScope(bool persian) : saved_(Setting::isIran) { Setting::isIran = persian; }
    // Runs also when a failed ASSERT leaves the test early, so the next test doesn't inherit the
    // language.
    ~LanguageScope() { Setting::isIran = saved_; }
    // A copy would restore the flag a second time, possibly after another scope had set it.
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    bool saved_;
};

// One text with its expected result in both languages. The name appears in failure messages and
// shows the arguments used.
struct TextCase {
    const char* name;
    // Takes a plain function or a lambda. Texts that accept arguments are wrapped in a lambda,
    // even when called without any, so that the stored call needs none.
    std::function<std::string()> text;
    std::string english;
    std::string persian;  // before shaping, numbers already inserted
};

// Every text operation; the formatted ones with numbers that show sign and width.
const std::vector<TextCase>& Cases() {
    // Built once and shared by the tests. Building it only stores the calls and doesn't run them,
    // so the language that counts is the one set when text() is called.
    static const std::vector<TextCase> cases = {
        {"FreeCoinText", LC::FreeCoinText, "Free Coin", "سکه رایگان"},
        {"StoryText", LC::StoryText, "STORY", "داستان"},
        {"EndlessText", LC::EndlessText, "ENDLESS", "بی\u200Cنهایت"},
        {"OKText", LC::OKText, "OK", "قبول"},
        {"CancelText", LC::CancelText, "Cancel", "لغو"},
        {"SelectLevel", LC::SelectLevel, "Select Level", "انتخاب مرحله"},
        {"UpgradeText", LC::UpgradeText, "Upgrade", "ارتقا"},
        {"HPTitle", [] { return LC::HPTitle(); }, "HP", "امتیاز سلامتی"},
        {"HPTitle(250)", [] { return LC::HPTitle(250); }, "HP: 250", "امتیاز سلامتی 250"},
        {"HPTitle(-3)", [] { return LC::HPTitle(-3); }, "HP: -3", "امتیاز سلامتی -3"},
        {"HPAddedTitle(230, 30)", [] { return LC::HPAddedTitle(230, 30); }, "HP: 230 + 30", "امتیاز سلامتی 230 + 30"},
        {"EnergyTitle", [] { return LC::EnergyTitle(); }, "Energy", "انرژی "},
        {"EnergyTitle(1000000)", [] { return LC::EnergyTitle(1000000); }, "Energy: 1000000", "انرژی 1000000"},
        {"EnergyAddedTitle(200, 20)", [] { return LC::EnergyAddedTitle(200, 20); }, "Energy: 200 + 20",
         "انرژی 200 + 20"},
        {"LevelText(12)", [] { return LC::LevelText(12); }, "Level 12", "مرحله 12"},
        {"LevelText(0)", [] { return LC::LevelText(0); }, "Level 0", "مرحله 0"},
        {"FirtOffer", LC::FirtOffer, "First Offer", "پیشنهاد فروش"},
        {"SkinText", LC::SkinText, "Skin", "لباس"},
        {"BuySkinText", LC::BuySkinText, "Buy Skin", "خرید لباس"},
        {"UseText", LC::UseText, "Use", "استفاده"},
        {"ZorvanText", LC::ZorvanText, "Zorvan", "زوروان"},
        {"DamageText(7)", [] { return LC::DamageText(7); }, "Damage: 7", "ضربه7"},
        {"CriticalText(15)", [] { return LC::CriticalText(15); }, "Critical: 15", "بحرانی 15"},
        {"UnlockText", LC::UnlockText, "Unlock", "باز کردن"},
        {"BuyNowText", LC::BuyNowText, "Buy Now", "خرید"},
        {"FreeText", LC::FreeText, "Free", "رایگان"},
        {"WatchVideoText", LC::WatchVideoText, "Watch Video", "تماشای ویدیو"},
        {"BuyCoinText", LC::BuyCoinText, "Buy Coin", "خرید سکه"},
        {"RegenText", LC::RegenText, "Regen", "احیا کردن"},
        {"ShareFBText", LC::ShareFBText, "Share Facebook", "اشتراک فیسبوک"},
        {"ShareGoogleText", LC::ShareGoogleText, "Share Google", "اشتراک در گوگل"},
        {"RateUsText", LC::RateUsText, "Rate Us", "به ما امتیاز دهید"},
        {"LikeFBText", LC::LikeFBText, "Like Facebook", "لایک در فیسبوک"},
        {"JoinFBText", LC::JoinFBText, "Join Facebook Group", "پیوستن به گروه فیسبوک"},
        {"WatchAdsText", LC::WatchAdsText, "Watch Ads", "تماشای تبلیغات"},
        {"JoinTelegramText", LC::JoinTelegramText, "Join Telegram", "پیوستن به تلگرام"},
        {"JoinInstagramText", LC::JoinInstagramText, "Join Instagram", "پیوستن به اینستاگرام"},
        {"PausedText", LC::PausedText, "Paused", "متوقف شده"},
        {"HomeText", LC::HomeText, "Home", "صفحه اصلی"},
        {"ReplayText", LC::ReplayText, "Replay", "دوباره"},
        {"NextText", LC::NextText, "Next", "بعدی"},
        {"VictoryText", LC::VictoryText, "Victory", "پیروزی"},
        {"DefeatText", LC::DefeatText, "Defeat", "شکست"},
        {"EarnText", LC::EarnText, "Earn", "بدست بیار"},
        {"BonusText", LC::BonusText, "Bonus", "پاداش"},
        {"ScoreText", [] { return LC::ScoreText(); }, "Score", "امتیاز"},
        {"ScoreText(12850)", [] { return LC::ScoreText(12850); }, "Score:  12850", "امتیاز:  12850"},
        {"SaveMeText", LC::SaveMeText, "Save Me", "نجاتم بده"},
        {"YouAreDieText", LC::YouAreDieText, "You Die!", "باخت"},
        {"BonusHPText", LC::BonusHPText, "Bonus HP", "جایزه سلامتی"},
        {"BonusEnergyText", LC::BonusEnergyText, "Bonus Energy", "انرژی پاداش"},
        {"SureBuySkin", LC::SureBuySkin, "Are you sure to buy this Skin?", "آیا از خرید این پوسته مطمئن هستید؟"},
        {"NeedUnlockAll", LC::NeedUnlockAll, "Need complete all requirement to Unlock this Skin",
         "برای آزاد کردن این لباس باید مراحل لازم را طی کنید"},
        {"NeedCoinToUnlock", LC::NeedCoinToUnlock, "Insufficient coin", "سکه دیگر برای"},
        {"NeedUpgradeHp(5)", [] { return LC::NeedUpgradeHp(5); }, "Need Upgrade HP to Level 5",
         "باید امتیاز سلامتی را تا مرحله 5 به روز کنید"},
        {"NeedUpradeEnergy(14)", [] { return LC::NeedUpradeEnergy(14); }, "Need Upgrade Energy to Level 14",
         "باید انرژی تا مرحله 14 به روز کنید"},
        {"UnlockAtLevel4", LC::UnlockAtLevel4, "Unlock at Level 4", "در مرحله 4 باز میشود"},
        {"NeedMoreCoinToUpgrade", LC::NeedMoreCoinToUpgrade, "Insufficient coin.", "سکه ناکافی"},
        {"AreYouSureToQuit", LC::AreYouSureToQuit, "Are you sure to quit?", "برای خروج مطمئن هستید؟"},
        {"ZorvanReviceWarning", LC::ZorvanReviceWarning, "Not enough coins to revive Zorvan.", "سکه ناکافی"},
        {"SpecialOffer1", LC::SpecialOffer1, "Special Offer Reward", "پیشنهاد جایزه ویژه"},
        {"SpecialOffer2", LC::SpecialOffer2,
         "This limited offer is a onetime purchase! You will get 10 000 coins with only $0.99",
         "این پیشنهاد محدود فقط یک بار قابل خرید است! با تنها 0\u066B99 دلار 10 هزار سکه بگیرید"},
        {"UnlockSkinMessage", LC::UnlockSkinMessage, "Congratulation. You have been unlocked this skin.",
         "تبریک! این لباس برای شما باز شد."},
        {"NoAdAvailableText", LC::NoAdAvailableText, "No ad available", "تبلیغی در دسترس نیست"},
        {"DoubleRewardText", LC::DoubleRewardText, "x2", "\u00D72"},
        {"SkinTitle(2)", [] { return LC::SkinTitle(2, "Knight", "شوالیه"); }, "Skin 2 Knight", "لباس 2 شوالیه"},
        {"GalleryName(Dead)", [] { return LC::GalleryName("Dead"); }, "Dead", "مرگ"},
    };
    return cases;
}

// Searching single bytes works on UTF-8, because the bytes of a multi-byte character are all 0x80
// or higher and can't look like an ASCII digit.
bool HasAsciiDigit(const std::string& s) { return s.find_first_of("0123456789") != std::string::npos; }
bool HasLatinLetter(const std::string& s) {
    // Compares with explicit ranges because char may be signed: the bytes of Persian letters would
    // then be negative, which isalpha must not be given.
    for (char c : s)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

TEST(LanguageController, EnglishTextsAreTheLiterals) {
    LanguageScope english(false);
    for (const TextCase& c : Cases()) EXPECT_EQ(c.text(), c.english) << c.name;
}

TEST(LanguageController, PersianTextsAreShapedAfterInsertion) {
    LanguageScope persian(true);
    for (const TextCase& c : Cases()) {
        const std::string out = c.text();
        // The expected text has its number inserted before shape() sees it. For LevelText(12) the
        // whole of "مرحله 12" is shaped at once, so a text that was shaped first and filled in
        // later would keep its ASCII digits and fail.
        EXPECT_EQ(out, shape(c.persian, false, true)) << c.name;
        // Applied to the actual output, so it doesn't depend on the expected string having been
        // shaped properly.
        EXPECT_FALSE(HasAsciiDigit(out)) << c.name << ": digits must show as Persian digits";
        // Catches a text with no Persian branch even if the table were to repeat the English. "x2"
        // is such a case: its Persian form uses the multiplication sign instead of the letter.
        EXPECT_FALSE(HasLatinLetter(out)) << c.name << ": English left in the Persian build";
    }
}

TEST(LanguageController, PersianFactsThatAWrongShaperCallWouldBreak) {
    LanguageScope persian(true);
    // Inserted numbers come out as Persian digits, still in reading order.
    EXPECT_NE(LC::DamageText(7).find("۷"), std::string::npos);
    // Comparing several digits together tests their order: if the number came out reversed, it
    // would read 032 and the search for 230 would fail.
    EXPECT_NE(LC::HPAddedTitle(230, 30).find("۲۳۰"), std::string::npos);
    EXPECT_NE(LC::LevelText(12).find("۱۲"), std::string::npos);
    EXPECT_NE(LC::UnlockAtLevel4().find("۴"), std::string::npos);
    // No blank between the word and the damage number; a blank after "bohrani".
    EXPECT_EQ(LC::DamageText(7).find(' '), std::string::npos);
    EXPECT_NE(LC::CriticalText(7).find(' '), std::string::npos);
    // The hero's name in Persian letters; "limited" and the price as the English says them.
    EXPECT_EQ(LC::ZorvanText(), shape("زوروان", false, true));
    // This word means "unlimited", the opposite of what the offer says, and differs from "limited"
    // only by a prefix. It is shaped before the search, since the output contains shaped letters.
    EXPECT_EQ(LC::SpecialOffer2().find(shape("نامحدود", false, true)), std::string::npos);
    EXPECT_NE(LC::SpecialOffer2().find("۰٫۹۹"), std::string::npos) << "0.99 with the Persian decimal separator";
    EXPECT_EQ(LC::SpecialOffer2().find('$'), std::string::npos);
    // The zero-width non-joiner keeps "bi" apart from "nahayat": the beh stays unjoined.
    EXPECT_NE(LC::EndlessText(), shape("بینهایت", false, true));
    // The energy caption keeps its trailing blank through shaping.
    EXPECT_NE(LC::EnergyTitle(), shape("انرژی", false, true));
    // The inequality above shows only that the two differ. This one shows that the difference
    // includes a real blank.
    EXPECT_NE(LC::EnergyTitle().find(' '), std::string::npos);
}

TEST(LanguageController, RequirementTextsFillTheirPlaceholderAndLogIt) {
    std::vector<std::string> lines;
    // The sink writes into the local lines, so it must be taken out again before this test
    // returns.
    Log::Sink previous = Log::SetSink([&](LogLevel, const std::string& m) { lines.push_back(m); });
    {
        LanguageScope persian(true);
        const std::string hp = LC::NeedUpgradeHp(2);
        // The placeholder must be gone, and the next check shows that the number took its place as
        // a Persian digit.
        EXPECT_EQ(hp.find("{0}"), std::string::npos);
        EXPECT_NE(hp.find("۲"), std::string::npos);
        // The result is dropped because only the log line matters here.
        LC::NeedUpradeEnergy(9);
    }
    {
        LanguageScope english(false);
        LC::NeedUpgradeHp(3);  // English is not logged
    }
    // Restored before the ASSERT below, which returns from the test on failure. Otherwise the log
    // would keep a sink that refers to a destroyed vector.
    Log::SetSink(previous);
    // Two Persian calls and one English call give exactly two lines, in the order of the calls.
    // The size must be right before lines[0] and lines[1] are read.
    ASSERT_EQ(lines.size(), 2u);
    // The logged text has its number filled in but is not yet shaped: it holds the plain letters
    // and an ASCII 2, while the returned text shows the Persian digit.
    EXPECT_NE(lines[0].find("باید امتیاز سلامتی را تا مرحله 2 به روز کنید"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("باید انرژی تا مرحله 9 به روز کنید"), std::string::npos) << lines[1];
}

TEST(LanguageController, GetRightText) {
    {
        LanguageScope english(false);
        // In English the text comes back unchanged, even when it is itself Persian, as the next
        // check shows.
        EXPECT_EQ(LC::GetRightText("1234"), "1234");
        EXPECT_EQ(LC::GetRightText("سلام 5"), "سلام 5");
    }
    // The English scope has closed by now, so this one saves the original value and restores it at
    // the end of the test.
    LanguageScope persian(true);
    EXPECT_EQ(LC::GetRightText("1234"), "۱۲۳۴");
    // Two numbers with a sign between them must be shaped as one string, since the order of the
    // parts depends on the whole.
    EXPECT_EQ(LC::GetRightText("120 / 200"), shape("120 / 200", false, true));
    // Vowel marks are dropped.
    EXPECT_EQ(LC::GetRightText("بَ"), shape("ب", false, true));
}

}  // namespace

namespace {

// Titles keep their bold face in Persian; everything else gets the regular one.
TEST(LanguageController, PersianFacesFollowTheWeight) {
    // Created first and kept to the end, so that an engine exists while the controller instance is
    // used.
    Engine engine;
    // The current font may be a family name or a file path, with "Bold" after a space or after a
    // hyphen. An empty name counts as regular.
    const struct {
        std::string current;
        bool bold;
    } cases[] = {{"", false}, {"DejaVu Sans", false}, {"DejaVu Sans Bold", true},
                 {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", true}, {"DejaVuSans.ttf", false}};
    const LC* lc = LC::Instance();
    for (const auto& c : cases)
        EXPECT_EQ(LC::PersianFontFor(c.current), c.bold ? lc->iranBoldFont : lc->iranFont) << c.current;
    // Without this the loop would also pass if both fields held the same font.
    EXPECT_NE(lc->iranBoldFont, lc->iranFont);
}

}  // namespace
