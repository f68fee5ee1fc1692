/*
 * Builds a demo panel at the right edge of its own canvas and wires its controls in one pass.
 * Setting::isIran is read while building and decides the strings, the font, the order of the
 * coloured runs and the side that the paragraph and the toggle row start from. Captions and
 * controls are parented to the panel's transform, so they move and scale with it. The click
 * handlers outlive the build, which is why they share a heap counter and reach the score line
 * through a Ref.
 */
#include "scenes/ShowcaseUi.hpp"

#include <memory>
#include <string>

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/text/BidiText.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "ui/UiStyle.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "services/SoundManager.hpp"
#include "ui/LanguageController.hpp"

namespace {

// Layout of the panel, canvas units (1280x720 reference).
constexpr float kPanelWidth = 520, kPanelHeight = 620, kPanelMargin = 28, kPanelScale = 0.8f;
constexpr float kButtonWidth = 210, kButtonHeight = 96;  // big touch targets
const Color kPanelColor = Color::FromHex(0x16213AE8);
const Color kStoryColor = Color::FromHex(0x2F7DE1FF);
const Color kEndlessColor = Color::FromHex(0xE0593AFF);
const Color kGold = Color::FromHex(0xFFD54AFF);

// Both languages are given at the call and one is picked at once. The Persian string is first
// turned into visual order; the English one is returned unchanged.
std::string Tr(const char* english, const char* persian) {
    return Setting::isIran ? BidiText::ToVisual(persian, false, true) : english;
}

// Silent while no SoundManager is active, so the buttons also work in a scene without sound.
void Click() {
    if (SoundManager::IsActive()) SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
}

}  // namespace

void BuildShowcaseUi() {
    Canvas* canvas = UiFactory::CreateCanvas("ShowcaseUiCanvas", 5);
    Image* panel = UiFactory::CreateImage("UiPanel", canvas->transform(), {1, 0.5f}, {-kPanelMargin, 0},
                                          {kPanelWidth, kPanelHeight}, kPanelColor);
    // Anchor and pivot both sit at the middle of the right edge, so the x of -28 is exactly the
    // gap between the panel and the canvas edge.
    panel->rectTransform()->pivot = {1, 0.5f};
    panel->cornerRadius = 28;
    // Smaller than life, so that the show beside it keeps most of the screen.
    panel->transform()->SetLocalScale({kPanelScale, kPanelScale, 1});
    // Children are laid out in unscaled units. The 0.8 scale turns the 520x620 panel into 416x496
    // on the canvas, and a 460 wide caption into 368.
    Transform* p = panel->transform();
    const std::string font = LanguageController::Instance()->iranFont;
    // Anchor and pivot are both the top centre, so pos.y is minus the distance from the panel's
    // top to the caption's top. The captures are by reference, so the lambda must not be kept
    // beyond this function.
    auto text = [&](const char* name, Vec2 pos, Vec2 size, const std::string& s, float fontSize, Color c) {
        Text* t = UiFactory::CreateText(name, p, {0.5f, 1}, pos, size, s, fontSize, c);
        t->rectTransform()->pivot = {0.5f, 1};
        if (Setting::isIran) t->SetFont(font);
        return t;
    };

    Text* title = text("Title", {0, -24}, {460, 56}, Tr("Zorvan \xE2\x80\x94 UI sample", "نمونه رابط کاربری"), 36, Color::White());
    title->effect = Text::Effect::Outline;
    title->effectColor = Color::FromHex(0x000000C0);
    title->effectDistance = {2, 2};

    // The colour markup as the HUD uses it. Each coloured run is shaped on its own; in Persian
    // the runs read from the right.
    const std::string coins = "<color='#FFD54AFF'>" + LanguageController::NumberText("1250") + "</color>";
    const std::string health = "<color='#FF6B6BFF'>" + LanguageController::HPTitle(230) + "</color>";
    // The literal is split before the 3 on purpose: a hex escape takes every hex digit that
    // follows, so "\x973" would be read as one oversized character.
    const std::string combo = "<color='#6BD3FFFF'>" + LanguageController::GetRightText("\xC3\x97" "3") + "</color>";
    const std::string dot = " \xC2\xB7 ";
    text("Markup", {0, -92}, {460, 40}, Setting::isIran ? combo + dot + health + dot + coins : coins + dot + health + dot + combo,
         28, Color::White());

    Text* para = text("Paragraph", {0, -146}, {460, 130},
                      Tr("Run, jump and strike through twenty-one levels. Hold several buttons at once: every finger counts.",
                         "برای آزاد کردن این لباس باید مراحل لازم را طی کنید و سکه کافی جمع کنید"),
                      25, Color::FromHex(0xDDE6F5FF));
    para->alignment = Setting::isIran ? TextAnchor::UpperRight : TextAnchor::UpperLeft;
    para->lineSpacing = 1.1f;

    // Shared ownership is needed because the button listeners run long after this function has
    // returned; both buttons count on the same integer.
    auto counter = std::make_shared<int>(0);
    Text* score = text("Counter", {0, -300}, {460, 44}, "", 30, kGold);
    // The listeners hold a Ref instead of a raw pointer, so a click after the caption is destroyed
    // skips the redraw.
    Ref<Text> scoreRef = score;
    auto showScore = [scoreRef, counter] {
        if (Text* t = scoreRef.Get())
            t->SetText(LanguageController::ScoreText(*counter));
    };
    // The caption was created empty; this first call fills it with the score text for 0.
    showScore();

    // The two buttons sit 0.55 * 210 = 115.5 units either side of the centre line, which leaves 21
    // units between them.
    Button* story = UiFactory::CreateButton("StoryButton", p, {0.5f, 1}, {UiStyle::Side(-kButtonWidth * 0.55f), -350},
                                            {kButtonWidth, kButtonHeight}, LanguageController::StoryText(), kStoryColor);
    Button* endless = UiFactory::CreateButton("EndlessButton", p, {0.5f, 1}, {UiStyle::Side(kButtonWidth * 0.55f), -350},
                                              {kButtonWidth, kButtonHeight}, LanguageController::EndlessText(), kEndlessColor);
    for (Button* b : {story, endless}) {
        // The factory made the caption as a child of the button, so its font has to be changed
        // after creation, and only if a Text is found.
        if (Setting::isIran)
            if (Text* caption = b->GetComponentInChildren<Text>()) caption->SetFont(font);
        b->onClick.AddListener([counter, showScore] {
            ++*counter;
            showScore();
            Click();
        });
    }
    endless->onClick.AddListener([counter] { *counter += 9; });

    // The box leads its label: on the left in English, on the right in Persian.
    const bool rtl = Setting::isIran;
    // Anchor x is 0 for the panel's left edge and 1 for its right edge; the label below uses the
    // same anchor, so box and label change sides together.
    const Vec2 edge{rtl ? 1.f : 0.f, 0};
    // The centred 56 unit box covers 62 to 118 from the edge. The label's pivot is on its near
    // side at 136, which leaves an 18 unit gap.
    Toggle* music = UiFactory::CreateToggle("MusicToggle", p, edge, {UiStyle::Side(90), 124}, 56, true);
    music->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    Text* musicLabel = UiFactory::CreateText("MusicLabel", p, edge, {UiStyle::Side(136), 124}, {260, 56}, Tr("Music", "موسیقی"), 28);
    musicLabel->rectTransform()->pivot = {rtl ? 1.f : 0.f, 0.5f};
    musicLabel->alignment = rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
    if (Setting::isIran) musicLabel->SetFont(font);
    music->onValueChanged.AddListener([](bool on) {
        if (SoundManager::IsActive()) SoundManager::Instance()->SetMusicEnable(on);
    });

    // A bar that fills from the left, as the HP bar does.
    Image* track = UiFactory::CreateImage("BarTrack", p, {0.5f, 0}, {0, 52}, {440, 26}, Color::FromHex(0x0B1222FF));
    track->cornerRadius = 13;
    // The fill is a child of the track with the same 440x26 size, so fillAmount alone decides the
    // visible length: 0.7 shows 308 units.
    Image* fill = UiFactory::CreateImage("BarFill", track->transform(), {0.5f, 0.5f}, {0, 0}, {440, 26},
                                         Color::FromHex(0x4CD964FF));
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0.7f;
    fill->raycastTarget = false;
    // Over the bar rather than inside it, and taller: Persian letters reach above and below a
    // Latin line and would be cut at the bar's edges.
    Text* hp = UiFactory::CreateText("BarLabel", p, {0.5f, 0}, {0, 52}, {440, 44}, LanguageController::HPTitle(), 18);
    hp->effect = Text::Effect::Shadow;
    if (Setting::isIran) hp->SetFont(font);
}
