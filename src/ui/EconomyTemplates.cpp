// The templates of the shop, free-coin, upgrade, skin and leaderboard windows.
#include <functional>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "services/Analytics.hpp"
#include "services/CoinPackageHelper.hpp"
#include "ui/AddCoinPopup.hpp"
#include "ui/ChangeSkinPopup.hpp"
#include "ui/FreeCoinPopup.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LeaderboardPopup.hpp"
#include "ui/MirrorInPersian.hpp"
#include "ui/TextTranslators.hpp"
#include "ui/UiStyle.hpp"
#include "ui/UiTemplates.hpp"
#include "ui/UpgradeConfirmPopup.hpp"
#include "ui/UpgradePopup.hpp"

using namespace UiStyle;

namespace {
// Used as an anchor, this makes a position an offset from the middle of the parent: x grows to the
// right and y grows upwards.
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr float kRibbonWidth = 540;  // canvas units
// A 1000 by 600 window (1.67) and the 760 by 500 one (1.52) get the wide panel, while 920 by 620
// (1.48) and 720 by 640 (1.13) keep the standard one. Resizing a window can therefore change its
// panel art.
constexpr float kWidePanelRatio = 1.5f;  // width / height beyond which the wide panel is used

// Connects a button to a popup method through a Ref, so a click that comes after the popup is gone
// does nothing. P is deduced from both the popup and the handler, and the two must agree. For a
// method inherited from ClosablePopup the caller writes OnClick<ClosablePopup>, and the virtual
// call still reaches the override of the real popup class.
template <class P>
void OnClick(Button* b, P* popup, void (P::*handler)()) {
    Ref<P> ref = popup;
    b->onClick.AddListener([ref, handler] {
        if (P* p = ref.Get()) (p->*handler)();
    });
}

// A wide window keeps the ribbon of a standard one, so the ribbon leaves room for the content.
RectTransform* Frame(GameObject& root, const std::string& name, Vec2 size, Text** title, Color ribbon = Color::White()) {
    // Builds what the windows here have in common and returns the window rectangle that the caller
    // fills. The title label is created empty and handed back through the pointer, so that the
    // popup or a translator component can set its words. A null title gives a window without a
    // ribbon.
    root.SetName(name);
    PopupRoot(root.transform());
    Dimmer(root.transform());
    RectTransform* w = Window(root.transform(), size, false);
    // The standard panel is drawn for its own proportions; wide windows have their own.
    if (size.x / size.y > kWidePanelRatio)
        if (Transform* f = w->transform()->Find("Frame"))
            if (Image* img = f->gameObject()->GetComponent<Image>()) img->SetSprite("art/ui/panel_wide.svg");
    if (!title) return w;
    // The height follows the 600 to 130 proportion, so a 540 wide ribbon is 117 high and the
    // drawing is not distorted.
    const Vec2 band{kRibbonWidth, kRibbonWidth * 130.f / 600.f};
    Image* img = UiFactory::CreateImage("Ribbon", w->transform(), {0.5f, 1.f}, {0, -6}, band, ribbon, "art/ui/ribbon.svg");
    img->raycastTarget = false;
    Text* t = Label("Title", img->transform(), kCenter, {0, 0}, band, "", kTitleSize);
    // The insets scale with the ribbon: 14% of 540 is 75.6 units on the left and on the right,
    // which leaves 388.8 for the words.
    t->rectTransform()->SetStretch(band.x * 0.14f, band.x * 0.14f, band.y * 0.2f, band.y * 0.12f);
    // Long titles shrink to fit that space, down to size 24.
    t->bestFit = true;
    t->minSize = 24;
    *title = t;
    return w;
}

// Makes a decorative image. It takes no pointer input, so a picture laid over a button does not
// keep presses from reaching that button.
Image* Picture(const std::string& name, Transform* parent, Vec2 position, Vec2 size, const std::string& sprite,
               Vec2 anchor = kCenter) {
    Image* i = UiFactory::CreateImage(name, parent, anchor, position, size, Color::White(), sprite);
    i->raycastTarget = false;
    return i;
}

// A dark rounded well behind a group of controls.
Image* Well(const std::string& name, Transform* parent, Vec2 position, Vec2 size) {
    // No sprite is passed, so the translucent ink colour and the corner radius set below give the
    // well its look.
    Image* w = UiFactory::CreateImage(name, parent, kCenter, position, size, kInk.WithAlpha(0.55f));
    w->cornerRadius = 26;
    w->raycastTarget = false;
    return w;
}

// The first-offer button of a window: bottom left, pulsing while it shows.
GameObject* FirstOfferButton(const std::string& name, Transform* window, Popup* popup, Vec2 position) {
    // The caption starts empty because FirstOfferTran is attached to supply its text. No tween is
    // started here; for the free-coin window, FreeCoinPopup::OnEnable starts the pulse on the
    // returned object.
    Text* caption = nullptr;
    Button* b = WideButton(name, window, position, {200, kButtonHeight}, "", Tone::Orange, "", &caption);
    caption->gameObject()->AddComponent<FirstOfferTran>();
    Ref<Popup> ref = popup;
    b->onClick.AddListener([ref] {
        if (Popup* p = ref.Get()) p->OpenFirstOffer();
    });
    return b->gameObject();
}

// Pairs a name with a builder that receives the root object. The builders in this file set the
// root's name themselves, so a renamed template has to be changed in both places.
Prefab Make(const std::string& name, std::function<void(GameObject&)> build) { return Prefab{name, std::move(build)}; }

// ---- coin shop ----
const char* PileFor(int pack) {
    // One picture for each of the seven packs, in pack order: packs 0 and 1 share the smallest
    // pile and pack 6 gets the chest. The index is not checked, so it must stay within 0 to 6;
    // BuildAddCoin calls this only for i below 7.
    static const char* const piles[] = {"art/ui/coins_1.svg", "art/ui/coins_1.svg", "art/ui/coins_2.svg",
                                        "art/ui/coins_2.svg", "art/ui/coins_3.svg", "art/ui/coins_3.svg",
                                        "art/ui/coins_chest.svg"};
    return piles[pack];
}

// Lays out eight cards, seven coin packs and one video reward, and hands each label that changes
// to a field of the popup. Those labels are created empty, so a new one needs both a field and
// code that fills it.
void BuildAddCoin(GameObject& root) {
    Text* title = nullptr;
    RectTransform* w = Frame(root, "AddCoinPopup", {1000, 600}, &title, Color::FromHex(0xFFD36BFF));
    auto* popup = root.AddComponent<AddCoinPopup>();
    popup->buyCoinText = title;
    Transform* wt = w->transform();
    OnClick<ClosablePopup>(CloseButton("AddCoinCloseButton", wt), popup, &ClosablePopup::ClosePopup);
    // Anchored to the window's top left corner, so the offset reads 136 to the right and 56 down.
    popup->balanceText = CoinPlate("Balance", wt, {0.f, 1.f}, {136, -56}, {210, 62}, 30);

    constexpr Vec2 kCard{224, 212};
    // Columns are 240 apart for cards 224 wide, and rows are 228 apart for cards 212 high, so the
    // gap is 16 both ways. A change to kCard needs new steps here.
    const float xs[4] = {-360, -120, 120, 360};
    const float ys[2] = {58, -170};
    // Entry i handles the button of card i, so the order must match the cards, PileFor and the
    // popup's arrays.
    void (AddCoinPopup::*buy[7])() = {&AddCoinPopup::Package1, &AddCoinPopup::Package2, &AddCoinPopup::Package3,
                                      &AddCoinPopup::Package4, &AddCoinPopup::Package5, &AddCoinPopup::Package6,
                                      &AddCoinPopup::Package7};
    // Column is i % 4 and row is i / 4. For i = 5 that gives column 1 and row 1, so the card named
    // Pack6 sits at (-120, -170).
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i + 1);
        Image* card = Picture("Pack" + n, wt, {xs[i % 4], ys[i / 4]}, kCard, "art/ui/card.svg");
        Transform* ct = card->transform();
        if (i < 7) {
            Picture("Coins", ct, {0, 46}, {136, 108}, PileFor(i));
            popup->_coinsPackage[size_t(i)] = Label("Amount", ct, kCenter, {0, -20}, {200, 44}, "", 31, kGold);
            Text* price = nullptr;
            // The button's own caption is the price label, which is why it is stored as the pack's
            // cost below.
            OnClick(WideButton("AddCoinPackage" + n + "Button", ct, {0, -70}, {190, 68}, "", Tone::Green, "", &price),
                    popup, buy[i]);
            popup->_costPackage[size_t(i)] = price;
        } else {
            // The last card, i = 7, lands at (360, -170) and has no entry in the pack arrays.
            Picture("Video", ct, {0, 56}, {92, 92}, Icon("video"));
            popup->freeText = Label("Free", ct, kCenter, {0, 0}, {200, 40}, "", 30, kGold);
            // This amount is display text fixed at build time and is not stored in the popup. It
            // has to be kept in step by hand with the reward that is really paid.
            Label("Amount", ct, kCenter, {0, -32}, {200, 34}, LanguageController::GetRightText("+50"), 26, kCream);
            Text* watch = nullptr;
            OnClick(WideButton("AddCoinWatchVideoButton", ct, {0, -74}, {200, 66}, "", Tone::Purple, "", &watch), popup,
                    &AddCoinPopup::WatchAds);
            popup->watchVideoText = watch;
        }
    }
}

// ---- free coins ----
void BuildFreeCoin(GameObject& root) {
    Text* title = nullptr;
    RectTransform* w = Frame(root, "FreeCoinPopup", {920, 620}, &title, Color::FromHex(0x9CF0B0FF));
    auto* popup = root.AddComponent<FreeCoinPopup>();
    popup->freeCoinText = title;
    Transform* wt = w->transform();
    OnClick<ClosablePopup>(CloseButton("FreeCoinCloseButton", wt), popup, &ClosablePopup::ClosePopup);
    popup->coin = CoinPlate("Balance", wt, {0.f, 1.f}, {160, -62}, {240, 66}, 32);

    // One row describes one button. The caption member says which field of the popup receives the
    // label, so the loop below needs no case for each button, and shown is the state the button
    // starts in.
    struct Row {
        const char* name;
        Vec2 at;
        Tone tone;
        const char* icon;
        void (FreeCoinPopup::*handler)();
        Ref<Text> FreeCoinPopup::*caption;
        bool shown;
    };
    // The group and Telegram buttons share the place (-215, -104), so just one of them may be
    // visible. The group button starts shown; FreeCoinPopup::OnEnable swaps the two and reveals
    // the Instagram button when Setting::isIran is set.
    const Row rows[] = {
        {"FreeCoinShareFacebookButton", {-215, 120}, Tone::Blue, "share", &FreeCoinPopup::FacebookShare, &FreeCoinPopup::shareFbText, true},
        {"FreeCoinShareGoogleButton", {215, 120}, Tone::Red, "share", &FreeCoinPopup::GoogleShare, &FreeCoinPopup::shareGGText, true},
        {"FreeCoinRateUsButton", {-215, 8}, Tone::Orange, "star", &FreeCoinPopup::RateUs, &FreeCoinPopup::rateUsText, true},
        {"FreeCoinLikeFacebookButton", {215, 8}, Tone::Blue, "like", &FreeCoinPopup::LikeFB, &FreeCoinPopup::likeFB, true},
        {"FreeCoinJoinGroupButton", {-215, -104}, Tone::Blue, "group", &FreeCoinPopup::JoinFB, &FreeCoinPopup::joinGroup, true},
        {"FreeCoinJoinTelegramButton", {-215, -104}, Tone::Blue, "telegram", nullptr, &FreeCoinPopup::joinTelegram, false},
        {"FreeCoinWatchAdsButton", {215, -104}, Tone::Purple, "video", &FreeCoinPopup::WatchAds, &FreeCoinPopup::watchAds, true},
        {"FreeCoinJoinInstagramButton", {-215, -216}, Tone::Purple, "instagram", nullptr, &FreeCoinPopup::joinInstagram, false},
    };
    for (const Row& r : rows) {
        Text* caption = nullptr;
        Button* b = WideButton(r.name, wt, r.at, {400, 100}, "", r.tone, r.icon, &caption);
        // The listener calls through the member pointer without checking it, so a null handler
        // must not be registered.
        if (r.handler) OnClick(b, popup, r.handler);
        // FreeCoinPopup later reaches the button as the parent of this caption, so the caption has
        // to stay a direct child of its button.
        popup->*r.caption = caption;
        b->gameObject()->SetActive(r.shown);
    }
    popup->firstOfferBtn = FirstOfferButton("FreeCoinFirstOfferButton", wt, popup, {215, -216});
}

// ---- upgrades ----
Prefab Segment(const std::string& name, const std::string& fillColorHex) {
    // Parsed as base 16 once, when the template is made, and the builder keeps the resulting
    // colour. std::stoul throws if the text does not start with a hexadecimal number.
    const Color fill = Color::FromHex(static_cast<uint32_t>(std::stoul(fillColorHex, nullptr, 16)));
    return Make(name, [name, fill](GameObject& root) {
        root.SetName(name);
        RectTransform* rt = root.AddComponent<RectTransform>();
        // Each segment starts with its centre on the middle of the parent's left edge, 22 wide and
        // 38 high. All copies start at that same point, so they still have to be spread along the
        // bar.
        rt->SetAnchor({0.f, 0.5f}, {0, 0}, {22, 38}, kCenter);
        // Lit when its image is enabled; the bar's dark slot shows through otherwise.
        Image* lit = root.AddComponent<Image>();
        lit->SetSprite("art/ui/bar_segment_fill.svg");
        lit->SetColor(fill);
        lit->raycastTarget = false;
    });
}

// The static is made on the first call and lives until the program ends. That matters because
// UpgradePopup keeps the address of this prefab, not a copy.
const Prefab& HPSegment() {
    static const Prefab p = Segment("HPSegment", "FF5A6BFF");
    return p;
}
const Prefab& EnergySegment() {
    static const Prefab p = Segment("EnergySegment", "4FC3FFFF");
    return p;
}

// A track reads icon, stats and bar, then the price and the button: from the left in English,
// from the right in Persian, the bar filling from the reader's side.
void UpgradeTrack(UpgradePopup* popup, Transform* wt, bool hp, float y) {
    // The kind is part of the object names, such as HPBar or UpgradeEnergyButton, so changing it
    // renames the objects of the track.
    const std::string kind = hp ? "HP" : "Energy";
    Well(kind + "Row", wt, {0, y}, {920, 190});
    Image* icon = Picture(kind + "Icon", wt, {-390, y + 6}, {100, 100}, Icon(hp ? "heart" : "bolt"));
    Text* info = Label(kind + "Info", wt, kCenter, {-120, y + 48}, {360, 50}, "", 34, kCream);
    Text* level = Label(kind + "Level", wt, kCenter, {130, y + 48}, {180, 50}, "", 30, kGold);
    // The bar is 548 wide around x = -50, so it runs from -324 to 224. The icon ends at -340 and
    // the button starts at 225, which leaves no room to widen the bar.
    Image* slot = UiFactory::CreateImage(kind + "Bar", wt, kCenter, {-50, y - 26}, {548, 50}, kInk.WithAlpha(0.9f));
    slot->cornerRadius = 12;
    slot->raycastTarget = false;
    RectTransform* bar = slot->rectTransform();
    Text* caption = nullptr;
    // The mark added next must stay the button's child 1, so do not add another child to the
    // button between the two.
    Button* b = WideButton("Upgrade" + kind + "Button", wt, {330, y - 32}, {210, 96}, "", Tone::Green, "", &caption);
    // Child 1: the mark that the next level is affordable.
    Image* mark = Picture("Affordable", b->transform(), {-6, -6}, {46, 46}, Icon("plus"), {1.f, 1.f});
    mark->SetColor(Color::FromHex(0x7DF08AFF));
    // CoinPlate returns the text and passes the plate out separately. The whole plate has to be
    // mirrored, not just the number on it.
    RectTransform* costPlate = nullptr;
    Text* cost = CoinPlate(kind + "Cost", wt, kCenter, {330, y + 48}, {210, 58}, 28, &costPlate);
    // The casts give the list a single element type, without which the loop would not compile. The
    // row's well is left out because it is centred on x = 0, where mirroring changes nothing.
    for (Component* c : {static_cast<Component*>(icon), static_cast<Component*>(info), static_cast<Component*>(level),
                         static_cast<Component*>(bar), static_cast<Component*>(b), static_cast<Component*>(costPlate)})
        MirrorInPersian::FromLeftToRight(c);
    // Both tracks share one layout and differ in the popup fields they fill and the handler they
    // call. A field added for one track usually needs its twin in the other branch.
    if (hp) {
        popup->HPInfo = info, popup->HPLevel = level, popup->HPBar = bar->gameObject(), popup->HPCost = cost;
        popup->HPUpgradeBtn = b->gameObject(), popup->upgradeText1 = caption;
        OnClick(b, popup, &UpgradePopup::UpgradeHP);
    } else {
        popup->EnergyInfo = info, popup->EnergyLevel = level, popup->EnergyBar = bar->gameObject(), popup->EnergyCost = cost;
        popup->EnergyUpgradeBtn = b->gameObject(), popup->upgradeText2 = caption;
        OnClick(b, popup, &UpgradePopup::UpgradeEnergy);
    }
}

void BuildUpgrade(GameObject& root) {
    Text* title = nullptr;
    RectTransform* w = Frame(root, "UpgradePopup", {1000, 600}, &title, Color::FromHex(0x9CF0B0FF));
    auto* popup = root.AddComponent<UpgradePopup>();
    popup->mainTitle = title;
    Transform* wt = w->transform();
    OnClick<ClosablePopup>(CloseButton("UpgradeCloseButton", wt), popup, &ClosablePopup::ClosePopup);
    // The popup stores plain pointers, which stay valid because both functions return a static
    // prefab.
    popup->childHPBarPref = &HPSegment();
    popup->childEnergyBarPref = &EnergySegment();
    // The wells are 190 high, so this one covers y from 165 to -25 and the next from -55 to -245,
    // with a gap of 30.
    UpgradeTrack(popup, wt, true, 70);
    UpgradeTrack(popup, wt, false, -150);
    popup->firstOfferBtn = FirstOfferButton("UpgradeFirstOfferButton", wt, popup, {-360, 236});
}

// Unlike the other windows, this one passes no ribbon colour and gives its title a translator
// component, because the popup has no title field set here.
void BuildUpgradeConfirm(GameObject& root) {
    Text* title = nullptr;
    RectTransform* w = Frame(root, "UpgradeConfirmPopup", {760, 500}, &title);
    title->gameObject()->AddComponent<SingleTextTran>()->textIndex = SingleTextTran::TextIndex::Upgrade;
    auto* popup = root.AddComponent<UpgradeConfirmPopup>();
    Transform* wt = w->transform();
    popup->level = Label("Level", wt, kCenter, {0, 118}, {600, 50}, "", 36, kGold);
    popup->info = Label("Info", wt, kCenter, {0, 58}, {640, 54}, "", 38, kCream);
    popup->regen = Label("Regen", wt, kCenter, {0, 4}, {640, 46}, "", 30, kCream, false);
    popup->cost = CoinPlate("Cost", wt, kCenter, {0, -62}, {260, 64}, 32);
    Text* ok = nullptr;
    OnClick(WideButton("UpgradeConfirmOKButton", wt, {Side(150), -168}, {270, kButtonHeight}, "", Tone::Green, "", &ok), popup,
            &UpgradeConfirmPopup::Upgrade);
    // Uses the same text index as the title, so the ribbon and the confirming button say the same
    // thing.
    ok->gameObject()->AddComponent<SingleTextTran>()->textIndex = SingleTextTran::TextIndex::Upgrade;
    OnClick<ClosablePopup>(WideButton("UpgradeConfirmCancelButton", wt, {Side(-150), -168}, {270, kButtonHeight},
                                      LanguageController::CancelText(), Tone::Red),
                           popup, &ClosablePopup::ClosePopup);
}

// ---- skins ----
const Prefab& SkinButtonTemplate() {
    static const Prefab p = Make("SkinButton", [](GameObject& root) {
        root.SetName("SkinButton");
        RectTransform* rt = root.AddComponent<RectTransform>();
        rt->SetAnchor(kCenter, {0, 0}, {144, 156});
        Image* bg = root.AddComponent<Image>();
        bg->SetSprite("art/ui/card.svg");
        // The card background is the button's target graphic. The images added below are made by
        // Picture and leave the presses to the card.
        Button* b = root.AddComponent<Button>();
        b->targetGraphic = bg;
        root.AddComponent<ButtonChooseSkin>();
        Image* picture = Picture("Picture", root.transform(), {0, 4}, {124, 124}, "");
        // The lock is a child of the picture, anchored to its bottom right corner, so it moves and
        // hides together with the picture.
        Picture("Lock", picture->transform(), {-8, 8}, {52, 52}, Icon("lock"), {1.f, 0.f});
        Picture("Shade", root.transform(), {0, -66}, {110, 14}, "")->SetColor(kInk.WithAlpha(0.4f));
        Picture("Frame", root.transform(), {0, 0}, {158, 170}, "art/ui/select_frame.svg");
        // Uses the same art as Frame but is 8 units larger each way, tinted and pulsing without
        // end between its normal size and 1.08 times that. It starts hidden.
        Image* glow = Picture("Highlight", root.transform(), {0, 0}, {166, 178}, "art/ui/select_frame.svg");
        glow->SetColor(Color::FromHex(0xFFF4B0FF));
        Tween::Scale(glow->transform(), 1.08f, 0.4f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine).SetUpdate(true);
        glow->gameObject()->SetActive(false);
    });
    return p;
}

// Builds an icon with a value beside it and returns the row object, not the label. The label is
// called Damage in each row, also in the one for critical hits. In a row 300 wide the icon ends at
// -97 and the label runs from -90 to the right edge at 150.
GameObject* AttributeRow(const std::string& name, Transform* wt, float y, const std::string& icon) {
    RectTransform* row = UiFactory::CreateRect(name, wt, kCenter, {330, y}, {300, 52});
    Image* i = Picture("Icon", row->transform(), {-120, 0}, {46, 46}, Icon(icon));
    Text* t = Label("Damage", row->transform(), kCenter, {30, 0}, {240, 48}, "", 30, kCream);
    t->bestFit = true;
    // The icon leads its value, on the reader's side.
    MirrorInPersian::FromLeftToRight(i);
    MirrorInPersian::FromLeftToRight(t);
    return row->gameObject();
}

// Arranges three columns: the skin list around x = -320, the preview around x = 30, and the
// attributes with the buttons around x = 330.
void BuildChangeSkin(GameObject& root) {
    Text* title = nullptr;
    RectTransform* w = Frame(root, "ChangeSkinPopup", {1000, 620}, &title, Color::FromHex(0xFFB38AFF));
    auto* popup = root.AddComponent<ChangeSkinPopup>();
    popup->titleText = title;
    Transform* wt = w->transform();
    // No explicit template argument is needed here because ChangeSkinPopup declares its own
    // ClosePopup, so both arguments give the same P.
    OnClick(CloseButton("ChangeSkinCloseButton", wt), popup, &ChangeSkinPopup::ClosePopup);

    Well("SkinWell", wt, {-320, -62}, {340, 420});
    popup->skinTitleText = Label("SkinTitle", wt, kCenter, {-320, 168}, {300, 44}, "", 32, kGold);
    RectTransform* list = UiFactory::CreateRect("SkinList", wt, kCenter, {-320, -70}, {330, 360});
    popup->skinContent = list->gameObject();
    // The popup keeps the address of the static template, from which the list's buttons can be
    // made.
    popup->buttonPref = &SkinButtonTemplate();

    Well("PreviewWell", wt, {30, -62}, {280, 420});
    popup->zorvanTitleText = Label("ZorvanTitle", wt, kCenter, {30, 168}, {260, 44}, "", 32, kGold);
    Image* shadow = Picture("PreviewShadow", wt, {30, -222}, {150, 24}, "");
    shadow->SetColor(kInk.WithAlpha(0.6f));
    shadow->cornerRadius = 12;
    RectTransform* preview = UiFactory::CreateRect("ZorvanPreview", wt, kCenter, {30, -92}, {260, 300});
    auto* hero = preview->gameObject()->AddComponent<SkeletonGraphic>();
    hero->unitSize = 100;
    hero->startingAnimation = "Idle";
    hero->raycastTarget = false;
    popup->zorvan = preview->gameObject();

    // The four rows are 56 apart and 52 high, which leaves 4 units between them.
    popup->normalAttack = AttributeRow("NormalAttack", wt, 160, "sword");
    popup->specialAttack = AttributeRow("SpecialAttack", wt, 104, "bolt");
    popup->throwAttack = AttributeRow("ThrowAttack", wt, 48, "shuriken");
    popup->critital = AttributeRow("Critical", wt, -8, "star");
    popup->hpReq = Label("HPRequirement", wt, kCenter, {330, -52}, {310, 36}, "", 22, Color::FromHex(0xFF9A9AFF), false);
    popup->enReq = Label("EnergyRequirement", wt, kCenter, {330, -86}, {310, 36}, "", 22, Color::FromHex(0xFF9A9AFF), false);
    popup->hpReq->bestFit = popup->enReq->bestFit = true;
    // This label covers y from -48 to -92, over the two requirement lines at -52 and -86, so it
    // should not be visible together with them.
    Text* unlockAt = Label("UnlockInfo", wt, kCenter, {330, -70}, {310, 44}, "", 28, kGold);
    // Both fields refer to one label, so text or visibility set through one of them also changes
    // what the other shows.
    popup->unlockInfo = unlockAt;
    popup->unlockAtLevel4 = unlockAt;

    Text* unlockCaption = nullptr;
    // The equip button below has the same place and size, so the popup must show one and hide the
    // other.
    Button* unlock = WideButton("ChangeSkinUnlockButton", wt, {330, -226}, {280, 96}, "", Tone::Green, "",
                                &unlockCaption);
    OnClick(unlock, popup, &ChangeSkinPopup::Unlock);
    popup->unlockText = unlockCaption;
    // The price is a child of the unlock button, 80 above its centre, and so disappears with the
    // button.
    popup->cost = CoinPlate("Cost", unlock->transform(), kCenter, {0, 80}, {210, 54}, 28);
    popup->buttonUnlock = unlock->gameObject();

    Text* useCaption = nullptr;
    Button* equip = WideButton("ChangeSkinEquipButton", wt, {330, -226}, {280, 96}, "", Tone::Blue, "", &useCaption);
    OnClick(equip, popup, &ChangeSkinPopup::Equip);
    popup->userText = useCaption;
    // Child 1: the hand that points at the button in the unlock mode.
    Image* hand = Picture("Hint", equip->transform(), {40, -10}, {90, 90}, Icon("pointer"), {1.f, 0.f});
    // The hand swells to 1.15 times its size and back without end; it stays hidden until something
    // activates it.
    Tween::Scale(hand->transform(), 1.15f, 0.35f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine).SetUpdate(true);
    hand->gameObject()->SetActive(false);
    popup->buttonEquip = equip->gameObject();

    popup->firstOfferBtn = FirstOfferButton("ChangeSkinFirstOfferButton", wt, popup, {-360, 236});
}

// ---- leaderboard ----
void BuildLeaderboard(GameObject& root) {
    Text* title = nullptr;
    RectTransform* w = Frame(root, "LeaderboardPopup", {720, 640}, &title, Color::FromHex(0xC9B3FFFF));
    auto* popup = root.AddComponent<LeaderboardPopup>();
    popup->titleText = title;
    Transform* wt = w->transform();
    OnClick<ClosablePopup>(CloseButton("LeaderboardCloseButton", wt), popup, &ClosablePopup::ClosePopup);
    Well("Table", wt, {0, -40}, {600, 456});
    // Row i is centred at 166 - 44 * i, so row 3 is at 34. The well reaches down to -268: row 9
    // ends at -250 and still fits, but a row 10 would not.
    for (int i = 0; i < MyLeaderBoard::kSize; ++i) {
        const float y = 166 - i * 44.f;
        const Color c = i == 0 ? kGold : kCream;
        // Each pass adds one label to each of the three lists, so the same index means the same
        // row in all of them.
        popup->rankTexts.push_back(Label("Rank" + std::to_string(i), wt, kCenter, {-240, y}, {70, 40}, "", 28, c));
        popup->scoreTexts.push_back(Label("Score" + std::to_string(i), wt, kCenter, {-40, y}, {260, 40}, "", 30, c));
        popup->dateTexts.push_back(Label("Date" + std::to_string(i), wt, kCenter, {190, y}, {220, 40}, "", 24, c, false));
    }
    // Lies over the middle of the table as the notice for a board without scores. The trophy is
    // its child, so both are shown or hidden together.
    Text* empty = Label("Empty", wt, kCenter, {0, -60}, {540, 120}, "", 30, kCream);
    Picture("Trophy", empty->transform(), {0, 150}, {140, 140}, Icon("trophy"));
    empty->bestFit = true;
    popup->emptyText = empty;
}
}  // namespace

namespace UiTemplates {
// Like the other functions below, this makes its Prefab on the first call and returns that same
// object afterwards, so callers may keep the reference.
const Prefab& AddCoinPopupTemplate() {
    static const Prefab p = Make("AddCoinPopup", BuildAddCoin);
    return p;
}
const Prefab& FreeCoinPopupTemplate() {
    static const Prefab p = Make("FreeCoinPopup", BuildFreeCoin);
    return p;
}
const Prefab& UpgradePopupTemplate() {
    static const Prefab p = Make("UpgradePopup", BuildUpgrade);
    return p;
}
const Prefab& UpgradeConfirmPopupTemplate() {
    static const Prefab p = Make("UpgradeConfirmPopup", BuildUpgradeConfirm);
    return p;
}
const Prefab& ChangeSkinPopupTemplate() {
    static const Prefab p = Make("ChangeSkinPopup", BuildChangeSkin);
    return p;
}
const Prefab& LeaderboardPopupTemplate() {
    static const Prefab p = Make("LeaderboardPopup", BuildLeaderboard);
    return p;
}
}  // namespace UiTemplates
