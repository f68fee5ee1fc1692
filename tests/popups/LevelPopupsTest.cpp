#include "popups/PopupScene.hpp"
#include "support/UiBoxes.hpp"

#include <SDL_events.h>

#include "engine/backend/EventHub.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/RectTransform.hpp"
#include "ui/BonusPopup.hpp"
#include "ui/HudBars.hpp"
#include "ui/LosePopup.hpp"
#include "ui/PausePopup.hpp"
#include "ui/SaveMePopup.hpp"
#include "ui/WinPopup.hpp"

namespace {

constexpr int kAnimFrames = 25;
// Until a result popup has counted everything up: reveal (2.833 s), counts and the pause between.
constexpr int kRevealDoneFrames = 180 + 3 * 60 + 10;

void StartLevel(PopupScene& s, int32_t level, int32_t earned, int32_t balance) {
    UserData::Instance()->currentLevel = level;
    UserData::Instance()->lastedLevel = level;
    s.gm()->currentCoinEarn = earned;
    CoinManager* c = CoinManager::Instance();
    c->DecreaseCoin(c->currentCoin);
    c->IncreaseCoin(balance);
}

TEST(LevelPopups, AWinPaysTheCoinsAndTheLevelBonusAndStoresThem) {
    struct Case {
        int32_t level, earned, paid, bonusShown;
    };
    for (const Case& c : {Case{3, 40, 100, 60}, Case{3, 0, 0, 60}, Case{7, 5, 145, 140}}) {
        PopupScene s;
        StartLevel(s, c.level, c.earned, 1000);
        s.gui()->OpenPopupWin();
        s.Frame();
        EXPECT_EQ(s.balance(), 1000 + c.paid) << c.level << "/" << c.earned;
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1000 + c.paid);
        EXPECT_TRUE(s.gm()->isGamePause);
        EXPECT_TRUE(UserData::Instance()->isRecentWin);
        s.Frames(kRevealDoneFrames);
        WinPopup* win = s.gui()->winPopup->GetComponent<WinPopup>();
        EXPECT_EQ(win->currentCoin, c.earned);
        EXPECT_EQ(win->bonusCoin, c.bonusShown);
        EXPECT_EQ(win->bonusCoinText->visibleText(), "Bonus: " + std::to_string(c.bonusShown));
        EXPECT_TRUE(win->earnX2Btn->activeSelf());
        // The x2 button hides itself; a watched video pays the reward once more, coins and bonus.
        s.Click("WinDoubleButton");
        s.Frames(40);
        EXPECT_FALSE(win->earnX2Btn->activeSelf());
        EXPECT_EQ(s.balance(), 1000 + c.paid + c.earned + c.bonusShown);
    }
}

// A result popup opened while the coin counter still climbs after the last pickup pays every coin
// picked up, and counts up to exactly that: the balance, the popup and the level's counter (which
// the run report reads) agree. The hero stands on the window once it has counted.
TEST(LevelPopups, AResultPaysEveryCoinPickedUpEvenWhileTheCoinCounterStillClimbs) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "lose");
        PopupScene s;
        StartLevel(s, 2, 30, 100);
        s.gm()->currentCoinDisplay = 50;  // the last pickup: the counter is on its way to 50
        if (won) s.gui()->OpenPopupWin();
        else s.gui()->OpenPopupLose();
        s.Frame();
        const int32_t bonus = won ? 40 : 0;
        EXPECT_EQ(s.balance(), 100 + 50 + bonus);
        s.gm()->currentCoinEarn = 50;  // the counter's climb arrives
        s.Frames(kRevealDoneFrames);
        EXPECT_EQ(s.balance(), 100 + 50 + bonus);
        if (won) {
            WinPopup* win = s.gui()->winPopup->GetComponent<WinPopup>();
            EXPECT_EQ(win->currentCoin, s.gm()->currentCoinEarn);
            EXPECT_EQ(win->bonusCoin, bonus);
            ASSERT_TRUE(win->skeleton && win->skeleton->valid());
            EXPECT_EQ(win->skeleton->state()->GetCurrent(0)->animationName(), "Idle");
        } else {
            LosePopup* lose = s.gui()->losePopup->GetComponent<LosePopup>();
            EXPECT_EQ(lose->currentCoinText->visibleText(), "Earn: 50");
            ASSERT_TRUE(lose->skeleton && lose->skeleton->valid());
            EXPECT_EQ(lose->skeleton->state()->GetCurrent(0)->animationName(), "Idle");
        }
    }
}

// A tap on a result popup, on its window or on the dimmed screen around it, while it waits for
// its reveal or counts, shows the final numbers at once; nothing is paid twice.
TEST(LevelPopups, ATapOnAResultPopupShowsTheFinalNumbersAtOnce) {
    struct Case {
        bool won;
        int tapAfterFrames;  // after the opening
        int x, y;            // window pixels
    };
    const int countingFrames = int(WinPopup::kRevealDelaySeconds * 60) + 20;
    for (const Case c : {Case{true, 10, 960, 200}, Case{true, countingFrames, 60, 360},
                         Case{false, 10, 60, 360}, Case{false, countingFrames, 960, 200}}) {
        SCOPED_TRACE(std::string(c.won ? "win" : "lose") + " tapped after " + std::to_string(c.tapAfterFrames));
        PopupScene s;
        StartLevel(s, 3, 40, 0);
        s.gm()->currentCoinDisplay = 40;
        if (c.won) s.gui()->OpenPopupWin();
        else s.gui()->OpenPopupLose();
        s.Frames(c.tapAfterFrames);
        const int32_t paid = s.balance();
        for (const bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = c.x;
            e.button.y = c.y;
            EventHub::Dispatch(e);
            s.Frame();
        }
        if (c.won) {
            WinPopup* win = s.gui()->winPopup->GetComponent<WinPopup>();
            EXPECT_EQ(win->currentCoinText->visibleText(), "Earn: 40");
            EXPECT_EQ(win->bonusCoinText->visibleText(), "Bonus: 60");
            EXPECT_TRUE(win->currentCoinPanel->activeSelf());
            EXPECT_TRUE(win->earnX2Btn->activeSelf());
            for (const auto& star : win->stars) EXPECT_FLOAT_EQ(star->transform()->localScale().x, 1.f);
        } else {
            LosePopup* lose = s.gui()->losePopup->GetComponent<LosePopup>();
            EXPECT_EQ(lose->currentCoinText->visibleText(), "Earn: 40");
            EXPECT_TRUE(lose->earnX2Btn->activeSelf());
        }
        EXPECT_EQ(s.balance(), paid);
        // The skipped reveal does not come back to count again.
        s.Frames(kRevealDoneFrames);
        EXPECT_EQ(s.balance(), paid);
        if (c.won) {
            EXPECT_EQ(s.gui()->winPopup->GetComponent<WinPopup>()->currentCoin, 40);
        }
        EXPECT_EQ(Popup::OpenPopupNames().size(), 1u);
    }
}

// The numbers on the coin plates (the result popups' counters, the HUD's coins and balance) stand
// clear of their coins and inside their plates, also when long, in both languages.
TEST(LevelPopups, TheCoinPlatesNumbersStandClearOfTheirCoins) {
    const bool saved = Setting::isIran;
    for (const bool persian : {false, true}) {
        SCOPED_TRACE(persian ? "Persian" : "English");
        Setting::isIran = persian;
        PopupScene s;
        StartLevel(s, 21, 9999, 123456);
        s.gm()->currentCoinDisplay = 9999;
        s.gui()->OpenPopupWin();
        s.Frames(kRevealDoneFrames);
        for (const char* name : {"EarnPanel", "BonusPanel", "CoinGUI", "AllCoinGUI"}) {
            SCOPED_TRACE(name);
            GameObject* plate = GameObject::Find(name);
            ASSERT_NE(plate, nullptr);
            Text* value = plate->transform()->Find("Value")->gameObject()->GetComponent<Text>();
            ASSERT_FALSE(value->text().empty());
            const Box ink = InkBox(value);
            const Box coin = ScreenBox(plate->transform()->Find("Coin")->gameObject());
            EXPECT_FALSE(ink.Overlaps(coin)) << value->visibleText() << " " << Describe(ink) << " over " << Describe(coin);
            EXPECT_TRUE(ink.Inside(ScreenBox(plate))) << value->visibleText() << " " << Describe(ink);
        }
    }
    Setting::isIran = saved;
}

// On a result popup nothing covers anything else once it has counted: its buttons, its counters
// and the hero (who steps aside for the first-offer button), in both languages.
TEST(LevelPopups, OnAResultPopupNothingCoversAnythingElse) {
    const bool saved = Setting::isIran;
    for (const bool persian : {false, true})
        for (const bool won : {true, false})
            for (const bool lostBefore : {false, true}) {
                SCOPED_TRACE(std::string(persian ? "Persian " : "English ") + (won ? "win" : "lose") +
                             (lostBefore ? ", lost before" : ""));
                Setting::isIran = persian;
                PopupScene s;
                if (lostBefore) UserData::Instance()->SetFirstLose(true);
                StartLevel(s, 3, 40, 0);
                GameObject* popup = won ? s.gui()->winPopup.Get() : s.gui()->losePopup.Get();
                popup->SetActive(true);
                s.Frames(kRevealDoneFrames);
                std::vector<std::pair<std::string, Box>> parts;
                std::vector<Button*> buttons;
                popup->GetComponentsInChildren<Button>(buttons, false);
                for (Button* b : buttons)
                    if (b->gameObject() != popup) parts.emplace_back(b->gameObject()->name(), ScreenBox(b->gameObject()));
                for (const char* name : {"EarnPanel", "BonusPanel", "HeroFigure"})
                    if (Transform* t = popup->transform()->Find("Content")->Find(name); t && t->gameObject()->activeInHierarchy())
                        parts.emplace_back(name, ScreenBox(t->gameObject()));
                EXPECT_GE(parts.size(), won ? 7u : 6u);
                for (size_t i = 0; i < parts.size(); ++i)
                    for (size_t j = i + 1; j < parts.size(); ++j)
                        EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second))
                            << parts[i].first << " " << Describe(parts[i].second) << " covers " << parts[j].first << " "
                            << Describe(parts[j].second);
            }
    Setting::isIran = saved;
}

// The bonus banner's caption stands between its bolt and its button, in both languages.
TEST(LevelPopups, TheBonusBannersCaptionStandsClearOfItsBoltAndButton) {
    const bool saved = Setting::isIran;
    for (const bool persian : {false, true}) {
        SCOPED_TRACE(persian ? "Persian" : "English");
        Setting::isIran = persian;
        PopupScene s;
        UserData::Instance()->currentLevel = BonusPopup::kFirstLevel;
        s.Frames(120 + 70);  // opened at 2 s, slid in for 1 s
        GameObject* banner = s.gui()->bonusPopup.Get();
        ASSERT_TRUE(banner && banner->activeInHierarchy());
        Text* caption = banner->transform()->Find("BonusText")->gameObject()->GetComponent<Text>();
        ASSERT_FALSE(caption->text().empty());
        const Box ink = InkBox(caption);
        EXPECT_EQ(caption->lineCount(), 1);
        for (const char* part : {"Icon", "BonusEnergyButton"}) {
            const Box box = ScreenBox(banner->transform()->Find(part)->gameObject());
            EXPECT_FALSE(ink.Overlaps(box)) << caption->visibleText() << " " << Describe(ink) << " over " << part << " "
                                            << Describe(box);
        }
        EXPECT_TRUE(ink.Inside(ScreenBox(banner))) << Describe(ink);
    }
    Setting::isIran = saved;
}

// Two seconds into a level the bonus banner is opened: from the fifth level on it slides down
// into view, stays five seconds and slides away; before that it stays out of sight. It never
// counts as an open popup.
TEST(LevelPopups, TheBonusBannerSlidesInFromTheFifthLevelAndAwayAgain) {
    for (const int32_t level : {4, 5}) {
        SCOPED_TRACE(level);
        PopupScene s;
        UserData::Instance()->currentLevel = level;
        GameObject* banner = s.gui()->bonusPopup.Get();
        ASSERT_NE(banner, nullptr);
        const float top = banner->transform()->localPosition().y;
        const bool slides = level >= BonusPopup::kFirstLevel;
        // Edges against the top of the screen (its anchor): out of sight at rest, whole when slid in.
        const RectTransform* rt = banner->GetComponent<RectTransform>();
        ASSERT_NE(rt, nullptr);
        const float bottomEdge = top - rt->pivot.y * rt->sizeDelta.y;
        EXPECT_GE(bottomEdge, 0.f);
        EXPECT_LE(bottomEdge + rt->sizeDelta.y - BonusPopup::kSlidePixels, 0.f);
        s.Frames(110);
        EXPECT_FALSE(banner->activeSelf());
        s.Frames(10 + 60 + 10);  // opened at 2 s, slid for 1 s
        EXPECT_TRUE(banner->activeSelf());
        EXPECT_NEAR(banner->transform()->localPosition().y, slides ? top - BonusPopup::kSlidePixels : top, 0.5f);
        EXPECT_EQ(Popup::currentStep, 0);
        s.Frames(5 * 60 + 60 + 10);
        EXPECT_EQ(banner->activeSelf(), !slides);
        EXPECT_NEAR(banner->transform()->localPosition().y, top, 0.5f);
    }
}

TEST(LevelPopups, ALossPaysOnlyTheCoinsAndRecordsTheFirstDefeat) {
    PopupScene s;
    StartLevel(s, 5, 25, 10);
    ASSERT_FALSE(UserData::Instance()->IsAlreadyFirstLose());
    s.gui()->OpenPopupLose();
    s.Frame();
    EXPECT_EQ(s.balance(), 35);
    EXPECT_TRUE(s.gm()->isGameOver);
    EXPECT_TRUE(UserData::Instance()->IsAlreadyFirstLose());
    LosePopup* lose = s.gui()->losePopup->GetComponent<LosePopup>();
    EXPECT_FALSE(lose->firstOfferBtn->activeSelf()) << "never at the first defeat";
    s.Frames(kRevealDoneFrames);
    EXPECT_EQ(lose->currentCoinText->visibleText(), "Earn: 25");
}

TEST(LevelPopups, AnEndlessRunRecordsOnlyABetterScore) {
    for (int32_t best : {100, 500, 900}) {
        PopupScene s;
        PlayerPrefs::SetInt("BestScoreEndless", best);
        s.gm()->isEndlessMode = true;
        s.gm()->currentScore = 500;
        s.gui()->OpenPopupLose();
        s.Frames(kRevealDoneFrames);
        EXPECT_EQ(PlayerPrefs::GetInt("BestScoreEndless"), std::max(best, 500));
        LosePopup* lose = s.gui()->losePopup->GetComponent<LosePopup>();
        ASSERT_TRUE(lose->scorePannel->activeSelf());
        EXPECT_EQ(lose->scorePannel->transform()->Find("ScoreText")->gameObject()->GetComponent<Text>()->text(), "Score:  500");
    }
}

TEST(LevelPopups, TheReviveIsPaidWithCoinsOnceAndRefusedWhenTheyFallShort) {
    PopupScene s;
    StartLevel(s, 4, 0, 650);
    s.hp()->currentHP = 0;
    s.gm()->isGameOver = true;
    s.gui()->OpenPopupSaveMe();
    s.Frames(kAnimFrames);
    EXPECT_EQ(Time::timeScale(), 0.f);
    SaveMePopup* save = s.gui()->saveMePopup->GetComponent<SaveMePopup>();
    EXPECT_EQ(save->coin->text(), "700");
    // 650 of 700: a notice, nothing paid, still open and clickable.
    s.Click("SaveMeButton");
    s.Frame();
    EXPECT_EQ(s.balance(), 650);
    EXPECT_TRUE(s.gui()->saveMePopup->activeSelf());
    EXPECT_FALSE(save->isClicked);
    CoinManager::Instance()->IncreaseCoin(100);
    s.Click("SaveMeButton");
    s.Frame();
    EXPECT_EQ(s.balance(), 50);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 50);
    EXPECT_TRUE(UserData::Instance()->wasUsingSaveUs);
    EXPECT_EQ(s.hp()->currentHP, s.hp()->maxHP);
    EXPECT_TRUE(s.hp()->isImmortal);
    EXPECT_FALSE(s.gm()->isGameOver);
    EXPECT_FALSE(s.gm()->isGamePause);
    s.Until([&] { return !s.gui()->saveMePopup->activeSelf(); });
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(Popup::currentStep, 0);
}

TEST(LevelPopups, CancellingTheReviveOpensTheLoseAndTheNextSceneCountsNoPopup) {
    PopupScene s;
    StartLevel(s, 2, 12, 0);
    s.gui()->OpenPopupSaveMe();
    s.Frames(5);
    // Cancelled during the zoom: time must not stop under the lose popup.
    s.Click("SaveMeCancelButton");
    s.Frames(kAnimFrames);
    EXPECT_FALSE(s.gui()->saveMePopup->activeSelf());
    EXPECT_TRUE(s.gui()->losePopup->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(s.balance(), 12);
    EXPECT_EQ(Popup::currentStep, 2) << "the revive was hidden without closing";
    // Replay leaves through the fading panel without closing anything.
    s.Click("LoseReplayButton");
    ASSERT_GE(s.Until([&] { return s.scene() == PopupScene::kLevel && !s.gui()->losePopup->activeSelf() && Time::frameCount() > 0; }, 600), 0);
    s.Frames(120);
    EXPECT_EQ(Popup::currentStep, 0);
    EXPECT_FALSE(UserData::Instance()->wasUsingSaveUs);
    // So the back key pauses the fresh level.
    s.Back();
    s.Frames(2);
    EXPECT_TRUE(s.gui()->pausePopup->activeSelf());
}

TEST(LevelPopups, WinningThenGoingOnLeavesNoPopupCountedInTheNextScene) {
    PopupScene s;
    s.gui()->OpenPopupWin();
    s.Frames(kAnimFrames);
    ASSERT_EQ(Popup::currentStep, 1);
    s.Click("WinNextButton");
    s.Click("WinNextButton");
    ASSERT_GE(s.Until([&] { return s.scene() == "MapSelection"; }, 600), 0);
    s.Frames(60);
    EXPECT_EQ(Popup::currentStep, 0);
    EXPECT_EQ(Popup::OpenPopupNames().size(), 0u);
}

TEST(LevelPopups, TheSwitchesAreStoredThroughTheSaveData) {
    PopupScene s;
    ASSERT_EQ(PlayerPrefs::GetInt("Music", 1), 1);
    s.Click("MusicButton");
    s.Click("FXButton");
    s.Frame();
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundFX", 1), 0);
    EXPECT_EQ(s.gui()->music->spritePath(), "art/ui/icon_music_off.svg");
    // The pause popup shows and flips the same switches.
    s.gui()->OpenPopupPause();
    s.Frames(kAnimFrames);
    PausePopup* pause = s.gui()->pausePopup->GetComponent<PausePopup>();
    EXPECT_EQ(pause->fx->spritePath(), "art/ui/icon_speaker_off.svg");
    s.Click("PauseMusicButton");
    s.Frame();
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 0), 1);
    EXPECT_EQ(pause->music->spritePath(), "art/ui/icon_music_on.svg");
}

TEST(LevelPopups, TheBarsFollowTheHeroAndLabelWholeNumbers) {
    struct Case {
        int32_t hp;
        float energy;
        const char* hpLabel;
        const char* energyLabel;
        float hpScale, energyScale;
    };
    const Case cases[] = {
        {0, 37.5f, "0 / 200", "38 / 200", 0.f, 37.5f / 200.f},
        {-7, 36.5f, "0 / 200", "36 / 200", 0.f, 36.5f / 200.f},
        {150, 200.4f, "150 / 200", "200 / 200", 0.75f, 1.f},
    };
    for (const Case& c : cases) {
        PopupScene s;
        s.hp()->currentHP = c.hp;
        s.hp()->energySpeed = 0;
        s.hp()->currentEnergy = c.energy;
        s.Frame();
        auto* hpBar = GameObject::FindObjectOfType<HeathBar>();
        auto* energyBar = GameObject::FindObjectOfType<EnergyBar>();
        EXPECT_EQ(hpBar->text->text(), c.hpLabel);
        EXPECT_EQ(energyBar->text->text(), c.energyLabel);
        EXPECT_FLOAT_EQ(hpBar->transform()->localScale().x, c.hpScale);
        EXPECT_FLOAT_EQ(energyBar->transform()->localScale().x, c.energyScale);
    }
}

TEST(LevelPopups, TheHiddenSequenceWinsOnceAndAPressOutOfTurnStartsItOver) {
    PopupScene s;
    for (const char* b : {"HiddenTopLeft", "HiddenTopLeft", "HiddenMid", "HiddenTopLeft", "HiddenMid", "HiddenMid",
                          "HiddenTopRight", "HiddenTopRight"}) {
        s.Click(b);
        s.Frame();
    }
    EXPECT_FALSE(s.gui()->winPopup->activeSelf()) << "the fourth press broke the sequence";
    for (const char* b : {"HiddenTopLeft", "HiddenTopLeft", "HiddenMid", "HiddenMid", "HiddenTopRight", "HiddenTopRight"}) {
        s.Click(b);
        s.Frame();
    }
    EXPECT_TRUE(s.gui()->winPopup->activeSelf());
    EXPECT_EQ(Popup::currentStep, 1);
}

TEST(LevelPopups, PausingStopsTimeAndLeavingThroughHomeGoesToTheLevelMap) {
    PopupScene s;
    s.Click("PauseButton");
    s.Frames(kAnimFrames);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(s.gm()->isGamePause);
    UserData::Instance()->wasUsingSaveUs = true;
    s.Click("PauseHomeButton");
    s.Click("PauseHomeButton");
    s.Frame();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(UserData::Instance()->wasUsingSaveUs);
    ASSERT_GE(s.Until([&] { return s.scene() == "MapSelection"; }, 600), 0);
    s.Frames(30);
    EXPECT_EQ(Popup::currentStep, 0);
}

}  // namespace

namespace {

// What the hero does when his HP runs out: the revive offer while it is unused, else the loss.
void Die(PopupScene& s) {
    s.hp()->currentHP = 0;
    if (UserData::Instance()->CanSaveMe()) s.gui()->OpenPopupSaveMe();
    else s.gui()->OpenPopupLose();
    s.gm()->isGameOver = true;
}

TEST(LevelPopups, LoseReviveAndLoseAgainPaysTheReviveOnceAndTheCoinsOnce) {
    PopupScene s;
    StartLevel(s, 4, 30, 1000);
    Die(s);
    s.Frames(kAnimFrames);
    s.Click("SaveMeButton");
    s.Until([&] { return !s.gui()->saveMePopup->activeSelf(); });
    EXPECT_EQ(s.balance(), 1000 - 700);
    EXPECT_EQ(Popup::currentStep, 0);
    // The second death of the attempt goes straight to the loss.
    Die(s);
    s.Frame();
    EXPECT_FALSE(s.gui()->saveMePopup->activeSelf());
    EXPECT_TRUE(s.gui()->losePopup->activeSelf());
    EXPECT_EQ(s.balance(), 1000 - 700 + 30);
    // Replaying is a new attempt: the revive is offered again.
    s.Frames(kAnimFrames);
    s.Click("LoseReplayButton");
    ASSERT_GE(s.Until([&] { return !GameObject::Find("LosePopup") && s.scene() == PopupScene::kLevel; }, 600), 0);
    EXPECT_TRUE(UserData::Instance()->CanSaveMe());
}

}  // namespace
