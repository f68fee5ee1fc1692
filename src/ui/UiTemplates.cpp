/*
 * Builds popups, the toast and the flying text in code, in two ways. The template functions return
 * a Prefab kept in a function-local static, whose stored lambda fills a root object when it is
 * run; PopupPref::Load gathers such prefabs into one set. The Build...Popup functions create their
 * window under a canvas at once and return it inactive. Both follow the same order: Frame makes
 * root, dimmer and window, the popup component is added to the root, then the controls are
 * created, bound to its methods and stored in its fields. The component finds its texts and panels
 * through those fields, so a control left out of them is out of its reach.
 */
#include "ui/UiTemplates.hpp"

#include <functional>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "core/UserData.hpp"
#include "player/ZorvanSkins.hpp"
#include "ui/AddCoinPopup.hpp"
#include "ui/ChangeSkinPopup.hpp"
#include "ui/ConfirmPopup.hpp"
#include "ui/FirstOfferPopup.hpp"
#include "ui/FreeCoinPopup.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LevelRewards.hpp"
#include "ui/LocalizedText.hpp"
#include "ui/LosePopup.hpp"
#include "ui/MessagePopup.hpp"
#include "ui/MirrorInPersian.hpp"
#include "ui/PausePopup.hpp"
#include "ui/PopupPref.hpp"
#include "ui/SaveMePopup.hpp"
#include "ui/TextTranslators.hpp"
#include "ui/ToastUIPrefab.hpp"
#include "ui/UiStyle.hpp"
#include "ui/UpgradeConfirmPopup.hpp"
#include "ui/UpgradePopup.hpp"
#include "ui/WinPopup.hpp"

using namespace UiStyle;

namespace {
constexpr Vec2 kCenter{0.5f, 0.5f};
// Result windows: the counter plates in the middle, the x2 and first-offer buttons beside them.
constexpr Vec2 kPlateSize{340, 76};
// Side buttons of the result windows stay inside the window's well, clear of the plates.
constexpr Vec2 kSideButton{150, kButtonHeight};
// Distance of a side button's middle from the window's middle. At 150 wide it covers 181 to 331,
// which is 11 units clear of the plates (they end at 170) and 59 inside a 780-wide window (it ends
// at 390).
constexpr float kSideX = 256;
using Index = SingleTextTran::TextIndex;

// Binds a button to a member of the popup, through a weak handle.
template <class P>
void OnClick(Button* b, P* popup, void (P::*handler)()) {
    // The click captures this handle and not the pointer, so a click that comes after the popup is
    // gone does nothing.
    Ref<P> ref = popup;
    b->onClick.AddListener([ref, handler] {
        if (P* p = ref.Get()) (p->*handler)();
    });
}

// The added component supplies the words for `index`, which is why the captions passed through
// here are created empty.
void Translate(Text* t, Index index) { t->gameObject()->AddComponent<SingleTextTran>()->textIndex = index; }

// Root, dimmer and window of a popup; returns the window.
RectTransform* Frame(GameObject& root, const std::string& name, Vec2 size, Text** title, Color ribbon = Color::White()) {
    root.SetName(name);
    PopupRoot(root.transform());
    // The dimmer has to come before the window: later siblings are drawn over earlier ones, and
    // the other way round it would darken the window.
    Dimmer(root.transform());
    // `title` is also the switch for the ribbon: null gives a plain frame, and a real pointer
    // gives a ribbon and is filled with its text.
    return Window(root.transform(), size, title != nullptr, title, ribbon);
}

// Only stores the lambda. Nothing is created until `build` is called with a root, so the language
// and the chosen skin are read at that moment and not when the prefab is made.
Prefab Make(const std::string& name, std::function<void(GameObject&)> build) { return Prefab{name, std::move(build)}; }

// The hero in his chosen skin on a result window, standing at `feet` (from the window's centre),
// `height` canvas units tall, playing `animation` until the popup's reveal.
constexpr float kHeroRigHeight = 2.6f;  // rig units, head to feet
// With feet at (-300, -118) and height 190, the rect is 114 by 190 with its middle at (-300, -23),
// and one rig unit becomes 190 / 2.6, about 73 canvas units.
SkeletonGraphic* HeroFigure(Transform* window, Vec2 feet, float height, const char* animation, bool loop) {
    // The rig's origin is his centre, half his height over his feet.
    RectTransform* rt = UiFactory::CreateRect("HeroFigure", window, kCenter, feet + Vec2{0, height * 0.5f},
                                              {height * 0.6f, height});
    auto* figure = rt->gameObject()->AddComponent<SkeletonGraphic>();
    figure->raycastTarget = false;
    const ZorvanSkins& skins = ZorvanSkins::Default();
    const int skin = UserData::Instance()->selectedCharacter;
    // A stored choice outside the list, negative or too large, falls back to the first skin.
    const size_t index = skin >= 0 && size_t(skin) < skins.skins.size() ? size_t(skin) : 0;
    figure->startingAnimation = animation;
    figure->startingLoop = loop;
    figure->unitSize = height / kHeroRigHeight;
    // Index 0 does not exist in an empty list, so then the figure is returned without being
    // initialized. The starting animation, loop and scale are set above so that they are in place
    // when Initialize runs.
    if (!skins.skins.empty()) figure->Initialize(skins.skins[index]);
    // A window read from the right has him on its right, facing in, clear of the x2 button.
    MirrorInPersian::FromLeftToRight(figure);
    MirrorInPersian::MirrorsPicture(figure);
    return figure;
}
}  // namespace

namespace UiTemplates {

// The static is made on the first call and shared by later ones, while the lambda runs anew for
// each popup built from it. That is why the lambda captures nothing and takes what it needs from
// `root`.
const Prefab& ConfirmPopupTemplate() {
    static const Prefab p = Make("ConfirmPopup", [](GameObject& root) {
        RectTransform* w = Frame(root, "ConfirmPopup", {720, 440}, nullptr);
        auto* popup = root.AddComponent<ConfirmPopup>();
        Image* mark = UiFactory::CreateImage("Mark", w->transform(), {0.5f, 1.f}, {0, 8}, {120, 120}, Color::White(),
                                             RoundSprite(Tone::Orange));
        mark->raycastTarget = false;
        Label("Glyph", mark->transform(), kCenter, {0, 4}, {120, 120}, "?", 64);
        Text* q = Label("Text", w->transform(), kCenter, {0, 44}, {600, 200}, "", kBodySize);
        q->bestFit = true;
        popup->text = q;
        Text* ok = nullptr;
        Text* cancel = nullptr;
        // Side() puts OK on the right at 15 to 285 and Cancel on the left at -285 to -15, or the
        // reverse in Persian, with a gap of 30 between them. Mark is called on both below, since
        // Side() only knows the language at build time.
        Button* yes = WideButton("ConfirmOKButton", w->transform(), {Side(150), -138}, {270, kButtonHeight}, "OK", Tone::Green, "", &ok);
        Button* no = WideButton("ConfirmCancelButton", w->transform(), {Side(-150), -138}, {270, kButtonHeight}, "Cancel",
                                Tone::Red, "", &cancel);
        MirrorInPersian::Mark(yes);
        MirrorInPersian::Mark(no);
        OnClick(yes, popup, &ConfirmPopup::Confirm);
        OnClick(no, popup, &ConfirmPopup::Cancel);
        popup->okText = ok;
        popup->cancelText = cancel;
    });
    return p;
}

// Also the base of the unlock-skin popup, which looks up "Content" and "MessageCloseButton" by
// name. Renaming either here would leave that popup's button with the wrong name.
const Prefab& MessagePopupTemplate() {
    static const Prefab p = Make("MessagePopup", [](GameObject& root) {
        RectTransform* w = Frame(root, "MessagePopup", {720, 420}, nullptr);
        auto* popup = root.AddComponent<MessagePopup>();
        Image* star = UiFactory::CreateImage("Star", w->transform(), {0.5f, 1.f}, {0, 6}, {130, 130}, Color::White(),
                                             Icon("star"));
        star->raycastTarget = false;
        Text* t = Label("Text", w->transform(), kCenter, {0, 40}, {620, 200}, "", kBodySize);
        t->bestFit = true;
        popup->text = t;
        Text* ok = nullptr;
        // WideButton fills `ok` while the arguments are being evaluated, so the caption can be
        // translated only in a later statement.
        OnClick(WideButton("MessageCloseButton", w->transform(), {0, -132}, {300, kButtonHeight}, "", Tone::Green, "", &ok),
                popup, &MessagePopup::ClosePopup);
        Translate(ok, Index::OK);
    });
    return p;
}

// Runs the message popup's build on its own root, so it has the same MessagePopup component and
// the same close handler. The renaming has to come afterwards, because that build sets the root's
// name itself.
const Prefab& UnlockSkinPopupTemplate() {
    static const Prefab p = Make("UnlockSkinPopup", [](GameObject& root) {
        MessagePopupTemplate().build(root);
        root.SetName("UnlockSkinPopup");
        if (Transform* w = root.transform()->Find("Content"))
            if (Transform* b = w->Find("MessageCloseButton")) b->gameObject()->SetName("UnlockSkinCloseButton");
    });
    return p;
}

const Prefab& FirstOfferPopupTemplate() {
    static const Prefab p = Make("FirstOfferPopup", [](GameObject& root) {
        Text* title = nullptr;
        // Passing &title asks for the ribbon, so `title` is set by the time the next line uses it.
        RectTransform* w = Frame(root, "FirstOfferPopup", kWindowSize, &title, Color::FromHex(0xD9B3FFFF));
        title->gameObject()->AddComponent<FirstOfferTran>();
        auto* popup = root.AddComponent<FirstOfferPopup>();
        // The class is spelled out because `popup` is a FirstOfferPopup while the method belongs
        // to its base; left to deduce P, the compiler would find two different classes and reject
        // the call.
        OnClick<ClosablePopup>(CloseButton("FirstOfferCloseButton", w->transform()), popup, &ClosablePopup::ClosePopup);
        Text* head = Label("Reward", w->transform(), kCenter, {0, 130}, {640, 60}, "", 40, kGold);
        Translate(head, Index::SpecialOffer1);
        Image* coins = UiFactory::CreateImage("Coins", w->transform(), kCenter, {0, 40}, {120, 120}, Color::White(),
                                              "art/ui/coin.svg");
        coins->raycastTarget = false;
        Text* body = Label("Offer", w->transform(), kCenter, {0, -62}, {640, 100}, "", 28, kCream, false);
        body->bestFit = true;
        Translate(body, Index::SpecialOffer2);
        Text* buy = nullptr;
        OnClick(WideButton("FirstOfferBuyButton", w->transform(), {0, -190}, {320, kButtonHeight}, "", Tone::Green, "", &buy),
                popup, &FirstOfferPopup::Buy);
        buy->gameObject()->AddComponent<BuyNowTran>();
    });
    return p;
}

// A bare text with no frame or dimmer. It starts at 60% scale and zero alpha, so it cannot be seen
// until whoever spawns it raises the alpha.
const Prefab& TextInfoTemplate() {
    static const Prefab p = Make("TextInfo", [](GameObject& root) {
        root.SetName("TextInfo");
        RectTransform* rt = root.AddComponent<RectTransform>();
        rt->SetAnchor(kCenter, {0, 60}, {1000, 90});
        root.transform()->SetLocalScale({0.6f, 0.6f, 1});
        Text* t = root.AddComponent<Text>();
        t->SetFont(kBoldFont);
        t->SetFontSize(40);
        t->SetColor(kGold.WithAlpha(0));
        t->effect = Text::Effect::Outline;
        t->effectColor = kInk;
        t->effectDistance = {3, -3};
        t->raycastTarget = false;
    });
    return p;
}

const Prefab& Toast() {
    static const Prefab p = Make("ToastUIPrefab", [](GameObject& root) {
        root.SetName("ToastUIPrefab");
        root.AddComponent<RectTransform>();
        Canvas* canvas = root.AddComponent<Canvas>();
        // The toast carries a canvas of its own, and the high order puts it over canvases with a
        // lower one, popups included if theirs is lower.
        canvas->sortingOrder = 500;
        root.AddComponent<CanvasScaler>();
        auto* group = root.AddComponent<CanvasGroup>();
        // Together with `interactable` off, this lets taps pass through the toast to whatever lies
        // below it.
        group->blocksRaycasts = false;
        group->interactable = false;
        Image* strip = UiFactory::CreateImage("Strip", root.transform(), {0.5f, 0.f}, {0, 110}, {760, 88}, Color::Black());
        // Half of the strip's height of 88, which makes its ends full half circles. Change the two
        // together.
        strip->cornerRadius = 44;
        strip->raycastTarget = false;
        Text* t = UiFactory::CreateText("Text", strip->transform(), kCenter, {0, 0}, {720, 80}, "", 32, Color::White());
        t->rectTransform()->SetStretch(28, 28, 8, 8);
        t->bestFit = true;
        t->minSize = 16;
        auto* toast = root.AddComponent<ToastUIPrefab>();
        toast->uiCanvasGroup = group;
        toast->uiImage = strip;
        toast->uiText = t;
        // The last byte of each colour is its alpha: E6 is 230 of 255, about 0.9, so a little of
        // the screen shows through the strip.
        toast->colors = {
            Color::FromHex(0x141018E6), Color::FromHex(0xC62828E6), Color::FromHex(0x6A1B9AE6), Color::FromHex(0xC2185BE6),
            Color::FromHex(0x1565C0E6), Color::FromHex(0x2E7D32E6), Color::FromHex(0xF9A825E6), Color::FromHex(0xEF6C00E6),
        };
    });
    return p;
}

// ---- the level's result popups ----

GameObject* BuildWinPopup(Transform* canvas) {
    // Unlike the templates, this creates the window right away under `canvas`. The caller gets it
    // hidden and activates it when the level is won.
    GameObject* root = GameObject::Create("WinPopup", canvas);
    Text* title = nullptr;
    RectTransform* w = Frame(*root, "WinPopup", {780, 560}, &title, Color::FromHex(0xFFE27AFF));
    auto* popup = root->AddComponent<WinPopup>();
    popup->victoryText = title;
    Transform* wt = w->transform();
    Image* rays = UiFactory::CreateImage("Rays", wt, {0.5f, 1.f}, {0, -78}, {330, 330}, Color::White(), "art/ui/rays.svg");
    rays->raycastTarget = false;
    rays->transform()->SetAsLastSibling();
    // Stars behind the ribbon's row, popping in while the popup waits for its reveal.
    const float starX[3] = {-150, 0, 150}, starY[3] = {-150, -132, -150}, starS[3] = {110, 140, 110};
    // The middle star is larger (140 against 110) and sits 18 units higher. The full star is a
    // child of its empty slot, so it covers the slot exactly and can be scaled without moving it.
    for (int i = 0; i < 3; ++i) {
        Image* back = UiFactory::CreateImage("StarSlot" + std::to_string(i), wt, {0.5f, 1.f}, {starX[i], starY[i]},
                                             {starS[i], starS[i]}, Color::White(), Icon("star_empty"));
        back->raycastTarget = false;
        Image* star = UiFactory::CreateImage("Star" + std::to_string(i), back->transform(), kCenter, {0, 0},
                                             {starS[i], starS[i]}, Color::White(), Icon("star"));
        star->raycastTarget = false;
        // Pushed from left to right, so the index in `stars` is the position in the row.
        popup->stars.push_back(star->rectTransform());
    }
    // Frame made the ribbon before the rays and stars, so it would be drawn beneath them. Moving
    // it last at this point lifts it over both, while the plates, hero and buttons created
    // afterwards still come above it.
    if (Transform* ribbon = wt->Find("Ribbon")) ribbon->SetAsLastSibling();
    RectTransform* earnPlate = nullptr;
    RectTransform* bonusPlate = nullptr;
    // CoinPlate returns the number's text and gives the plate through the pointer; the popup needs
    // the text for the amount and the plate as the panel. The two plates are 84 apart and 76 high,
    // which leaves 8 between them.
    popup->currentCoinText = CoinPlate("EarnPanel", wt, kCenter, {0, 0}, kPlateSize, 34, &earnPlate);
    popup->bonusCoinText = CoinPlate("BonusPanel", wt, kCenter, {0, -84}, kPlateSize, 34, &bonusPlate);
    popup->currentCoinPanel = earnPlate->gameObject();
    popup->bonusCoinPanel = bonusPlate->gameObject();
    // He spins while the window waits for its reveal, which stands him at ease.
    popup->skeleton = HeroFigure(wt, {-300, -118}, 190, "DoubleJump", true);

    // The row is written in left-to-right positions without Side(), because FromLeftToRight does
    // the mirroring for all three below. The buttons cover -308 to -192, -168 to -52 and 0 to 300.
    Button* home = RoundButton("WinHomeButton", wt, kCenter, {-250, -200}, kRoundButton, Tone::Blue, "home");
    OnClick(home, popup, &WinPopup::Home);
    Button* replay = RoundButton("WinReplayButton", wt, kCenter, {-110, -200}, kRoundButton, Tone::Orange, "replay");
    OnClick(replay, popup, &WinPopup::Replay);
    Text* next = nullptr;
    Button* onward = WideButton("WinNextButton", wt, {150, -200}, {300, kButtonHeight}, "", Tone::Green, "next", &next);
    OnClick(onward, popup, &WinPopup::Next);
    Translate(next, Index::Next);
    // The row reads from the reader's side: in Persian the way on is on the left.
    for (Button* b : {home, replay, onward}) MirrorInPersian::FromLeftToRight(b);
    Text* x2Caption = nullptr;
    // Placed with Side() for the current language and then given to Mark, unlike the bottom row,
    // which starts from left-to-right positions.
    Button* x2 = WideButton("WinDoubleButton", wt, {Side(kSideX), -42}, kSideButton, "", Tone::Purple, "video", &x2Caption);
    LocalizedText::Bind(x2Caption, &LanguageController::DoubleRewardText);
    MirrorInPersian::Mark(x2);
    OnClick(x2, popup, &WinPopup::EarnDoubleButton);
    popup->earnX2Btn = x2->gameObject();
    Text* offer = nullptr;
    Button* first = WideButton("WinFirstOfferButton", wt, {Side(-kSideX), -42}, kSideButton, "", Tone::Orange, "", &offer);
    MirrorInPersian::Mark(first);
    offer->gameObject()->AddComponent<FirstOfferTran>();
    // OpenFirstOffer belongs to the base class Popup, so the class is named here too.
    OnClick<Popup>(first, popup, &Popup::OpenFirstOffer);
    popup->firstOfferBtn = first->gameObject();
    OnClick(LevelRewards::TapToSkip(root), popup, &WinPopup::SkipCount);
    // Hidden last, once the controls are bound and the fields filled.
    root->SetActive(false);
    return root;
}

// Laid out like the win window, but with a score panel in place of the bonus plate and a
// leaderboard button in the middle of the row.
GameObject* BuildLosePopup(Transform* canvas) {
    GameObject* root = GameObject::Create("LosePopup", canvas);
    Text* title = nullptr;
    RectTransform* w = Frame(*root, "LosePopup", {780, 560}, &title, Color::FromHex(0xB8B8D0FF));
    auto* popup = root->AddComponent<LosePopup>();
    popup->defeatText = title;
    Transform* wt = w->transform();
    Image* skull = UiFactory::CreateImage("Skull", wt, {0.5f, 1.f}, {0, -150}, {130, 130}, Color::White(), Icon("skull"));
    skull->raycastTarget = false;
    RectTransform* plate = nullptr;
    popup->currentCoinText = CoinPlate("EarnPanel", wt, kCenter, {0, -12}, kPlateSize, 34, &plate);
    popup->currentCoinPanel = plate->gameObject();
    // Fallen until the reveal gets him back on his feet.
    popup->skeleton = HeroFigure(wt, {-300, -118}, 190, "Dead", false);
    // Shares the coin plate's width so the two line up. The plate ends at -50 and this panel
    // starts at -59, 9 units lower.
    Image* score = UiFactory::CreateImage("ScorePanel", wt, kCenter, {0, -94}, {kPlateSize.x, 70}, Color::White(),
                                          "art/ui/hud_plate.svg");
    score->raycastTarget = false;
    // No pointer to this text is kept: the popup is given the panel that holds it, so the child's
    // name is the way to find it.
    Label("ScoreText", score->transform(), kCenter, {0, 0}, {420, 60}, "", 32, kGold)->bestFit = true;
    popup->scorePannel = score->gameObject();

    Button* home = RoundButton("LoseHomeButton", wt, kCenter, {-200, -200}, kRoundButton, Tone::Blue, "home");
    OnClick(home, popup, &LosePopup::Home);
    // Stands at x 0, which is its own mirror image, so it needs no part in the mirroring loop
    // below.
    OnClick(RoundButton("LoseLeaderboardButton", wt, kCenter, {0, -200}, kRoundButton, Tone::Purple, "trophy"), popup,
            &LosePopup::OnButtonLeaderboard);
    Button* replay = RoundButton("LoseReplayButton", wt, kCenter, {200, -200}, kRoundButton, Tone::Green, "replay");
    OnClick(replay, popup, &LosePopup::Replay);
    // Read from the reader's side, as the window's other pairs.
    for (Button* b : {home, replay}) MirrorInPersian::FromLeftToRight(b);
    Text* x2Caption = nullptr;
    Button* x2 = WideButton("LoseDoubleButton", wt, {Side(kSideX), -44}, kSideButton, "", Tone::Purple, "video", &x2Caption);
    LocalizedText::Bind(x2Caption, &LanguageController::DoubleRewardText);
    MirrorInPersian::Mark(x2);
    OnClick(x2, popup, &LosePopup::EarnDoubleButton);
    popup->earnX2Btn = x2->gameObject();
    Text* offer = nullptr;
    Button* first = WideButton("LoseFirstOfferButton", wt, {Side(-kSideX), -44}, kSideButton, "", Tone::Orange, "", &offer);
    MirrorInPersian::Mark(first);
    offer->gameObject()->AddComponent<FirstOfferTran>();
    OnClick<Popup>(first, popup, &Popup::OpenFirstOffer);
    popup->firstOfferBtn = first->gameObject();
    OnClick(LevelRewards::TapToSkip(root), popup, &LosePopup::SkipCount);
    root->SetActive(false);
    return root;
}

// Returned hidden like the result windows. The resume button is the only one in the upper row; the
// other five share the lower one.
GameObject* BuildPausePopup(Transform* canvas) {
    GameObject* root = GameObject::Create("PausePopup", canvas);
    Text* title = nullptr;
    RectTransform* w = Frame(*root, "PausePopup", {700, 580}, &title);
    Translate(title, Index::Paused);
    auto* popup = root->AddComponent<PausePopup>();
    Transform* wt = w->transform();
    Text* resume = nullptr;
    // The button goes straight into OnClick without a variable, so it is looked up by this name
    // further down to get its focus priority. Rename both together.
    OnClick(WideButton("PauseResumeButton", wt, {0, 96}, {380, 112}, "", Tone::Green, "next", &resume), popup,
            &PausePopup::ClosePopup);
    LocalizedText::Bind(resume, &LanguageController::OKText);
    // One row inside the window's well: the sound switches at its ends, settings in the middle.
    OnClick(RoundButton("PauseSettingsButton", wt, kCenter, {0, -60}, kMinTouch, Tone::Blue, "gear"), popup,
            &PausePopup::OpenSettings);
    // Keys and pads land on carrying on first.
    if (Transform* r = wt->Find("PauseResumeButton"))
        if (Button* b = r->gameObject()->GetComponent<Button>()) b->focusPriority = 1;
    // From the left the row covers -298 to -202 (music), -178 to -62 (home), -48 to 48 (settings),
    // 62 to 178 (replay) and 202 to 298 (sound effects). The tightest gaps are 14 units, so a
    // larger button needs the others moved.
    OnClick(RoundButton("PauseHomeButton", wt, kCenter, {-120, -60}, kRoundButton, Tone::Blue, "home"), popup, &PausePopup::Home);
    OnClick(RoundButton("PauseReplayButton", wt, kCenter, {120, -60}, kRoundButton, Tone::Orange, "replay"), popup,
            &PausePopup::Replay);
    // RoundButton gives out the icon images, which let the popup swap a picture without touching
    // the button.
    Image* music = nullptr;
    Image* fx = nullptr;
    OnClick(RoundButton("PauseMusicButton", wt, kCenter, {-250, -60}, kMinTouch, Tone::Purple, "music_on", &music), popup,
            &PausePopup::ToggleMusic);
    OnClick(RoundButton("PauseFXButton", wt, kCenter, {250, -60}, kMinTouch, Tone::Purple, "speaker_on", &fx), popup,
            &PausePopup::ToggleFX);
    popup->music = music;
    popup->fx = fx;
    // The switches are created showing their "on" icons whatever the settings say; with these four
    // paths and the two images the popup can show either state.
    popup->soundOn = Icon("music_on");
    popup->soundOff = Icon("music_off");
    popup->fxOn = Icon("speaker_on");
    popup->fxOff = Icon("speaker_off");
    root->SetActive(false);
    return root;
}

// A revive offer with two buttons, the upper one carrying its price inside itself. It is returned
// hidden like the others.
GameObject* BuildSaveMePopup(Transform* canvas) {
    GameObject* root = GameObject::Create("SaveMePopup", canvas);
    Text* title = nullptr;
    RectTransform* w = Frame(*root, "SaveMePopup", {720, 520}, &title, Color::FromHex(0xFF9A9AFF));
    Translate(title, Index::YouAreDie);
    auto* popup = root->AddComponent<SaveMePopup>();
    Transform* wt = w->transform();
    Image* heart = UiFactory::CreateImage("Heart", wt, kCenter, {0, 92}, {150, 150}, Color::White(), Icon("heart"));
    heart->raycastTarget = false;
    // An endless pulse: 0.45 seconds up to 1.12 and 0.45 back, so 0.9 seconds a beat.
    Tween::Scale(heart->transform(), 1.12f, 0.45f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
    Text* save = nullptr;
    // Kept in a variable because the coin and the price are made children of the button and move
    // with it.
    Button* saveBtn = WideButton("SaveMeButton", wt, {0, -50}, {420, 120}, "", Tone::Green, "", &save);
    OnClick(saveBtn, popup, &SaveMePopup::SaveMe);
    Translate(save, Index::SaveMe);
    // Replaces the insets WideButton gave the caption, so that it shares the button with the price
    // line anchored to the bottom edge.
    save->rectTransform()->SetStretch(24, 24, 50, 12);
    Image* coin = UiFactory::CreateImage("PriceCoin", saveBtn->transform(), {0.5f, 0.f}, {-50, 18}, {38, 38}, Color::White(),
                                         "art/ui/coin.svg");
    coin->raycastTarget = false;
    Text* price = Label("Price", saveBtn->transform(), {0.5f, 0.f}, {22, 18}, {120, 38}, "0", 30, kGold);
    // Despite the field's name this is the price text, not the coin picture. It reads "0" until a
    // price is written to it.
    popup->coin = price;
    Text* cancel = nullptr;
    OnClick(WideButton("SaveMeCancelButton", wt, {0, -186}, {300, kButtonHeight}, "", Tone::Gray, "", &cancel), popup,
            &SaveMePopup::Cancel);
    LocalizedText::Bind(cancel, &LanguageController::CancelText);
    root->SetActive(false);
    return root;
}

}  // namespace UiTemplates

// Knows a single resource name; for any other the caller gets nullopt and has to check for it.
std::optional<PopupPref> PopupPref::Load(const std::string& resourceName) {
    if (resourceName != "PopupPref") return std::nullopt;
    using namespace UiTemplates;
    PopupPref p;
    // These assignments copy a prefab's name and build function, so loading creates no game
    // objects. The toast and the win, lose, pause and save-me windows are not part of the set and
    // are reached through their own functions.
    p.confirmPopup = ConfirmPopupTemplate();
    p.upgradePopup = UpgradePopupTemplate();
    p.confirmUpgradePopup = UpgradeConfirmPopupTemplate();
    p.changeSkinPopup = ChangeSkinPopupTemplate();
    p.messagePopup = MessagePopupTemplate();
    p.freeCoinPopup = FreeCoinPopupTemplate();
    p.addCoinPopup = AddCoinPopupTemplate();
    p.unlockSkinPopup = UnlockSkinPopupTemplate();
    p.firstOfferPopup = FirstOfferPopupTemplate();
    p.textInfo = TextInfoTemplate();
    return p;
}
