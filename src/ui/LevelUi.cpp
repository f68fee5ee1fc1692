#include "ui/LevelUi.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "ui/BonusPopup.hpp"
#include "ui/CanvasReference.hpp"
#include "ui/GUIManager.hpp"
#include "ui/HudBars.hpp"
#include "ui/LosePopup.hpp"
#include "ui/MainGameUI.hpp"
#include "ui/PausePopup.hpp"
#include "ui/PauseOnBack.hpp"
#include "ui/SaveMePopup.hpp"
#include "ui/UiStyle.hpp"
#include "ui/UiTemplates.hpp"
#include "ui/WinPopup.hpp"

using namespace UiStyle;

namespace {
constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
// HUD layout, reference pixels from the screen's corners.
constexpr Vec2 kAvatarPos{82, -82};
constexpr float kAvatarSize = 132;
constexpr Vec2 kBarSize{330, 44};
constexpr float kBarX = 160;               // left edge of the bars
constexpr float kHpBarY = -48, kEnergyBarY = -104;
constexpr Vec2 kEarnPlatePos{0, -56};
constexpr Vec2 kEarnPlateSize{220, 76};
constexpr Vec2 kScorePlateSize{260, 60};
constexpr float kPauseX = -160, kTopRowY = -70;
constexpr Vec2 kBalancePlateSize{250, 76};
constexpr Vec2 kHiddenSize{110, 110};
constexpr float kGap = 14;  // between neighbouring controls

template <class F>
void OnClick(Button* b, F fn) {
    b->onClick.AddListener(std::move(fn));
}

// Calls a GUIManager operation through the scene's instance.
template <class M>
void ToGui(Button* b, GUIManager* gui, M member) {
    Ref<GUIManager> ref = gui;
    OnClick(b, [ref, member] {
        if (GUIManager* g = ref.Get()) (g->*member)();
    });
}

// A bar: frame, fill (the component's image, pivot at its left end so it shrinks to the left),
// icon at its left end, label over it.
template <class Bar>
Bar* MakeBar(const std::string& name, Transform* parent, float y, const std::string& fill, const std::string& icon,
             Text** labelOut) {
    Image* frame = UiFactory::CreateImage(name, parent, kTopLeft, {kBarX, y}, kBarSize, Color::White(), "art/ui/bar_frame.svg");
    frame->GetComponent<RectTransform>()->pivot = {0, 1};
    frame->raycastTarget = false;
    const Vec2 inner{kBarSize.x - 20, kBarSize.y - 18};
    Image* f = UiFactory::CreateImage(name + "Fill", frame->transform(), {0, 0.5f}, {10, 1}, inner, Color::White(), fill);
    f->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    f->raycastTarget = false;
    Image* i = UiFactory::CreateImage(name + "Icon", frame->transform(), {0, 0.5f}, {0, 0}, {58, 58}, Color::White(), Icon(icon));
    i->raycastTarget = false;
    Text* label = Label(name + "Label", frame->transform(), {0.5f, 0.5f}, {14, 1}, {kBarSize.x - 60, kBarSize.y}, "", 26);
    Bar* bar = f->gameObject()->AddComponent<Bar>();
    bar->text = label;
    if (labelOut) *labelOut = label;
    return bar;
}

Button* Hidden(const std::string& name, Transform* parent, Vec2 anchor) {
    Button* b = UiFactory::CreateButton(name, parent, anchor, {0, 0}, kHiddenSize, "", Color::Clear());
    b->GetComponent<RectTransform>()->pivot = anchor;
    b->pressedScale = 1;
    b->navigable = false;
    return b;
}
}  // namespace

LevelUi BuildLevelUi(const LevelUiOptions& options) {
    LevelUi ui;
    // Damage numbers float over the world and under the HUD and its popups. The HUD's own camera
    // stands by for whoever converts between the screen and the HUD; the canvases draw themselves.
    UiFactory::CreateCanvas("FloatTextCanvas", -1);
    GameObject::Create("UICamera")->AddComponent<Camera>()->SetEnabled(false);
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0);
    Transform* root = canvas->transform();
    ui.canvas = canvas;
    auto* refs = canvas->gameObject()->AddComponent<CanvasReference>();
    canvas->gameObject()->AddComponent<MainGameUI>();
    GUIManager* gui = canvas->gameObject()->AddComponent<GUIManager>();
    ui.gui = gui;

    // Hidden taps first, so that every visible control drawn later stays on top of them.
    if (options.hiddenWin) {
        ToGui(Hidden("HiddenTopLeft", root, kTopLeft), gui, &GUIManager::TopLeft);
        ToGui(Hidden("HiddenMid", root, kTop), gui, &GUIManager::Mid);
        ToGui(Hidden("HiddenTopRight", root, kTopRight), gui, &GUIManager::TopRight);
    }

    // The hero: portrait, HP and energy.
    RectTransform* hud = UiFactory::CreateRect("HeroHud", root, kTopLeft, {0, 0}, {600, 170});
    hud->pivot = {0, 1};
    Image* avatar = UiFactory::CreateImage("Avatar", hud->transform(), kTopLeft, {kAvatarPos.x - kAvatarSize * 0.5f, kAvatarPos.y + kAvatarSize * 0.5f},
                                           {kAvatarSize, kAvatarSize}, Color::White(), "art/ui/avatar.svg");
    avatar->raycastTarget = false;
    refs->playerAvatar = avatar;
    Text* hpLabel = nullptr;
    Text* energyLabel = nullptr;
    ui.hpBar = MakeBar<HeathBar>("HPBar", hud->transform(), kHpBarY, "art/ui/bar_fill_hp.svg", "heart", &hpLabel);
    ui.energyBar = MakeBar<EnergyBar>("EnergyBar", hud->transform(), kEnergyBarY, "art/ui/bar_fill_energy.svg", "bolt", &energyLabel);

    // Coins of this level, top centre; the balance beside the pause button.
    ui.coinText = CoinPlate("CoinGUI", root, kTop, kEarnPlatePos, kEarnPlateSize, 36);
    gui->coinText = ui.coinText;
    Image* score = UiFactory::CreateImage("ScoreGUI", root, kTop, {0, kEarnPlatePos.y - kEarnPlateSize.y - kGap},
                                          kScorePlateSize, Color::White(), "art/ui/hud_plate.svg");
    score->raycastTarget = false;
    ui.scoreText = Label("ScoreText", score->transform(), {0.5f, 0.5f}, {0, 0}, kScorePlateSize, "0", 30, kCream);
    ui.scoreText->rectTransform()->SetStretch(16, 16, 6, 6);
    ui.scoreText->bestFit = true;
    ui.scoreGui = score->gameObject();
    score->gameObject()->SetActive(false);

    RectTransform* balance = nullptr;
    // The bank shows a chest, the level's counter a single coin: never two alike.
    ui.allCoinText = CoinPlate("AllCoinGUI", root, kTopRight, {0, 0}, kBalancePlateSize, 34, &balance,
                               "art/ui/coins_chest.svg");
    balance->pivot = {0.5f, 0.5f};
    balance->SetAnchoredPosition({kPauseX - kRoundButton * 0.5f - kGap - kBalancePlateSize.x * 0.5f, kTopRowY});
    gui->allCoinText = ui.allCoinText;

    Button* pause = RoundButton("PauseButton", root, kTopRight, {0, 0}, kRoundButton, Tone::Orange, "pause");
    pause->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    pause->GetComponent<RectTransform>()->SetAnchoredPosition({kPauseX, kTopRowY});
    ToGui(pause, gui, &GUIManager::OpenPopupPause);
    // While playing the arrows steer the hero: the HUD's buttons are for pointers and the back key.
    pause->navigable = false;
    if (options.hudToggles) {
        // A column under the pause button.
        Image* music = nullptr;
        Image* fx = nullptr;
        const float firstY = kTopRowY - kRoundButton * 0.5f - kGap - kMinTouch * 0.5f;
        Button* m = RoundButton("MusicButton", root, kTopRight, {0, 0}, kMinTouch, Tone::Purple, "music_on", &music);
        Button* f = RoundButton("FXButton", root, kTopRight, {0, 0}, kMinTouch, Tone::Purple, "speaker_on", &fx);
        m->GetComponent<RectTransform>()->pivot = f->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        m->GetComponent<RectTransform>()->SetAnchoredPosition({kPauseX, firstY});
        f->GetComponent<RectTransform>()->SetAnchoredPosition({kPauseX, firstY - kMinTouch - kGap});
        m->navigable = f->navigable = false;
        ToGui(m, gui, &GUIManager::ToggleMusic);
        ToGui(f, gui, &GUIManager::ToggleFX);
        gui->music = music;
        gui->fx = fx;
        gui->soundOn = Icon("music_on");
        gui->soundOff = Icon("music_off");
        gui->fxOn = Icon("speaker_on");
        gui->fxOff = Icon("speaker_off");
    }

    // The bonus banner slides in from the top, under any popup.
    gui->bonusPopup = BonusPopup::Build(root);

    // The popups, last: drawn over the HUD.
    GameObject* win = UiTemplates::BuildWinPopup(root);
    GameObject* lose = UiTemplates::BuildLosePopup(root);
    GameObject* saveMe = UiTemplates::BuildSaveMePopup(root);
    GameObject* pausePopup = UiTemplates::BuildPausePopup(root);
    gui->winPopup = win;
    gui->losePopup = lose;
    gui->saveMePopup = saveMe;
    gui->pausePopup = pausePopup;
    ui.win = win->GetComponent<WinPopup>();
    ui.lose = lose->GetComponent<LosePopup>();
    ui.saveMe = saveMe->GetComponent<SaveMePopup>();
    ui.pause = pausePopup->GetComponent<PausePopup>();
    refs->win = win;
    refs->winContent = win->transform()->Find("Content")->gameObject();
    refs->lose = lose;
    refs->loseContent = lose->transform()->Find("Content")->gameObject();
    refs->pause = pausePopup;
    refs->pauseContent = pausePopup->transform()->Find("Content")->gameObject();

    if (options.backKeyPauses) canvas->gameObject()->AddComponent<PauseOnBack>();
    return ui;
}
