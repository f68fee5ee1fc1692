/*
 * Turns the game's shared look into ready-made pieces. A popup is put together from the outside
 * in: the root is stretched, the dimmer goes on it, the window goes over the dimmer, and labels,
 * buttons and coin plates are placed in the window. The builders create their objects under the
 * parent they are given and hand out inner parts, such as a caption or an icon, through optional
 * pointers. Captions go through Label, which keeps font and outline the same. Setting::isIran is
 * read at build time to choose sides, and MirrorInPersian is told which pieces depend on the
 * reading direction.
 */
#include "ui/UiStyle.hpp"

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "ui/MirrorInPersian.hpp"

namespace UiStyle {
namespace {
// The word becomes part of a file name, as in art/ui/button_green.svg, so a new tone needs a case
// here and art under that word. A value with no case ends up gray.
const char* ToneName(Tone tone) {
    switch (tone) {
    case Tone::Green: return "green";
    case Tone::Orange: return "orange";
    case Tone::Red: return "red";
    case Tone::Blue: return "blue";
    case Tone::Purple: return "purple";
    case Tone::Gray: return "gray";
    }
    return "gray";
}
constexpr Vec2 kCenter{0.5f, 0.5f};
// Icons that point the way on: they face the reader's direction.
bool PointsAhead(const std::string& icon) { return icon == "next"; }
}  // namespace

std::string ButtonSprite(Tone tone) { return std::string("art/ui/button_") + ToneName(tone) + ".svg"; }
std::string RoundSprite(Tone tone) { return std::string("art/ui/round_") + ToneName(tone) + ".svg"; }
std::string Icon(const std::string& name) { return "art/ui/icon_" + name + ".svg"; }

RectTransform* PopupRoot(Transform* root) {
    GameObject* go = root->gameObject();
    // The object may come with a RectTransform already, so one is added only when there is none.
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) rt = go->AddComponent<RectTransform>();
    rt->SetStretch();
    return rt;
}

Image* Dimmer(Transform* popupRoot) {
    Image* bg = UiFactory::CreateImage("BG", popupRoot, kCenter, {0, 0}, {1280, 720}, kDim.WithAlpha(0.7f));
    // Negative insets push the edges 40 units past the root, and this stretch replaces the
    // 1280x720 size given above. Pointer catching is left on, unlike on the decorative images
    // below.
    bg->rectTransform()->SetStretch(-40, -40, -40, -40);
    return bg;
}

RectTransform* Window(Transform* popupRoot, Vec2 size, bool ribbon, Text** titleOut, Color ribbonTint) {
    RectTransform* content = UiFactory::CreateRect("Content", popupRoot, kCenter, {0, -14}, size);
    Image* frame = UiFactory::CreateImage("Frame", content->transform(), kCenter, {0, 0}, size, Color::White(),
                                          "art/ui/panel.svg");
    frame->rectTransform()->SetStretch();
    if (ribbon) {
        // The ribbon takes 74% of the window's width and keeps a 600:130 shape: a 780-wide window
        // gets one of about 577 by 125.
        const Vec2 ribbonSize{size.x * 0.74f, size.x * 0.74f * 130.f / 600.f};
        Image* band = UiFactory::CreateImage("Ribbon", content->transform(), {0.5f, 1.f}, {0, -6}, ribbonSize, ribbonTint,
                                             "art/ui/ribbon.svg");
        band->raycastTarget = false;
        Text* title = Label("Title", band->transform(), kCenter, {0, 0}, ribbonSize, "", kTitleSize);
        // Insets in proportion to the ribbon keep the title on its flat middle: at 577 wide, about
        // 81 units are left free at either end. A longer title shrinks, down to size 24.
        title->rectTransform()->SetStretch(ribbonSize.x * 0.14f, ribbonSize.x * 0.14f, ribbonSize.y * 0.2f, ribbonSize.y * 0.12f);
        title->bestFit = true;
        title->minSize = 24;
        if (titleOut) *titleOut = title;
    }
    return content;
}

Text* Label(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, const std::string& text,
            float fontSize, Color color, bool bold) {
    Text* t = UiFactory::CreateText(name, parent, anchor, position, size, text, fontSize, color);
    if (bold) t->SetFont(kBoldFont);
    t->effect = Text::Effect::Outline;
    t->effectColor = kInk.WithAlpha(0.9f);
    t->effectDistance = {2.5f, -2.5f};
    return t;
}

Button* WideButton(const std::string& name, Transform* parent, Vec2 position, Vec2 size, const std::string& caption,
                   Tone tone, const std::string& icon, Text** captionOut) {
    Button* b = UiFactory::CreateButton(name, parent, kCenter, position, size, "", Color::White(), ButtonSprite(tone));
    Transform* bt = b->transform();
    // The icon leads the caption: on its left in English, on its right in Persian, read from the right.
    const bool rtl = Setting::isIran;
    // Inset of the caption on the side where it starts. Without an icon it equals the 24 on the
    // far side, so the caption stays centred.
    float lead = 24;
    if (!icon.empty()) {
        const float s = size.y * 0.62f;
        // Distance from the button's edge to the icon's middle, which is why the pivot is set to
        // the middle below. At height 104 the icon is about 64 wide and ends at 84, and the
        // caption starts at 88.
        const float x = 20 + s * 0.5f;
        Image* i = UiFactory::CreateImage("Icon", bt, {rtl ? 1.f : 0.f, 0.5f}, {rtl ? -x : x, 4}, {s, s}, Color::White(),
                                          Icon(icon));
        i->rectTransform()->pivot = {0.5f, 0.5f};
        i->raycastTarget = false;
        MirrorInPersian::Mark(i);
        if (PointsAhead(icon)) MirrorInPersian::MirrorsPicture(i);
        lead = 24 + s;
    }
    Text* t = Label("Text", bt, kCenter, {0, 0}, size, caption, kButtonTextSize);
    t->rectTransform()->SetStretch(rtl ? 24 : lead, rtl ? lead : 24, 16, 10);
    t->bestFit = true;
    t->minSize = 20;
    // Only a caption beside an icon has unequal insets, so only then is there something to swap
    // with the language.
    if (!icon.empty()) MirrorInPersian::Mark(t);
    if (captionOut) *captionOut = t;
    return b;
}

Button* RoundButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, float diameter, Tone tone,
                    const std::string& icon, Image** iconOut) {
    Button* b = UiFactory::CreateButton(name, parent, anchor, position, {diameter, diameter * 124.f / 120.f}, "",
                                        Color::White(), RoundSprite(tone));
    const float s = diameter * 0.56f;
    // An empty name must not go through Icon(), which would turn it into the path
    // art/ui/icon_.svg.
    Image* i = UiFactory::CreateImage("Icon", b->transform(), kCenter, {0, diameter * 0.03f}, {s, s}, Color::White(),
                                      icon.empty() ? std::string() : Icon(icon));
    i->raycastTarget = false;
    if (PointsAhead(icon)) MirrorInPersian::MirrorsPicture(i);
    if (iconOut) *iconOut = i;
    return b;
}

Button* CloseButton(const std::string& name, Transform* window) {
    // Straddling the corner, clear of the ribbon.
    return RoundButton(name, window, {1.f, 1.f}, {30, 30}, kMinTouch, Tone::Red, "close");
}

// The sign is taken when the call is made and does not follow a later language switch by itself.
float Side(float x) { return Setting::isIran ? -x : x; }

Text* CoinPlate(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
                RectTransform** plateOut, const char* icon) {
    Image* plate = UiFactory::CreateImage(name, parent, anchor, position, size, Color::White(), "art/ui/hud_plate.svg");
    plate->raycastTarget = false;
    const float c = size.y * 0.9f;
    // For a plate 340 by 76 the coin is 68.4 wide and starts at 28.7, so the number's area begins
    // at about 101 and ends 18 short of the right edge.
    const float coinLeft = c * 0.42f;
    Image* coin = UiFactory::CreateImage("Coin", plate->transform(), {0.f, 0.5f}, {coinLeft, 2}, {c, c}, Color::White(),
                                         icon);
    coin->raycastTarget = false;
    Text* t = Label("Value", plate->transform(), kCenter, {0, 0}, size, "0", fontSize, kGold);
    // The number starts right of the coin: a long line shrinks rather than running over it.
    t->rectTransform()->SetStretch(coinLeft + c + 4, 18, 6, 6);
    t->bestFit = true;
    if (plateOut) *plateOut = plate->rectTransform();
    return t;
}
}  // namespace UiStyle
