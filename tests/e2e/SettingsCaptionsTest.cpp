#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "support/SceneHarness.hpp"

namespace {

// Every caption of the settings popup that breaks onto a second line or runs out of its box,
// as "name: text".
std::vector<std::string> BrokenCaptions() {
    std::vector<std::string> out;
    GameObject* popup = GameObject::Find("SettingsPopup");
    if (!popup) return {"no settings popup"};
    std::vector<Text*> texts;
    popup->GetComponentsInChildren<Text>(texts, false);
    for (Text* t : texts) {
        if (t->text().empty()) continue;
        const float width = t->rectTransform()->rect().width;
        if (t->lineCount() != 1 || t->preferredSize().x > width + 0.5f)
            out.push_back(t->transform()->parent()->gameObject()->name() + ": " + t->text());
    }
    return out;
}

// The settings read one line per row in both languages, with either state of each switch (the
// long Persian name of vsync used to push its state onto a second line).
TEST(SettingsCaptions, EveryRowReadsAsOneLineInBothLanguages) {
    const bool saved = Setting::isIran;
    for (bool persian : {false, true}) {
        Setting::isIran = persian;
        SceneHarness h;
        ASSERT_TRUE(h.Load("Menu"));
        h.Frames(60);
        ASSERT_TRUE(UiSystem::ClickByName("MenuSettingsButton"));
        h.Frames(40);
        EXPECT_TRUE(BrokenCaptions().empty()) << persian << ::testing::PrintToString(BrokenCaptions());
        ASSERT_TRUE(UiSystem::ClickByName("SettingsVsyncButton"));
        ASSERT_TRUE(UiSystem::ClickByName("SettingsFullscreenButton"));
        h.Frames(10);
        EXPECT_TRUE(BrokenCaptions().empty()) << persian << ::testing::PrintToString(BrokenCaptions());
        ASSERT_TRUE(UiSystem::ClickByName("SettingsVsyncButton"));
        ASSERT_TRUE(UiSystem::ClickByName("SettingsFullscreenButton"));
        h.Frames(10);
    }
    Setting::isIran = saved;
}

}  // namespace
