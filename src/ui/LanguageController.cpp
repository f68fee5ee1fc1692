/*
 * Supplies the game's captions in the language that Setting::isIran selects at the moment of the
 * call. Nearly every getter hands an English and a raw Persian text to Pick, which returns the
 * first untouched or shapes the second for display. Numbers are joined to the words before that
 * step, so a sentence is shaped once and as a whole. Strings already handed out don't change when
 * the flag does; screens have to ask again, which is what LanguageSwitch::Apply makes them do. The
 * font helpers choose the matching Persian face and are separate from the text path.
 */
#include "ui/LanguageController.hpp"

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/BidiText.hpp"
#include "engine/ui/Text.hpp"

namespace {

// Every Persian text is shown the same way: no vowel marks, Persian digits.
std::string ShapePersian(const std::string& text) { return shape(text, false, true); }

// Both arguments are complete before the choice is made, so a getter with a number builds the two
// sentences on each call and drops one. The Persian argument must be unshaped: text that has
// already been through ShapePersian or GetRightText would be reordered a second time. The flag is
// read here on every call and nothing is cached, so the next request after a language switch gets
// the new language.
std::string Pick(const std::string& english, const std::string& persian) {
    return Setting::isIran ? ShapePersian(persian) : english;
}

// Puts `value` where "{0}" stands in `pattern` (every occurrence).
std::string Substitute(std::string pattern, const std::string& value) {
    const std::string mark = "{0}";
    // The search resumes behind the inserted value, not at its start, so a value that itself
    // contained "{0}" could not make the loop run forever. With level 12 the three characters of
    // the mark become two, and the search goes on from at + 2.
    for (size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark, at + value.size())) {
        pattern.replace(at, mark.size(), value);
    }
    return pattern;
}

// The two upgrade requirements are logged in Persian before shaping, so the log stays readable.
std::string PickRequirement(const std::string& english, const std::string& persianPattern, int32_t level) {
    // The Persian sentence carries its number in the middle, which is why it comes as a pattern,
    // while the English one ends with it: level 5 gives "Need Upgrade HP to Level 5".
    const std::string number = std::to_string(level);
    // English leaves here, so only the Persian build writes the requirement to the log.
    if (!Setting::isIran) return english + number;
    const std::string persian = Substitute(persianPattern, number);
    // The sentence is passed as an argument to "%s", so a percent sign in it would be printed and
    // not read as a format.
    Log::Info("%s", persian.c_str());
    return ShapePersian(persian);
}

}  // namespace

// Looks for "Bold" anywhere in the name, with that exact capital. Applying it to its own result
// changes nothing with the default fonts: "DejaVu Sans Bold" still contains the word and "DejaVu
// Sans" still doesn't. LanguageSwitch::Apply relies on this when it runs over texts that already
// have a Persian face. A replacement for iranBoldFont should keep "Bold" in its name, or the
// second pass would turn titles into the regular face.
std::string LanguageController::PersianFontFor(const std::string& currentFont) {
    const LanguageController* lc = Instance();
    return currentFont.find("Bold") != std::string::npos ? lc->iranBoldFont : lc->iranFont;
}

// Doesn't look at Setting::isIran, so the caller must decide whether Persian faces are wanted. A
// null root is accepted and does nothing.
void LanguageController::UsePersianFonts(GameObject* root) {
    if (!root) return;
    std::vector<Text*> texts;
    // The true argument includes inactive children, so panels that are hidden now already have the
    // right face when they are shown.
    root->GetComponentsInChildren<Text>(texts, true);
    for (Text* t : texts) t->SetFont(PersianFontFor(t->font()));
}

// For text that is the same in both languages, such as "36 / 100" on the HUD bars; in Persian the
// whole string is shaped together, not number by number.
std::string LanguageController::GetRightText(const std::string& input) {
    return Setting::isIran ? ShapePersian(input) : input;
}

std::string LanguageController::FreeCoinText() { return Pick("Free Coin", "سکه رایگان"); }
std::string LanguageController::StoryText() { return Pick("STORY", "داستان"); }
std::string LanguageController::EndlessText() { return Pick("ENDLESS", "بی\u200Cنهایت"); }
std::string LanguageController::OKText() { return Pick("OK", "قبول"); }
std::string LanguageController::CancelText() { return Pick("Cancel", "لغو"); }
std::string LanguageController::SelectLevel() { return Pick("Select Level", "انتخاب مرحله"); }
std::string LanguageController::UpgradeText() { return Pick("Upgrade", "ارتقا"); }
// The bare caption; the overload with a number writes the value after the same words.
std::string LanguageController::HPTitle() { return Pick("HP", "امتیاز سلامتی"); }
std::string LanguageController::EnergyTitle() { return Pick("Energy", "انرژی "); }
std::string LanguageController::FirtOffer() { return Pick("First Offer", "پیشنهاد فروش"); }
std::string LanguageController::SkinText() { return Pick("Skin", "لباس"); }
std::string LanguageController::BuySkinText() { return Pick("Buy Skin", "خرید لباس"); }
std::string LanguageController::UseText() { return Pick("Use", "استفاده"); }
std::string LanguageController::ZorvanText() { return Pick("Zorvan", "زوروان"); }
std::string LanguageController::UnlockText() { return Pick("Unlock", "باز کردن"); }
std::string LanguageController::BuyNowText() { return Pick("Buy Now", "خرید"); }
std::string LanguageController::FreeText() { return Pick("Free", "رایگان"); }
std::string LanguageController::WatchVideoText() { return Pick("Watch Video", "تماشای ویدیو"); }
std::string LanguageController::BuyCoinText() { return Pick("Buy Coin", "خرید سکه"); }
std::string LanguageController::RegenText() { return Pick("Regen", "احیا کردن"); }
std::string LanguageController::ShareFBText() { return Pick("Share Facebook", "اشتراک فیسبوک"); }
std::string LanguageController::ShareGoogleText() { return Pick("Share Google", "اشتراک در گوگل"); }
std::string LanguageController::RateUsText() { return Pick("Rate Us", "به ما امتیاز دهید"); }
std::string LanguageController::LikeFBText() { return Pick("Like Facebook", "لایک در فیسبوک"); }
std::string LanguageController::JoinFBText() { return Pick("Join Facebook Group", "پیوستن به گروه فیسبوک"); }
std::string LanguageController::WatchAdsText() { return Pick("Watch Ads", "تماشای تبلیغات"); }
std::string LanguageController::JoinTelegramText() { return Pick("Join Telegram", "پیوستن به تلگرام"); }
std::string LanguageController::JoinInstagramText() { return Pick("Join Instagram", "پیوستن به اینستاگرام"); }
std::string LanguageController::PausedText() { return Pick("Paused", "متوقف شده"); }
std::string LanguageController::HomeText() { return Pick("Home", "صفحه اصلی"); }
std::string LanguageController::ReplayText() { return Pick("Replay", "دوباره"); }
std::string LanguageController::NextText() { return Pick("Next", "بعدی"); }
std::string LanguageController::VictoryText() { return Pick("Victory", "پیروزی"); }
std::string LanguageController::DefeatText() { return Pick("Defeat", "شکست"); }
std::string LanguageController::EarnText() { return Pick("Earn", "بدست بیار"); }
std::string LanguageController::BonusText() { return Pick("Bonus", "پاداش"); }
std::string LanguageController::ScoreText() { return Pick("Score", "امتیاز"); }
std::string LanguageController::SaveMeText() { return Pick("Save Me", "نجاتم بده"); }
std::string LanguageController::YouAreDieText() { return Pick("You Die!", "باخت"); }
std::string LanguageController::BonusHPText() { return Pick("Bonus HP", "جایزه سلامتی"); }
std::string LanguageController::BonusEnergyText() { return Pick("Bonus Energy", "انرژی پاداش"); }
std::string LanguageController::SureBuySkin() {
    return Pick("Are you sure to buy this Skin?",
                "آیا از خرید این پوسته مطمئن هستید؟");
}
std::string LanguageController::NeedUnlockAll() {
    return Pick("Need complete all requirement to Unlock this Skin",
                "برای آزاد کردن این لباس باید مراحل لازم را طی کنید");
}
std::string LanguageController::NeedCoinToUnlock() { return Pick("Insufficient coin", "سکه دیگر برای"); }
// The level is part of both sentences, so a different unlock level means editing the English and
// the Persian text together.
std::string LanguageController::UnlockAtLevel4() { return Pick("Unlock at Level 4", "در مرحله 4 باز میشود"); }
std::string LanguageController::NeedMoreCoinToUpgrade() { return Pick("Insufficient coin.", "سکه ناکافی"); }
std::string LanguageController::AreYouSureToQuit() {
    return Pick("Are you sure to quit?",
                "برای خروج مطمئن هستید؟");
}
std::string LanguageController::ZorvanReviceWarning() {
    return Pick("Not enough coins to revive Zorvan.",
                "سکه ناکافی");
}
std::string LanguageController::SpecialOffer1() { return Pick("Special Offer Reward", "پیشنهاد جایزه ویژه"); }
std::string LanguageController::SpecialOffer2() {
    return Pick("This limited offer is a onetime purchase! You will get 10 000 coins with only $0.99",
                "این پیشنهاد محدود فقط یک بار قابل خرید است! با تنها 0\u066B99 دلار 10 هزار سکه بگیرید");
}

// The number goes in as plain decimal digits in both languages, and shaping turns them into
// Persian ones: 120 gives "HP: 120" in English.
std::string LanguageController::HPTitle(int32_t number) {
    const std::string n = std::to_string(number);
    return Pick("HP: " + n, "امتیاز سلامتی " + n);
}

// Shows the two parts without adding them up: 100 and 20 give "HP: 100 + 20". The shared tail
// keeps both languages on the same figures.
std::string LanguageController::HPAddedTitle(int32_t number, int32_t added) {
    const std::string tail = std::to_string(number) + " + " + std::to_string(added);
    return Pick("HP: " + tail, "امتیاز سلامتی " + tail);
}

std::string LanguageController::EnergyTitle(int32_t number) {
    const std::string n = std::to_string(number);
    return Pick("Energy: " + n, "انرژی " + n);
}

// Built like HPAddedTitle, with the base value first and the gain after the plus sign.
std::string LanguageController::EnergyAddedTitle(int32_t number, int32_t added) {
    const std::string tail = std::to_string(number) + " + " + std::to_string(added);
    return Pick("Energy: " + tail, "انرژی " + tail);
}

std::string LanguageController::LevelText(int32_t levelNumber) {
    const std::string n = std::to_string(levelNumber);
    return Pick("Level " + n, "مرحله " + n);
}

std::string LanguageController::DamageText(int32_t damageNumber) {
    const std::string n = std::to_string(damageNumber);
    return Pick("Damage: " + n, "ضربه" + n);
}

std::string LanguageController::CriticalText(int32_t criticalNumber) {
    const std::string n = std::to_string(criticalNumber);
    return Pick("Critical: " + n, "بحرانی " + n);
}

// Goes through PickRequirement instead of Pick, since the Persian number stands inside the
// sentence; the pattern must keep its "{0}" or the level would vanish from the text.
std::string LanguageController::NeedUpgradeHp(int32_t level) {
    return PickRequirement("Need Upgrade HP to Level ", "باید امتیاز سلامتی را تا مرحله {0} به روز کنید", level);
}

std::string LanguageController::NeedUpradeEnergy(int32_t level) {
    return PickRequirement("Need Upgrade Energy to Level ", "باید انرژی تا مرحله {0} به روز کنید", level);
}

// ---- shop, store, upgrades, leaderboard ----

std::string LanguageController::SimulatedPurchaseTitle() { return Pick("Simulated purchase", "خرید آزمایشی"); }
// The price is inserted as given, currency sign included, and must not have been through
// NumberText before, because the Persian sentence is shaped here as a whole.
std::string LanguageController::SimulatedPurchaseText(int32_t coins, const std::string& price) {
    const std::string n = std::to_string(coins);
    return Pick(n + " coins for " + price, n + " سکه به قیمت " + price);
}
std::string LanguageController::SimulatedNoMoneyText() {
    return Pick("No real money is charged.", "هیچ پول واقعی پرداخت نمی شود.");
}
std::string LanguageController::BuyText() { return Pick("Buy", "خرید"); }
std::string LanguageController::FailText() { return Pick("Fail", "خطا"); }
std::string LanguageController::PurchaseCancelledText() { return Pick("Purchase cancelled", "خرید لغو شد"); }
std::string LanguageController::PurchaseFailedText() { return Pick("Purchase failed", "خرید ناموفق بود"); }
std::string LanguageController::MaxLevelText() { return Pick("MAX LEVEL", "حداکثر مرحله"); }
std::string LanguageController::LeaderboardText() { return Pick("Best Scores", "بهترین امتیازها"); }
std::string LanguageController::NoScoresText() {
    return Pick("No endless run yet. Play ENDLESS to set a score!", "هنوز امتیازی ثبت نشده است");
}
// The same digits serve both languages, so the choice only decides whether they are shaped. No
// thousands separator is added: 10000 stays "10000" in English.
std::string LanguageController::CoinsText(int32_t coins) {
    const std::string n = std::to_string(coins);
    return Pick(n, n);
}
// Takes a string so that price labels such as "0.99$" fit as well as plain numbers.
std::string LanguageController::NumberText(const std::string& digits) { return GetRightText(digits); }

// ---- Save guarding ----
std::string LanguageController::SavingOffText() {
    // The last Persian word holds an invisible zero width non-joiner, typed directly and not as an
    // escape; retyping the sentence can easily lose it.
    return Pick("Progress is not saved in this session",
                "پیشرفت در این نوبت ذخیره نمی‌شود");
}

// ---- Persian build: texts that were English in both languages ----
std::string LanguageController::UnlockSkinMessage() {
    return Pick("Congratulation. You have been unlocked this skin.", "تبریک! این لباس برای شما باز شد.");
}
std::string LanguageController::NoAdAvailableText() { return Pick("No ad available", "تبلیغی در دسترس نیست"); }
std::string LanguageController::DoubleRewardText() { return Pick("x2", "\u00D72"); }
// Overload of the bare ScoreText caption. The two spaces before the number are kept in both
// languages.
std::string LanguageController::ScoreText(int32_t score) {
    const std::string n = std::to_string(score);
    return Pick("Score:  " + n, "امتیاز:  " + n);
}
// The caller supplies the skin's name in both languages, the Persian one unshaped. The index is
// printed as given, with no offset, so a list counted from 0 would start at "Skin 0".
std::string LanguageController::SkinTitle(int32_t index, const std::string& english, const std::string& persian) {
    const std::string n = std::to_string(index);
    return Pick("Skin " + n + " " + english, "لباس " + n + " " + persian);
}
// Maps internal animation and effect names to Persian labels. The table is static, so it is set up
// once and not on each call, and a plain search through its few rows is enough. A new animation
// needs a row here to get a Persian label.
std::string LanguageController::GalleryName(const std::string& name) {
    static const struct {
        const char* english;
        const char* persian;
    } kNames[] = {
        {"Idle", "ایستاده"}, {"Run", "دویدن"}, {"NormalAttack01", "ضربه ۱"}, {"NormalAttack02", "ضربه ۲"},
        {"NormalAttack03", "ضربه ۳"}, {"Slice", "برش"}, {"Jump", "پرش"}, {"Jump02", "پرش ۲"},
        {"Jump03", "پرش ۳"}, {"DoubleJump", "پرش دوگانه"}, {"JumpNormalAttack", "ضربه در پرش"},
        {"SkillJumpAttack", "حمله ویژه"}, {"SkillSumon", "پرتاب ستاره"}, {"Hit", "آسیب"}, {"Dead", "مرگ"},
        {"Shadow", "سایه"}, {"FX_Jump", "گرد پرش"}, {"FX_Land", "گرد فرود"}, {"FX_Throw", "ستاره پرتابی"},
        {"Slash", "ردّ شمشیر"}, {"FX_PickItem", "برداشتن"}, {"HealthPotion", "معجون سلامتی"},
        {"EnergyPotion", "معجون انرژی"},
    };
    // The match is exact and case-sensitive: "Jump02" finds its own row and not the one for
    // "Jump". In English a match returns the name itself.
    for (const auto& n : kNames)
        if (name == n.english) return Pick(name, n.persian);
    // A name without a row is still shown: unchanged in English, and in Persian shaped as it
    // stands, with its Latin letters and Persian digits.
    return GetRightText(name);
}

// Boss names.
std::string LanguageController::TaurusName() { return Pick("TAURUS", "تاروس"); }
// Written by sound in Persian letters, as TAURUS is, not translated.
std::string LanguageController::NecroName() { return Pick("NECRO", "نکرو"); }
// The Buddha's bar, and the small bar over a lone orc.
std::string LanguageController::BuddhaName() { return Pick("BUDDHA", "بودا"); }
std::string LanguageController::OrcName() { return Pick("ORC", "اورک"); }


// Level map and endless mode.
std::string LanguageController::ComingSoonText() { return Pick("Coming soon...", "به زودی..."); }
// The exclamation marks are shaped along with the words. Punctuation appended to the returned
// Persian text would land at the right-hand end, where the sentence begins.
std::string LanguageController::UnlockAllText() { return Pick("Unlock all!!!", "همه باز شد!!!"); }
std::string LanguageController::BestScoreText() { return Pick("Best", "بهترین"); }
