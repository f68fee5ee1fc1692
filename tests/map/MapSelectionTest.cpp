// The level map run headless: its button states for the progression's edge cases, the unlock
// animation timed by the engine's frames, and what its buttons and keys lead to.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Constants.hpp"
#include "core/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "support/SceneHarness.hpp"
#include "support/UiBoxes.hpp"
#include "ui/Popup.hpp"
#include "world/CoinManager.hpp"
#include "world/MapScroller.hpp"
#include "world/MapSelection.hpp"

#include <SDL_keycode.h>

#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"

namespace {

// Drives the MapSelection scene through a scene harness and checks what the player would see and
// where the controls lead. MapGame::Open stores the progression, wakes UserData, sets its fields
// and loads the scene, in that order; a test then steps frames and reads back states, sprites or
// the active scene. Looks condenses the level states into one string, and Watch records the frame
// at which a condition first held, to be compared with F's conversion of seconds. LookOf casts the
// report's state numbers straight to Look, so the order of these values must match the report's.
// The closing tests measure screen boxes at several window widths and check the captions' font.
enum class Look { Hidden, Locked, NextBoss, Open, Completed };
// Looks takes its letters from the first character of these names, so the first letters must stay
// distinct. The "n" of "next boss" is the one it swaps, for "b".
const char* Name(Look l) {
    switch (l) {
    case Look::Hidden: return "hidden";
    case Look::Locked: return "locked";
    case Look::NextBoss: return "next boss";
    case Look::Open: return "open";
    case Look::Completed: return "completed";
    }
    return "?";
}

// Accepts null and an index past the end, so lookups can be chained: a missing button gives a null
// flag, which gives a null portrait.
GameObject* Child(GameObject* go, size_t i) {
    return go && i < go->transform()->children().size() ? go->transform()->children()[i]->gameObject() : nullptr;
}
// An absent object or Image gives an empty string, so a comparison with a real sprite path fails
// instead of crashing.
std::string Sprite(GameObject* go) {
    Image* image = go ? go->GetComponent<Image>() : nullptr;
    return image ? image->spritePath() : "";
}

// Has no constructor and so stays an aggregate: a test that needs another window size can write
// MapGame m{SceneHarness(1, config)}.
struct MapGame {
    SceneHarness game;

    // Stores the progression and opens the map (the store is read when UserData first wakes).
    // A `current` of kAsStored keeps what UserData made of the store.
    static constexpr int kAsStored = -1000;
    void Open(int lasted, int current, bool recentWin = false) {
        PlayerPrefs::SetInt("VersionCode", 1);
        PlayerPrefs::SetInt("LastestLevel", lasted);
        UserData* user = UserData::Instance();
        if (current != kAsStored) user->currentLevel = current;
        // Set before the scene loads, because the unlock animation is timed from the map's first
        // frame.
        user->isRecentWin = recentWin;
        Reload();
    }
    // Also reopens the map in mid-test with the progression kept. A failed ASSERT leaves only this
    // function, so the calling test carries on. The single frame run here is the one Watch does
    // not count.
    void Reload() {
        ASSERT_TRUE(game.Load("MapSelection"));
        game.Frames(1);
    }
    // Looked up on each call, so after a Reload it finds the new scene's map; a pointer kept from
    // before would belong to the old one.
    MapSelection* map() { return GameObject::FindObjectOfType<MapSelection>(); }
    GameObject* Button(int n) { return map()->LevelButton(n); }
    // The tests rely on the order of a level button's children: flag, play control, notice. The
    // flag's own first child is the boss portrait.
    GameObject* Flag(int n) { return Child(Button(n), 0); }
    // Child 1 is the play control; a level still being built shows its notice (child 2) instead.
    bool Playable(int n) {
        GameObject* b = Button(n);
        return (Child(b, 1) && Child(b, 1)->activeInHierarchy()) || (Child(b, 2) && Child(b, 2)->activeInHierarchy());
    }
    // As the map reports it (the run report shows the same).
    Look LookOf(int n) {
        for (const LevelMapReport::Button& b : map()->ReportMap().buttons)
            if (b.name == "Level" + std::to_string(n)) return Look(int(b.state));
        // A level that the report leaves out counts as hidden.
        return Look::Hidden;
    }
    int Ring() {
        GameObject* b = map()->RingButton();
        // Skips the five letters of "Level", so "Level12" gives 12. Zero stands for no ring.
        return b ? std::atoi(b->name().c_str() + 5) : 0;
    }
    std::string Portrait(int n) { return Sprite(Child(Flag(n), 0)); }
    bool EndlessShown() {
        GameObject* e = map()->LevelButton("Endless");
        return e && e->activeSelf();
    }
    std::string Scene() { return game.engine().scenes().GetActiveScene()->name(); }
};

// Level by level, written as a string: h hidden, l locked, b next boss, o open, c completed.
std::string Looks(MapGame& m) {
    std::string s;
    // With level 5 reached, levels 1 to 4 give "c", 5 gives "o", boss 6 gives "b" and the fifteen
    // after it give "h".
    for (int n = 1; n <= UserData::NUMBER_OF_LEVEL; ++n) s += Name(m.LookOf(n))[0] == 'n' ? 'b' : Name(m.LookOf(n))[0];
    return s;
}

TEST(MapSelectionTest, ButtonStatesFollowTheProgression) {
    // The bosses are 6, 10, 16 and 21, and levels show only up to the next boss not yet won. With
    // 8 reached, 1 to 7 are completed, 8 is open, 9 is locked, 10 is the next boss and the rest
    // are hidden; with boss 6 itself reached, nothing after it shows. The letters follow the level
    // reached, while the ring follows the current level, as the replay case (8 reached, 3 current)
    // shows.
    const struct {
        const char* what;
        int lasted, current;
        const char* looks;  // levels 1..21
        int ring;
        bool endless;
    } cases[] = {
        {"fresh install", 1, 1, "ollllbhhhhhhhhhhhhhhh", 1, false},
        {"level 5 reached", 5, 5, "ccccobhhhhhhhhhhhhhhh", 5, false},
        {"boss 6 reached", 6, 6, "cccccohhhhhhhhhhhhhhh", 6, false},
        {"past the first boss", 8, 8, "cccccccolbhhhhhhhhhhh", 8, true},
        {"replaying an old level", 8, 3, "cccccccolbhhhhhhhhhhh", 3, true},
        {"boss 16 reached", 16, 16, "cccccccccccccccohhhhh", 16, true},
        {"last boss reached", 21, 21, "cccccccccccccccccccco", 21, true},
        {"everything won", 22, 22, "ccccccccccccccccccccc", 0, true},
        {"stored level beyond the game", 999, MapGame::kAsStored, "ccccccccccccccccccccc", 0, true},
        {"stored level below the game", -7, MapGame::kAsStored, "ollllbhhhhhhhhhhhhhhh", 1, false},
        {"stored level 22", 22, MapGame::kAsStored, "ccccccccccccccccccccc", 0, true},
    };
    for (const auto& c : cases) {
        // A new game for each case: UserData reads the store when it first wakes, so the cases
        // that keep the stored value depend on a fresh start.
        MapGame m;
        m.Open(c.lasted, c.current);
        EXPECT_EQ(Looks(m), c.looks) << c.what;
        EXPECT_EQ(m.Ring(), c.ring) << c.what;
        EXPECT_EQ(m.EndlessShown(), c.endless) << c.what;
        const UserData* user = UserData::Instance();
        EXPECT_GE(user->lastedLevel, 1) << c.what;
        // One past the last level is a legal value and means everything is won. A stored 999 has
        // to come out no higher than that, and a stored -7 no lower than 1.
        EXPECT_LE(user->lastedLevel, UserData::NUMBER_OF_LEVEL + 1) << c.what;
    }
}

TEST(MapSelectionTest, BossLevelsShowTheirPortraitOnceReached) {
    MapGame m;
    // With 12 reached, bosses 6 and 10 are beaten and 16 is next, so one set-up covers both known
    // portraits and the unknown one.
    m.Open(12, 12);
    EXPECT_EQ(m.Portrait(6), m.map()->imageBosses[0]);
    EXPECT_EQ(m.Portrait(10), m.map()->imageBosses[1]);
    EXPECT_EQ(m.Portrait(16), "art/map/boss_unknown.svg");  // the next boss, not yet met
    // Won boss levels carry the big red flag, ordinary ones the small: 10 is a boss, 11 is not.
    EXPECT_EQ(Sprite(m.Flag(10)), m.map()->redFlagBig);
    EXPECT_EQ(Sprite(m.Flag(11)), m.map()->redFlag);
}

// Frame (after the map's first) at which each watched condition first held.
std::map<std::string, int> Watch(MapGame& m, int frames, const std::map<std::string, std::function<bool()>>& events) {
    std::map<std::string, int> first;
    for (int f = 1; f <= frames; ++f) {
        m.game.Frames(1);
        // Conditions are tested after the frame has run, and no more once they have held. One that
        // never holds is absent from the result, so callers must check for it before using at(),
        // which throws on a missing key.
        for (const auto& [name, happened] : events)
            if (!first.count(name) && happened()) first[name] = f;
    }
    return first;
}

// Seconds of the unlock animation as frames of 1/60 s after the map's first frame (the first
// frame starts the clocks; a delay of d seconds completes on its ceil(d * 60)-th frame).
constexpr int F(float seconds) { return int(seconds * 60.f + 0.999f); }

TEST(MapSelectionTest, FirstWinOfFiveOpensTheBossLevelWithItsBurst) {
    MapGame m;
    m.Open(5, 5, true);
    EXPECT_EQ(m.LookOf(5), Look::Open);
    // The glow is missing before it appears as well as after it ends, so "glow gone" also asks for
    // the red flag; without that it would hold on the first frame.
    const auto at = Watch(m, 360, {
        {"red flag", [&] { return Sprite(m.Flag(5)) == m.map()->redFlag; }},
        {"glow", [&] { return GameObject::Find("FlagBlur(Clone)") != nullptr; }},
        {"glow gone", [&] { return GameObject::Find("FlagBlur(Clone)") == nullptr && Sprite(m.Flag(5)) == m.map()->redFlag; }},
        {"level 6 unlocked", [&] { return UserData::Instance()->lastedLevel == 6; }},
        {"burst", [&] { return GameObject::Find("FX_Flag_EnableBoss(Clone)") != nullptr; }},
        {"portrait", [&] { return m.Portrait(6) == m.map()->imageBosses[0]; }},
        {"ring on 6", [&] { return m.Ring() == 6; }},
        {"playable 6", [&] { return m.Playable(6); }},
    });
    for (const char* e : {"red flag", "glow", "glow gone", "level 6 unlocked", "burst", "portrait", "ring on 6", "playable 6"})
        ASSERT_TRUE(at.count(e)) << e;
    // F(1.5f) is int(90 + 0.999) = 90, so the flag must turn red on exactly the 90th frame after
    // the map's first.
    EXPECT_EQ(at.at("red flag"), F(1.5f));
    EXPECT_EQ(at.at("glow"), F(1.5f));
    EXPECT_NEAR(at.at("glow gone"), F(2.5f), 2);
    EXPECT_EQ(at.at("level 6 unlocked"), F(3.5f));
    EXPECT_EQ(at.at("burst"), F(3.5f));
    // Measured from the burst rather than from the start, so an error in the earlier steps does
    // not add to this one. Half a second is 30 frames, and the ring's full second is 60.
    EXPECT_NEAR(at.at("portrait") - at.at("burst"), F(0.5f), 1);
    EXPECT_NEAR(at.at("ring on 6") - at.at("burst"), F(1.f), 1);
    EXPECT_EQ(at.at("playable 6"), at.at("ring on 6"));
    EXPECT_FALSE(UserData::Instance()->isRecentWin);
    // The win is used up and the new level written to the store, so opening the map again must not
    // replay the animation.
    EXPECT_EQ(PlayerPrefs::GetInt("LastestLevel"), 6);
}

TEST(MapSelectionTest, FirstWinOfAnOrdinaryLevelDropsTheNextFlag) {
    MapGame m;
    m.Open(2, 2, true);
    const auto at = Watch(m, 360, {
        {"level 3 unlocked", [&] { return UserData::Instance()->lastedLevel == 3; }},
        {"flag hidden", [&] { return m.LookOf(3) != Look::Locked && m.Flag(3) && !m.Flag(3)->activeSelf(); }},
        {"flag back", [&] { return m.Flag(3) && m.Flag(3)->activeSelf(); }},
        {"ring on 3", [&] { return m.Ring() == 3; }},
        {"dust", [&] { return GameObject::Find("FX_Dust_Flag(Clone)") != nullptr; }},
    });
    for (const char* e : {"level 3 unlocked", "flag hidden", "flag back", "ring on 3", "dust"}) ASSERT_TRUE(at.count(e)) << e;
    const int step = at.at("level 3 unlocked");
    EXPECT_EQ(step, F(3.5f));
    // Level 3 has to lose its flag in the same frame that unlocks it; a later frame would show the
    // flag standing there before it drops in.
    EXPECT_EQ(at.at("flag hidden"), step);
    // Punch 0.5 s, then 0.3 s before the flag shows, then its 0.1 s drop; the ring and dust on landing.
    EXPECT_NEAR(at.at("flag back") - step, F(0.8f), 1);
    // In frames, the unlock falls on 210, the flag returns near 258 (0.8 s is 48 frames) and the
    // landing comes near 264.
    EXPECT_NEAR(at.at("ring on 3") - at.at("flag back"), F(0.1f), 1);
    EXPECT_EQ(at.at("dust"), at.at("ring on 3"));
    EXPECT_EQ(m.LookOf(3), Look::Open);
}

TEST(MapSelectionTest, FirstWinOfSixRevealsTheNextWorldOneByOne) {
    MapGame m;
    m.Open(6, 6, true);
    std::map<std::string, std::function<bool()>> events;
    // `n` is captured by value because the loop changes it, and the conditions run later, inside
    // Watch.
    for (int n = 7; n <= 10; ++n) events["shown " + std::to_string(n)] = [&m, n] { return m.LookOf(n) != Look::Hidden; };
    // Level 10's flag stands there as the next boss, is taken away, and drops in again.
    bool taken = false;
    events["flag 10"] = [&m, &taken] {
        const bool shown = m.Flag(10) && m.Flag(10)->activeInHierarchy();
        // Remembers across frames that the flag was missing at least once; until then a visible
        // flag does not count. This works because Watch calls the condition after each frame until
        // it returns true.
        taken |= !shown;
        return taken && shown;
    };
    events["ring on 7"] = [&m] { return m.Ring() == 7; };
    events["playable 7"] = [&m] { return m.Playable(7); };
    // The steps checked below add up to about 210 + 36 + 45 + 54 + 60 + 33 = 438 frames, with the
    // ring still to come, so the 360 frames used by the other tests would be too few.
    const auto at = Watch(m, 600, events);
    for (const auto& [name, _] : events) ASSERT_TRUE(at.count(name)) << name;
    const int start = at.at("shown 7");
    EXPECT_NEAR(start, F(3.5f), 1);
    // Each button punches for 0.5 s, then the pause grows: 0.1, 0.25, 0.4 s.
    EXPECT_NEAR(at.at("shown 8") - start, F(0.6f), 1);
    EXPECT_NEAR(at.at("shown 9") - at.at("shown 8"), F(0.75f), 1);
    EXPECT_NEAR(at.at("shown 10") - at.at("shown 9"), F(0.9f), 1);
    EXPECT_NEAR(at.at("flag 10") - at.at("shown 10"), F(1.f), 1);
    EXPECT_NEAR(at.at("playable 7") - at.at("flag 10"), F(0.55f), 2);
    EXPECT_GT(at.at("ring on 7"), at.at("playable 7"));
    EXPECT_EQ(m.LookOf(7), Look::Open);
    EXPECT_EQ(m.LookOf(8), Look::Locked);
    EXPECT_EQ(m.LookOf(9), Look::Locked);
    EXPECT_EQ(m.LookOf(10), Look::NextBoss);
    // Level 7 is now the one reached, and a map opened at that point offers the endless mode,
    // which a map opened at 6 does not.
    m.Reload();
    EXPECT_TRUE(m.EndlessShown());
}

TEST(MapSelectionTest, FirstWinOfFourOffersTheSkinAfterTheUnlock) {
    MapGame m;
    m.Open(4, 4, true);
    EXPECT_TRUE(m.map()->isUnlockSkin);
    // Stops at frame 208, two short of the unlock on frame 210. The three frames run next end at
    // 211, just past it, so the message must appear with the unlock and not before.
    m.game.Frames(F(3.5f) - 2);
    EXPECT_EQ(Popup::currentStep, 0);
    m.game.Frames(3);
    EXPECT_EQ(UserData::Instance()->lastedLevel, 5);
    EXPECT_EQ(Popup::currentStep, 1);  // the unlock-skin message
    EXPECT_TRUE(m.map()->isUnlockSkin);
}

TEST(MapSelectionTest, WinningLevel21CompletesTheMapAndUnlocksNothingMore) {
    MapGame m;
    m.Open(21, 21, true);
    // 240 frames, enough to pass the unlock step at 210.
    m.game.Frames(F(4.f));
    EXPECT_EQ(Sprite(m.Flag(21)), m.map()->redFlagBig);
    // 22 is one past the last level, the value for a finished game, so no button is left to open
    // or to carry the ring.
    EXPECT_EQ(UserData::Instance()->lastedLevel, 22);
    EXPECT_FALSE(UserData::Instance()->isRecentWin);
    m.Reload();
    EXPECT_EQ(Looks(m), std::string(21, 'c'));
    EXPECT_EQ(m.Ring(), 0);
}

TEST(MapSelectionTest, AnOldLevelWonAgainShowsNoAnimation) {
    MapGame m;
    // Open leaves isRecentWin false unless told otherwise, which is how a win on an already beaten
    // level reaches the map.
    m.Open(8, 3);
    const std::string before = Looks(m);
    // 300 frames go well beyond frame 210, where an unlock would have happened.
    m.game.Frames(F(5.f));
    EXPECT_EQ(Looks(m), before);
    EXPECT_EQ(UserData::Instance()->lastedLevel, 8);
}

TEST(MapSelectionTest, LevelsCannotStartWhileTheAnimationRuns) {
    MapGame m;
    m.Open(1, 1, true);
    m.game.Frames(30);
    // The click itself is delivered, so it is the map that must ignore it. It falls on frame 30,
    // and the 120 frames after it end at 150, still before the unlock at 210.
    EXPECT_TRUE(VirtualButtons::Click("PlayLevel1"));
    m.game.Frames(120);
    EXPECT_EQ(m.Scene(), "MapSelection");
    // An ignored click must leave no mark, or the later click that has to start the level could be
    // refused.
    EXPECT_FALSE(m.map()->isClicked);
    m.game.Frames(F(3.f));  // unlocked: level 2 is still being built, level 1 plays
    EXPECT_TRUE(VirtualButtons::Click("PlayLevel1"));
    m.game.Frames(150);
    EXPECT_EQ(m.Scene(), "Level1");
    EXPECT_EQ(UserData::Instance()->currentLevel, 1);
}

TEST(MapSelectionTest, ButtonsAndKeysLeadWhereTheySay) {
    // Going back to the menu keeps the current level at the 8 given to Open, while starting a
    // level or the endless mode overwrites it. That is why the expected number differs between the
    // cases.
    const struct {
        const char* what;
        std::function<void()> act;
        const char* scene;
        int currentLevel;
    } cases[] = {
        {"back key", [] { VirtualButtons::Back(); }, "Menu", 8},  // heard in the frame that follows
        {"home button", [] { VirtualButtons::Click("MapHomeButton"); }, "Menu", 8},
        {"endless", [] { VirtualButtons::Click("PlayEndless"); }, "Endless", MapSelection::kEndlessLevel},
        {"an open level", [] { VirtualButtons::Click("PlayLevel1"); }, "Level1", 1},
    };
    for (const auto& c : cases) {
        MapGame m;
        m.Open(8, 8);
        c.act();
        m.game.engine().Frame(SceneHarness::kFrame);
        // Allows over three seconds for the change of scene to finish before the active one is
        // read.
        m.game.Frames(200);
        EXPECT_EQ(m.Scene(), c.scene) << c.what;
        EXPECT_EQ(UserData::Instance()->currentLevel, c.currentLevel) << c.what;
    }
}

TEST(MapSelectionTest, ALevelStillBeingBuiltSaysComingSoon) {
    MapGame m;
    int pending = 0;  // the first level without a map yet
    // Counting down makes the last match win, so `pending` ends as the lowest unbuilt level. Level
    // 1 is left out of the search.
    for (int n = UserData::NUMBER_OF_LEVEL; n >= 2; --n)
        if (MapSelection::IsComingSoon(n)) pending = n;
    if (pending == 0) GTEST_SKIP() << "every level is built";
    m.Open(pending, pending);
    EXPECT_EQ(m.LookOf(pending), Look::Open);
    GameObject* play = Child(m.Button(pending), 1);
    GameObject* soon = Child(m.Button(pending), 2);
    ASSERT_TRUE(play && soon);
    EXPECT_FALSE(play->activeSelf());
    EXPECT_TRUE(soon->activeSelf());
    EXPECT_TRUE(VirtualButtons::Click("SoonLevel" + std::to_string(pending)));
    m.game.Frames(5);
    EXPECT_NE(GameObject::Find("TextInfo"), nullptr);
    EXPECT_EQ(m.Scene(), "MapSelection");
    // The notice must not count as a started level, so the map stays ready for the next click.
    EXPECT_FALSE(m.map()->isClicked);
}

TEST(MapSelectionTest, CoinsAndTheUpgradeBadgeFollowTheBalance) {
    MapGame m;
    m.Open(3, 3);
    GameObject* badge = Child(GameObject::Find("UpgradeButton"), 0);
    ASSERT_NE(badge, nullptr);
    // The badge starts hidden because the balance is 0, as the total of 100 after adding 100
    // confirms.
    m.game.Frames(2);
    EXPECT_FALSE(badge->activeSelf());
    CoinManager::Instance()->IncreaseCoin(100);  // the energy upgrade costs 100
    m.game.Frames(2);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(m.map()->coinText->text(), "100");
}

TEST(MapSelectionTest, EightCornerTapsUnlockEverything) {
    MapGame m;
    m.Open(2, 2);
    const char* wrong[] = {"MapCornerTopLeft", "MapCornerBotLeft"};  // out of turn: starts over
    for (const char* c : wrong) VirtualButtons::Click(c);
    // Seven of the eight taps: each corner twice, clockwise from the top left, with the last still
    // to come. The level must still be 2 after them, so neither the wrong pair above nor an
    // unfinished round counts.
    for (const char* c : {"MapCornerTopLeft", "MapCornerTopLeft", "MapCornerTopRight", "MapCornerTopRight",
                          "MapCornerBotRight", "MapCornerBotRight", "MapCornerBotLeft"})
        VirtualButtons::Click(c);
    EXPECT_EQ(UserData::Instance()->lastedLevel, 2);
    VirtualButtons::Click("MapCornerBotLeft");
    // The last level is reached but not won, hence 21 and not 22: after the reload, 20 shows as
    // completed and 21 as open.
    EXPECT_EQ(UserData::Instance()->lastedLevel, 21);
    EXPECT_EQ(PlayerPrefs::GetInt("LastestLevel"), 21);
    m.Reload();
    EXPECT_EQ(m.LookOf(20), Look::Completed);
    EXPECT_EQ(m.LookOf(21), Look::Open);
}

TEST(MapSelectionTest, TheMapOpensOnTheRingAndScrollsByDragAndKeys) {
    MapGame m;
    m.Open(12, 12);
    m.game.Frames(2);
    MapScroller* scroller = GameObject::FindObjectOfType<MapScroller>();
    ASSERT_NE(scroller, nullptr);
    ASSERT_GT(scroller->ScrollRange(), 0.f);
    // Level 12 stands in the middle of the 1280-unit view.
    const float ring = m.Button(12)->transform()->localPosition().x;
    // The offset is added to the level's own position, so 640 - ring puts level 12 at x = 640,
    // half of the 1280 units.
    EXPECT_NEAR(scroller->offset(), 640.f - ring, 1.f);
    const float start = scroller->offset();
    // Dragging to the left lowers the offset by the same distance, which brings later levels into
    // view.
    scroller->GetComponent<DragHandler>()->onDrag.Invoke(Vec2{-200, 0});  // window pixels = canvas units here
    EXPECT_NEAR(scroller->offset(), start - 200.f, 1.f);
    // The key is held for 30 frames, half a second, so the map should travel half of kKeySpeed.
    // The left arrow raises the offset, back towards the first level, and the wide tolerance of 30
    // units allows for how the movement starts and stops.
    Input::Key(SDLK_LEFT, true);
    m.game.Frames(30);
    Input::Key(SDLK_LEFT, false);
    EXPECT_NEAR(scroller->offset(), start - 200.f + MapScroller::kKeySpeed * 0.5f, 30.f);
    // Never past either end.
    scroller->GetComponent<DragHandler>()->onDrag.Invoke(Vec2{100000, 0});
    // Offset 0 is the left end and -ScrollRange() the right end. Drags far longer than the map
    // must stop exactly there.
    EXPECT_FLOAT_EQ(scroller->offset(), 0.f);
    scroller->GetComponent<DragHandler>()->onDrag.Invoke(Vec2{-100000, 0});
    EXPECT_FLOAT_EQ(scroller->offset(), -scroller->ScrollRange());
}

}  // namespace

namespace {
// The window rectangle an element covers after the last layout: left, top, right, bottom.
// Whichever end of the map is in view, on narrow and wide screens, no HUD control covers a
// level's button or flag, and the controls of the top row and of the bottom row stand apart.
TEST(MapSelectionTest, TheHudCoversNoLevelAndNoOtherControl) {
    const std::vector<std::string> top = {"MapHomeButton", "TitleRibbon", "CoinPlate", "AddCoinButton"};
    const std::vector<std::string> bottom = {"MusicButton", "FXButton",   "LeaderboardButton",
                                             "MapSettingsButton", "SkinButton", "UpgradeButton"};
    struct Window {
        int w, h;
    };
    // The widths give a 16:9, a 4:3 and an ultra-wide window at the same height.
    for (const Window win : {Window{1280, 720}, Window{960, 720}, Window{1680, 720}}) {
        // The map opens scrolled to the ring, so levels 1 and 20 bring its two ends into view.
        for (const int ring : {1, 20}) {
            SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h) + ", ring on level " + std::to_string(ring));
            BackendConfig config;
            config.width = win.w;
            config.height = win.h;
            MapGame m{SceneHarness(1, config)};
            m.Open(ring, ring);
            m.game.Frames(2);
            std::vector<std::pair<std::string, Box>> hud;
            // `row` starts empty for each list, so controls are compared only with others in their
            // own row, while `hud` collects both rows for the check against the levels.
            for (const auto* names : {&top, &bottom}) {
                std::vector<std::pair<std::string, Box>> row;
                for (const std::string& n : *names) {
                    GameObject* go = GameObject::Find(n);
                    ASSERT_NE(go, nullptr) << n;
                    hud.emplace_back(n, ScreenBox(go));
                    row.emplace_back(n, ScreenBox(go));
                }
                // Starting `j` after `i` compares each pair once and never a control with itself.
                for (size_t i = 0; i < row.size(); ++i)
                    for (size_t j = i + 1; j < row.size(); ++j)
                        EXPECT_FALSE(row[i].second.Overlaps(row[j].second))
                            << row[i].first << " " << Describe(row[i].second) << " covers " << row[j].first << " "
                            << Describe(row[j].second);
            }
            for (int n = 1; n <= UserData::NUMBER_OF_LEVEL; ++n)
                for (GameObject* part : {m.Button(n), m.Flag(n)}) {
                    // Hidden levels and flags are not drawn, so nothing can cover them.
                    if (!part->activeInHierarchy()) continue;
                    for (const auto& [name, box] : hud)
                        EXPECT_FALSE(box.Overlaps(ScreenBox(part)))
                            << name << " " << Describe(box) << " covers " << part->name() << " of level " << n << " "
                            << Describe(ScreenBox(part));
                }
        }
    }
}

// The map's title reads on one line inside its ribbon's band (the tails hang lower), its letters
// centred on the band, in both languages and at every aspect.
TEST(MapSelectionTest, TheTitleSitsInTheMiddleOfItsRibbonsBand) {
    // The band in the ribbon's picture, fractions of its size: side, top and bottom insets.
    constexpr float kSide = 64.f / 600, kTop = 12.f / 130, kBottom = 22.f / 130;
    // The language is a static setting shared with the other tests, so it is saved here and put
    // back at the end.
    const bool saved = Setting::isIran;
    for (const bool persian : {false, true})
        for (const int width : {960, 1280, 1680}) {
            SCOPED_TRACE(std::string(persian ? "Persian " : "English ") + std::to_string(width) + "x720");
            // Set before the scene loads, so the captions are built in this language from the
            // start.
            Setting::isIran = persian;
            BackendConfig config;
            config.width = width;
            config.height = 720;
            MapGame m{SceneHarness(1, config)};
            m.Open(1, 1);
            m.game.Frames(2);
            RectTransform* ribbon = GameObject::Find("TitleRibbon")->GetComponent<RectTransform>();
            Text* title = GameObject::Find("SelectLevelText")->GetComponent<Text>();
            ASSERT_FALSE(title->text().empty());
            const Box ink = InkBox(title);
            EXPECT_EQ(title->lineCount(), 1);
            const RectTransform::Rect r = ribbon->rect();
            // The y axis points up in the ribbon's rectangle, so the top inset is taken from yMax
            // and the bottom one added to y. The insets leave 96/130 of the height, and as the
            // bottom one is larger, the band's middle lies 5/130 of the height above the ribbon's
            // own.
            const Box band = Spanning(ribbon->LocalToScreen({r.x + r.width * kSide, r.yMax() - r.height * kTop}),
                                      ribbon->LocalToScreen({r.xMax() - r.width * kSide, r.y + r.height * kBottom}));
            EXPECT_TRUE(ink.Inside(band)) << Describe(ink) << " in " << Describe(band);
            // Lets the letters sit off centre by at most 6% of the band's height; Inside alone
            // would accept a title pressed against one edge.
            EXPECT_NEAR(ink.midY(), band.midY(), 0.06f * (band.b - band.t)) << Describe(ink) << " in " << Describe(band);
        }
    Setting::isIran = saved;
}

// The map's captions are set in the bold face; in Persian they keep that weight.
TEST(MapSelectionTest, PersianCaptionsKeepTheBoldFace) {
    const bool saved = Setting::isIran;
    for (const bool persian : {false, true}) {
        SCOPED_TRACE(persian ? "Persian" : "English");
        Setting::isIran = persian;
        MapGame m;
        m.Open(20, 20);
        std::vector<Text*> texts;
        // Starts at the root of the map's tree instead of the map itself, so captions that stand
        // beside it are gathered too.
        m.map()->transform()->root()->gameObject()->GetComponentsInChildren(texts, true);
        // With no texts found, the loop below would check nothing and the test would pass.
        ASSERT_FALSE(texts.empty());
        for (Text* t : texts) EXPECT_NE(t->font().find("Bold"), std::string::npos) << t->gameObject()->name();
    }
    Setting::isIran = saved;
}
}  // namespace
