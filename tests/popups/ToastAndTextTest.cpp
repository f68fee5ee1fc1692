/*
 * Checks toasts, the components that fill in texts, the reward counters and the Persian look of
 * the UI. Toast tests go through ToastController, which keeps one toast in static state, so a new
 * Show reuses the object until a scene change removes it. Text components get their settings right
 * after they are added and write their text when a frame runs. Setting::isIran is a global switch:
 * a test that turns it on must turn it off again, or later tests would run in Persian.
 */
#include "popups/PopupScene.hpp"

#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/Text.hpp"
#include "ui/ConfirmPopup.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LevelRewards.hpp"
#include "ui/TextTranslators.hpp"
#include "ui/ToastUIPrefab.hpp"

namespace {

TEST(Toasts, ATextTooLongIsCutAndASecondToastReplacesTheFirst) {
    PopupScene s;
    // One letter over the limit of 300: the last one is dropped and three dots are added after the
    // cut.
    ToastController::Show(std::string(301, 'a'));
    ToastUIPrefab* toast = ToastController::toastUIPrefab.Get();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->uiText->text(), std::string(300, 'a') + "...");
    // No frame has run since Show, so the fade-in has not begun.
    EXPECT_EQ(toast->opacity(), 0.f);
    s.Frames(30);
    EXPECT_EQ(toast->opacity(), 1.f);
    // Shown while the first toast is fully visible, which makes a missing opacity reset
    // noticeable.
    ToastController::Show("second", 1.f, ToastColor::Red);
    EXPECT_EQ(toast->opacity(), 0.f) << "starts its own fade-in from nothing";
    EXPECT_EQ(toast->uiImage->color(), toast->colors[size_t(ToastColor::Red)]);
    EXPECT_EQ(ToastController::toastUIPrefab.Get(), toast) << "one toast object";
}

// The limit counts letters: Persian letters take two bytes each and a cut never splits one.
TEST(Toasts, TheLimitCountsLettersNotBytes) {
    PopupScene s;
    std::string fa;
    for (int i = 0; i < 300; ++i) fa += "\u0633";  // seen
    // The last row has 299 one-byte letters and two Persian ones, 303 bytes in all. A cut at 300
    // bytes would fall inside the first Persian letter, whereas the limit in letters keeps it and
    // drops the second.
    const struct {
        std::string text, shown;
    } cases[] = {
        {fa, fa},                             // 300 letters, 600 bytes: shown whole
        {fa + "\u0628", fa + "..."},          // 301 letters: the 301st goes
        {std::string(299, 'a') + "\u0633\u0628", std::string(299, 'a') + "\u0633..."},
    };
    for (const auto& c : cases) {
        // No frame runs between the cases, so Show must set the text at once, even over a toast
        // that is already there.
        ToastController::Show(c.text);
        EXPECT_EQ(ToastController::toastUIPrefab->uiText->text(), c.shown) << c.text.size() << " bytes";
    }
}

TEST(Toasts, TheFadeOutStartsAtTwoThirdsAndTheToastStandsStillWhileTimeDoes) {
    PopupScene s;
    ToastController::Show("hello", 0.5f);
    ToastUIPrefab* toast = ToastController::toastUIPrefab.Get();
    // 0.3 s are 18 frames, and with the frame's wait that makes 19. The upper bound allows two
    // more for rounding.
    const int shown = s.Until([&] { return toast->opacity() == 1.f; }, 60);
    EXPECT_GE(shown, 19);  // a frame's wait, then 0.3 s
    EXPECT_LE(shown, 21);
    float last = 1.f;
    // Stores the opacity of the first frame in which it is below 1, the first visible step of the
    // fade-out.
    s.Until([&] {
        last = toast->opacity();
        return last < 1.f;
    }, 60);
    // The opacity jumps from 1 to two thirds, about 0.67, and the first step takes it a little
    // lower. A fade starting from 1 would give a value above 0.65 here.
    EXPECT_LE(last, 0.65f);
    EXPECT_GT(last, 0.55f);
    Time::SetTimeScale(0);
    // Half a second of frames at scale 0 must not move the fade at all, hence the exact
    // comparison.
    s.Frames(30);
    EXPECT_EQ(toast->opacity(), last);
    Time::SetTimeScale(1);
    s.Frames(30);
    EXPECT_EQ(toast->opacity(), 0.f);
    // A scene change takes the toast with it; the next one is made anew.
    s.Load(PopupScene::kNext);
    // The toast pointer from above must not be used past this point, as its object went with the
    // scene.
    EXPECT_FALSE(ToastController::isLoaded);
    ToastController::Show("again");
    EXPECT_TRUE(ToastController::isLoaded);
}

TEST(TextComponents, EachPutsItsTextInPlaceOrKeepsTheAuthoredOne) {
    PopupScene s;
    Canvas* c = UiFactory::CreateCanvas("TextCanvas", 5);
    struct Case {
        SingleTextTran::TextIndex index;
        const char* expected;
    };
    // The first and last rows are the special ones: None shows a fixed notice, and SpecialOffer3
    // leaves the authored text alone.
    const Case cases[] = {{SingleTextTran::TextIndex::None, "Missing config text"},
                          {SingleTextTran::TextIndex::EnegryTitle, "Energy"},
                          {SingleTextTran::TextIndex::YouAreDie, "You Die!"},
                          {SingleTextTran::TextIndex::SpecialOffer3, "authored"}};
    std::vector<Text*> texts;
    for (const Case& k : cases) {
        Text* t = UiFactory::CreateText("T", c->transform(), {0.5f, 0.5f}, {0, 0}, {100, 40}, "authored", 20);
        // The index is set only after the component has been added, so the text cannot be chosen
        // on creation; the frame below does it.
        t->gameObject()->AddComponent<SingleTextTran>()->textIndex = k.index;
        texts.push_back(t);
    }
    Text* buy = UiFactory::CreateText("Buy", c->transform(), {0.5f, 0.5f}, {0, 0}, {100, 40}, "", 20);
    buy->gameObject()->AddComponent<BuyNowTran>();
    Text* offer = UiFactory::CreateText("Offer", c->transform(), {0.5f, 0.5f}, {0, 0}, {100, 40}, "", 20);
    offer->gameObject()->AddComponent<FirstOfferTran>();
    Text* fixed = UiFactory::CreateText("Fixed", c->transform(), {0.5f, 0.5f}, {0, 0}, {100, 40}, "", 20);
    fixed->gameObject()->AddComponent<FixTextCS>()->text = "Level 12";
    s.Frame();
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i]->text(), cases[i].expected);
    EXPECT_EQ(buy->text(), "Buy Now");
    EXPECT_EQ(offer->text(), "First Offer");
    // Only the digits change: 1 and 2 become their Persian forms, while the Latin word stays as it
    // is.
    EXPECT_EQ(fixed->text(), "Level \u06F1\u06F2") << "shaped with Persian digits, as configured by default";
}

TEST(TextComponents, CountersReadFromTheRightInPersian) {
    EXPECT_EQ(LevelRewards::CounterText("Earn", 40), "Earn: <color='#FFC152FF'>40</color>");
    Setting::isIran = true;
    // In Persian the order is turned round, with the number first and the label last.
    const std::string fa = LevelRewards::CounterText("X", 7);
    Setting::isIran = false;
    EXPECT_EQ(fa, "<color='#FFC152FF'>\u06F7</color> :X") << "a Persian digit; the colour's digits stay";
    EXPECT_EQ(LevelRewards::LevelBonus(3), 60);
    EXPECT_EQ(LevelRewards::RevivePrice(4), 700);
}

}  // namespace

namespace {

// The Persian build for one test.
struct PersianBuild {
    // The destructor switches the setting off even if a failed assertion leaves the test early. It
    // sets false instead of the earlier value, so these objects must not be nested.
    PersianBuild() { Setting::isIran = true; }
    ~PersianBuild() { Setting::isIran = false; }
};

TEST(TextComponents, PersianPopupsShowShapedTextsInThePersianFontAndEasternDigitsOnTheHud) {
    // Declared before the scene, so the UI is built with the switch on and is destroyed before it
    // goes off.
    PersianBuild persian;
    PopupScene s;
    s.gm()->currentCoinEarn = 40;
    s.pm()->OpenPopupConfirm(LanguageController::AreYouSureToQuit(), [] {});
    s.Frames(2);
    auto* confirm = s.pm()->confirmPopup->GetComponent<ConfirmPopup>();
    EXPECT_EQ(confirm->okText->text(), LanguageController::OKText());
    // Without this check, the comparison above would also pass if both sides were still in
    // English.
    EXPECT_NE(confirm->okText->text(), "OK");
    std::vector<Text*> texts;
    s.pm()->confirmPopup->GetComponentsInChildren<Text>(texts, true);
    // The Persian faces, the bold one where the text was bold.
    const LanguageController* lc = LanguageController::Instance();
    auto persianFace = [lc](const Text* t) { return t->font() == lc->iranFont || t->font() == lc->iranBoldFont; };
    for (Text* t : texts) EXPECT_TRUE(persianFace(t)) << t->name() << ": " << t->font();
    // The 40 coins set above, written with Persian digits.
    EXPECT_EQ(s.gui()->coinText->text(), "\u06F4\u06F0");
    texts.clear();
    GameObject::Find("Canvas")->GetComponentsInChildren<Text>(texts, true);
    for (Text* t : texts) EXPECT_TRUE(persianFace(t)) << t->name() << ": " << t->font();
}

}  // namespace
