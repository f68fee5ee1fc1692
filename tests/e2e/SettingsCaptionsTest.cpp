#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiSystem.hpp"
#include "support/SceneHarness.hpp"
#include "support/UiBoxes.hpp"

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

// The Persian switches read at the buttons' full caption size: none has to shrink to fit (the
// responsive controls' caption did). English names are longer and may shrink.
TEST(SettingsCaptions, PersianSwitchesReadAtTheFullCaptionSize) {
    const bool saved = Setting::isIran;
    Setting::isIran = true;
    {
        SceneHarness h;
        ASSERT_TRUE(h.Load("Menu"));
        h.Frames(60);
        ASSERT_TRUE(UiSystem::ClickByName("MenuSettingsButton"));
        h.Frames(40);
        for (int state = 0; state < 2; ++state) {
            for (const char* row : {"SettingsLanguageButton", "SettingsFullscreenButton", "SettingsVsyncButton",
                                    "SettingsResponsiveButton", "SettingsControlsButton"}) {
                Text* caption = GameObject::Find(row)->transform()->Find("Text")->gameObject()->GetComponent<Text>();
                // The same line at the full size, in a box it cannot outgrow.
                Text* probe = UiFactory::CreateText("Probe", caption->transform(), {0.5f, 0.5f}, {0, 0}, {4000, 200},
                                                    caption->text(), caption->fontSize());
                probe->SetFont(caption->font());
                probe->wrap = false;
                EXPECT_LE(probe->preferredSize().x, caption->rectTransform()->rect().width + 0.5f)
                    << row << ": " << caption->text();
                Destroy(probe->gameObject());
            }
            // The other state of each switch.
            for (const char* row : {"SettingsVsyncButton", "SettingsFullscreenButton"}) ASSERT_TRUE(UiSystem::ClickByName(row));
            h.Frames(10);
        }
    }
    Setting::isIran = saved;
}

// Wherever a volume's knob stands, it stays clear of the switches beside it, in both languages.
TEST(SettingsCaptions, TheVolumeKnobsStayClearOfTheSwitches) {
    const bool saved = Setting::isIran;
    for (const bool persian : {false, true}) {
        SCOPED_TRACE(persian ? "Persian" : "English");
        Setting::isIran = persian;
        SceneHarness h;
        ASSERT_TRUE(h.Load("Menu"));
        h.Frames(60);
        ASSERT_TRUE(UiSystem::ClickByName("MenuSettingsButton"));
        h.Frames(40);
        for (const float value : {0.f, 1.f}) {
            std::vector<Slider*> sliders;
            GameObject::Find("SettingsPopup")->GetComponentsInChildren<Slider>(sliders, false);
            ASSERT_EQ(sliders.size(), 2u);
            for (Slider* s : sliders) s->SetValue(value);
            h.Frames(2);
            for (Slider* s : sliders)
                for (const char* row : {"SettingsFullscreenButton", "SettingsVsyncButton", "SettingsLanguageButton",
                                        "SettingsResponsiveButton"}) {
                    const Box knob = ScreenBox(s->handle.Get()), button = ScreenBox(GameObject::Find(row));
                    EXPECT_FALSE(knob.Overlaps(button)) << s->gameObject()->name() << " at " << value << " "
                                                        << Describe(knob) << " covers " << row << " " << Describe(button);
                }
        }
    }
    Setting::isIran = saved;
}

}  // namespace
