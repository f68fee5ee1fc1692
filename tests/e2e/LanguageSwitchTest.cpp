#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/text/TextLayout.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "support/SceneHarness.hpp"
#include "ui/PopupManager.hpp"

namespace {

// Visible texts with Latin letters in them.
std::vector<std::string> LatinOnScreen() {
    std::vector<Text*> texts;
    GameObject::FindObjectsOfType<Text>(texts, false);
    std::vector<std::string> out;
    for (const Text* t : texts) {
        if (!t->gameObject()->activeInHierarchy() || t->gameObject()->name() == "Glyphs") continue;
        const std::string shown = StripColorMarkup(t->text());
        for (char c : shown)
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
                out.push_back(t->gameObject()->name() + ": " + shown);
                break;
            }
    }
    return out;
}

// Switched in the settings on the title screen, Persian is what every text shows at once: the
// title, the settings popup, and the popups the layer keeps for later (the upgrades). Stored.
TEST(LanguageSwitch, TheTitleAndItsPopupsTurnPersianAtOnceAndStayPersian) {
    const bool saved = Setting::isIran;
    Setting::isIran = false;
    {
        SceneHarness h;
        ASSERT_TRUE(h.Load("Menu"));
        h.Frames(60);
        ASSERT_TRUE(UiSystem::ClickByName("MenuSettingsButton"));
        h.Frames(40);
        ASSERT_TRUE(UiSystem::ClickByName("SettingsLanguageButton"));
        h.Frames(180);
        EXPECT_TRUE(Setting::isIran);
        EXPECT_EQ(PlayerPrefs::GetInt("Language"), 1);
        EXPECT_TRUE(LatinOnScreen().empty()) << ::testing::PrintToString(LatinOnScreen());
        PopupManager::Instance()->OpenPopupUpgrade();
        h.Frames(60);
        EXPECT_TRUE(LatinOnScreen().empty()) << ::testing::PrintToString(LatinOnScreen());
    }
    Setting::isIran = saved;
}

}  // namespace
