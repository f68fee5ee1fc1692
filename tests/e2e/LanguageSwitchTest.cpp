#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Constants.hpp"
#include "core/GameManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/text/TextLayout.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "support/SceneHarness.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LanguageSwitch.hpp"
#include "ui/Popup.hpp"
#include "ui/PopupManager.hpp"
#include "ui/ToastUIPrefab.hpp"

namespace {

bool HasLatin(const std::string& s) {
    for (char c : s)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}
bool HasAsciiDigit(const std::string& s) {
    for (char c : s)
        if (c >= '0' && c <= '9') return true;
    return false;
}
// Arabic-script letters and digits: U+0600..U+06FF and the presentation forms (U+FB50..U+FEFF)
// are three-byte or two-byte sequences led by 0xD8..0xDB or 0xEF.
bool HasPersian(const std::string& s) {
    for (unsigned char c : s)
        if ((c >= 0xD8 && c <= 0xDB) || c == 0xEF) return true;
    return false;
}

// Texts (inactive ones too when asked) that fail `wrong`, named by their object.
template <class F>
std::vector<std::string> TextsWhere(F wrong, bool includeInactive) {
    std::vector<Text*> texts;
    GameObject::FindObjectsOfType<Text>(texts, includeInactive);
    std::vector<std::string> out;
    for (const Text* t : texts) {
        if (t->gameObject()->name() == "Glyphs") continue;
        const std::string shown = StripColorMarkup(t->text());
        if (wrong(shown)) out.push_back(t->gameObject()->name() + ": " + shown);
    }
    return out;
}

std::vector<std::string> LatinOnScreen() { return TextsWhere(HasLatin, false); }

RectTransform* Rect(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<RectTransform>() : nullptr;
}

// Switched in the settings on the title screen, Persian is what every text shows at once: the
// title, the settings popup, and the popups the layer keeps for later (the upgrades, whose tracks
// then read from the right). Stored.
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
        ASSERT_NE(Rect("HPIcon"), nullptr);
        EXPECT_GT(Rect("HPIcon")->anchoredPosition().x, 0);
        EXPECT_LT(Rect("UpgradeHPButton")->anchoredPosition().x, 0);
        EXPECT_EQ(Rect("HPSegment")->anchorMin.x, 1.f);  // the bar fills from its right end
    }
    Setting::isIran = saved;
}

// Inside a level, pause -> settings -> language: the level goes on where it stood (nothing is
// rebuilt) and at once every text shows the new language: the HUD's numbers, the pause popup,
// the settings, a toast and a damage number in flight, the boss's name on his bar and the
// popups kept for later. Paired controls turn to the reader's side, and back again.
TEST(LanguageSwitch, InsideALevelEveryTextTurnsAtOnceAndBack) {
    const bool saved = Setting::isIran;
    Setting::isIran = false;
    {
        SceneHarness h;
        ASSERT_TRUE(h.Load("Level6"));
        h.Frames(120);
        GameObject* hero = GameManager::Instance()->player.Get();
        ASSERT_NE(hero, nullptr);
        ASSERT_TRUE(UiSystem::ClickByName("PauseButton"));
        h.Frames(30);
        ASSERT_TRUE(UiSystem::ClickByName("PauseSettingsButton"));
        h.Frames(30);
        const Vec3 heroAt = hero->transform()->position();
        Slider* music = GameObject::Find("MusicVolume")->GetComponent<Slider>();
        ASSERT_NE(music, nullptr);
        music->SetValue(0.3f);
        const float englishMusicX = Rect("MusicVolume")->anchoredPosition().x;
        const float englishHandleX = Rect("Handle")->anchoredPosition().x;
        EXPECT_FALSE(music->rightToLeft());
        ToastController::Show(&LanguageController::NoAdAvailableText);
        GameManager::ShowFloatingDamage(25, hero->transform(), false);
        h.Frames(2);

        ASSERT_TRUE(UiSystem::ClickByName("SettingsLanguageButton"));
        h.Frames(2);
        EXPECT_TRUE(Setting::isIran);
        EXPECT_EQ(GameObject::Find("HeroHud") != nullptr, true) << "the level was rebuilt";
        EXPECT_EQ(hero->transform()->position().x, heroAt.x);
        EXPECT_EQ(Popup::OpenPopupNames(), (std::vector<std::string>{"PausePopup", "SettingsPopup"}));
        EXPECT_TRUE(LatinOnScreen().empty()) << ::testing::PrintToString(LatinOnScreen());
        // Numbers are written in Persian digits, the HP bar's label and the floating damage too.
        const auto latinDigits = TextsWhere([](const std::string& s) { return HasAsciiDigit(s); }, false);
        EXPECT_TRUE(latinDigits.empty()) << ::testing::PrintToString(latinDigits);
        // What opens later (win, lose, revive, the boss's bar) is Persian already.
        const auto latinAnywhere = TextsWhere(HasLatin, true);
        EXPECT_TRUE(latinAnywhere.empty()) << ::testing::PrintToString(latinAnywhere);
        // The volumes sit on the reader's side; the slider fills from the right.
        EXPECT_FLOAT_EQ(Rect("MusicVolume")->anchoredPosition().x, -englishMusicX);
        EXPECT_TRUE(music->rightToLeft());
        EXPECT_FLOAT_EQ(music->value(), 0.3f);
        EXPECT_GT(Rect("Handle")->anchoredPosition().x, englishHandleX);

        ASSERT_TRUE(UiSystem::ClickByName("SettingsLanguageButton"));
        h.Frames(2);
        EXPECT_FALSE(Setting::isIran);
        const auto persianLeft = TextsWhere(HasPersian, true);
        EXPECT_TRUE(persianLeft.empty()) << ::testing::PrintToString(persianLeft);
        EXPECT_FLOAT_EQ(Rect("MusicVolume")->anchoredPosition().x, englishMusicX);
        EXPECT_FLOAT_EQ(Rect("Handle")->anchoredPosition().x, englishHandleX);
        EXPECT_FALSE(music->rightToLeft());
    }
    Setting::isIran = saved;
}

// The way-on arrows (the win popup's next, the pause popup's resume, the bonus banner's take)
// point the reader's way: right in English, left in Persian, drawn so, and they turn with a
// switch inside the level. The result popups' hero stands on the side the window is read from.
TEST(LanguageSwitch, TheWayOnArrowsPointTheReadersWay) {
    const bool saved = Setting::isIran;
    const std::vector<std::string> arrows = {"WinNextButton", "PauseResumeButton", "BonusEnergyButton"};
    // +1 when the picture is drawn facing right on the screen, -1 when mirrored.
    auto drawnFacing = [](Image* image) {
        UiMesh mesh;
        image->Populate(mesh, 1);
        if (mesh.vertices.empty()) return 0;
        auto [left, right] = std::minmax_element(
            mesh.vertices.begin(), mesh.vertices.end(),
            [](const SDL_Vertex& a, const SDL_Vertex& b) { return a.position.x < b.position.x; });
        if (left->position.x == right->position.x) return 0;
        return left->tex_coord.x < right->tex_coord.x ? 1 : -1;
    };
    auto facing = [](Component* c) { return c->transform()->lossyScale().x > 0 ? 1 : -1; };
    auto icons = [&] {
        std::vector<Image*> all, out;
        GameObject::FindObjectsOfType<Image>(all, true);
        for (Image* i : all)
            if (Transform* p = i->transform()->parent(); p && i->gameObject()->name() == "Icon" &&
                std::find(arrows.begin(), arrows.end(), p->gameObject()->name()) != arrows.end())
                out.push_back(i);
        return out;
    };
    auto anyRect = [](const char* name) -> RectTransform* {  // inactive ones too
        std::vector<RectTransform*> all;
        GameObject::FindObjectsOfType<RectTransform>(all, true);
        for (RectTransform* r : all)
            if (r->gameObject()->name() == name) return r;
        return nullptr;
    };
    auto figures = [] {
        std::vector<SkeletonGraphic*> all, out;
        GameObject::FindObjectsOfType<SkeletonGraphic>(all, true);
        for (SkeletonGraphic* f : all)
            if (f->gameObject()->name() == "HeroFigure") out.push_back(f);
        return out;
    };
    for (const bool persian : {false, true}) {
        SCOPED_TRACE(persian ? "Persian" : "English");
        Setting::isIran = persian;
        SceneHarness h;
        ASSERT_TRUE(h.Load("Level1"));
        h.Frames(5);
        ASSERT_TRUE(UiSystem::ClickByName("PauseButton"));
        h.Frames(40);
        for (int round = 0; round < 2; ++round) {
            const int way = Setting::isIran ? -1 : 1;
            ASSERT_EQ(icons().size(), arrows.size());
            for (Image* i : icons()) {
                const std::string& name = i->transform()->parent()->gameObject()->name();
                EXPECT_EQ(facing(i), way) << name;
                if (name == "PauseResumeButton") {
                    EXPECT_EQ(drawnFacing(i), way) << name;
                }
            }
            // The way on stands at the reader's far end of the win popup's bottom row.
            EXPECT_EQ(anyRect("WinNextButton")->anchoredPosition().x > anyRect("WinHomeButton")->anchoredPosition().x ? 1 : -1,
                      way);
            ASSERT_EQ(figures().size(), 2u);  // on the win and the lose popup
            for (SkeletonGraphic* f : figures()) {
                EXPECT_EQ(facing(f), way);
                EXPECT_EQ(f->rectTransform()->anchoredPosition().x > 0 ? -1 : 1, way);
            }
            Setting::isIran = !Setting::isIran;
            LanguageSwitch::Apply();
            h.Frames(2);
        }
    }
    Setting::isIran = saved;
}

// The tutorial's instruction over the hero and its skip button follow the switch too.
TEST(LanguageSwitch, TheTutorialsInstructionFollowsTheSwitch) {
    const bool saved = Setting::isIran;
    Setting::isIran = false;
    {
        SceneHarness h;
        ASSERT_TRUE(h.Load("Tutorial"));
        h.Frames(200);
        GameObject* text = GameObject::Find("FloatText");
        ASSERT_NE(text, nullptr);
        const std::string english = text->GetComponent<Text>()->text();
        ASSERT_TRUE(HasLatin(english)) << english;
        ASSERT_TRUE(UiSystem::ClickByName("PauseButton"));
        h.Frames(30);
        ASSERT_TRUE(UiSystem::ClickByName("PauseSettingsButton"));
        h.Frames(30);
        ASSERT_TRUE(UiSystem::ClickByName("SettingsLanguageButton"));
        h.Frames(2);
        // The instruction names the keys to press, which keep their own letters.
        EXPECT_TRUE(HasPersian(text->GetComponent<Text>()->text()));
        EXPECT_NE(text->GetComponent<Text>()->text(), english);
        auto latin = LatinOnScreen();
        std::erase_if(latin, [](const std::string& s) { return s.rfind("FloatText: ", 0) == 0; });
        EXPECT_TRUE(latin.empty()) << ::testing::PrintToString(latin);
    }
    Setting::isIran = saved;
}

}  // namespace
