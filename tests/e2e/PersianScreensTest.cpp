#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/text/TextLayout.hpp"
#include "engine/ui/Text.hpp"
#include "support/SceneHarness.hpp"
#include "ui/LanguageController.hpp"

namespace {

// What the player reads on screen (markup removed) that is not Persian: Latin letters or digits.
std::vector<std::string> LatinOnScreen() {
    std::vector<Text*> texts;
    GameObject::FindObjectsOfType<Text>(texts, false);
    std::vector<std::string> out;
    for (const Text* t : texts) {
        if (!t->gameObject()->activeInHierarchy() || t->gameObject()->name() == "Glyphs") continue;
        const std::string shown = StripColorMarkup(t->text());
        for (char c : shown)
            if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
                out.push_back(t->gameObject()->name() + ": " + shown);
                break;
            }
    }
    return out;
}

// The Persian build shows every number in Persian digits and no English, on the title, the
// level map, the level's HUD and every result and offer popup (numbers in colour markup included).
TEST(PersianScreens, NumbersArePersianDigitsAndNoEnglishIsLeft) {
    const bool saved = Setting::isIran;
    Setting::isIran = true;
    const struct {
        const char* scene;
        const char* popup;  // for the popup gallery
        int frames;
    } cases[] = {
        {"Menu", "", 240},          {"Level1", "", 120},          {"PopupGallery", "win", 400},
        {"PopupGallery", "lose", 400}, {"PopupGallery", "endless", 400}, {"PopupGallery", "firstoffer", 200},
        {"PopupGallery", "saveme", 200}, {"PopupGallery", "pause", 200}, {"PopupGallery", "unlock", 200},
        {"PopupGallery", "notice", 60}, {"PopupGallery", "toast", 60},  {"HeroGallery", "", 200},
        {"PopupGallery", "confirm", 200}, {"PopupGallery", "message", 200}, {"PopupGallery", "addcoin", 200},
        {"PopupGallery", "freecoin", 200}, {"PopupGallery", "skin", 200}, {"PopupGallery", "upgrade", 200},
        {"PopupGallery", "upgradeconfirm", 200}, {"PopupGallery", "leaderboard", 200},
        {"PopupGallery", "simulatedpurchase", 200}, {"MapSelection", "", 120},
    };
    for (const auto& c : cases) {
        setenv("ZORVAN_POPUP", c.popup, 1);
        SceneHarness h;
        ASSERT_TRUE(h.Load(c.scene)) << c.scene;
        h.Frames(c.frames);
        const std::vector<std::string> latin = LatinOnScreen();
        EXPECT_TRUE(latin.empty()) << c.scene << " " << c.popup << ": " << ::testing::PrintToString(latin);
    }
    unsetenv("ZORVAN_POPUP");
    Setting::isIran = saved;
}

}  // namespace

namespace {

// Titles keep their bold face in Persian, and the hero's name is written in Persian letters.
TEST(PersianScreens, TheTitleIsTheHerosNameInBoldPersian) {
    const bool saved = Setting::isIran;
    Setting::isIran = true;
    {
        SceneHarness h;
        ASSERT_TRUE(h.Load("Menu"));
        h.Frames(5);
        GameObject* title = GameObject::Find("MenuTitle");
        ASSERT_NE(title, nullptr);
        const Text* t = title->GetComponent<Text>();
        EXPECT_EQ(t->text(), LanguageController::ZorvanText());
        EXPECT_EQ(t->font(), LanguageController::Instance()->iranBoldFont);
        GameObject* story = GameObject::Find("StartButton");
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(story->GetComponentInChildren<Text>()->font(), LanguageController::Instance()->iranBoldFont);
    }
    Setting::isIran = saved;
}

}  // namespace
