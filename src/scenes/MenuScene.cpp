/*
 * Builds the title screen in two parts: a world-space backdrop with the hero and fireflies, and a
 * canvas with the title, play buttons and shop controls. Depth in the backdrop comes from sorting
 * orders, from the sky at -100 to the cliff at -70. Clicks on the play and free-coin buttons go to
 * GUIManager, while the round buttons call the popups and the leaderboard directly. HomeManager is
 * handed the play buttons, which start at zero scale, and grows them in. The shop controls are
 * built last because they store the coin text in GUIManager, which has to be there first.
 */
#include "scenes/MenuScene.hpp"

#include <vector>

#include "core/FadePanel.hpp"
#include "core/HomeManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "services/SceneMusic.hpp"
#include "ui/SettingsPopup.hpp"
#include "ui/GUIManager.hpp"
#include "ui/LanguageController.hpp"
#include "services/Analytics.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UiStyle.hpp"

namespace {
// Palette: a moonlit dusk in violet, so the gold title and the warm buttons carry the eye.
constexpr Color kSkyTop = Color::FromHex(0x17143DFF);
constexpr Color kSkyHorizon = Color::FromHex(0xD9706BFF);
constexpr Color kFarTop = Color::FromHex(0x5A4A8CFF);
constexpr Color kFarBottom = Color::FromHex(0x3A2F69FF);
constexpr Color kMidTop = Color::FromHex(0x33285EFF);
constexpr Color kMidBottom = Color::FromHex(0x221B45FF);
constexpr Color kCliffTop = Color::FromHex(0x1D1733FF);
constexpr Color kCliffBottom = Color::FromHex(0x0E0B1CFF);
constexpr Color kCliffEdge = Color::FromHex(0xF3A27AFF);
constexpr Color kTitleGold = Color::FromHex(0xFFD36BFF);

// Points are in world units, since the object itself is never moved. A higher order draws in
// front, and the callers leave gaps in the numbers: the moon (-95) and the pagoda (-86) fit
// between the shapes.
ShapeRenderer* Shape(const char* name, std::vector<Vec2> points, Color top, Color bottom, int order) {
    GameObject* go = GameObject::Create(name);
    auto* shape = go->AddComponent<ShapeRenderer>();
    shape->SetPoints(std::move(points));
    shape->SetVerticalGradient(top, bottom);
    shape->SetSortingLayer("Background");
    shape->SetSortingOrder(order);
    return shape;
}

void Sprite(const char* name, const char* image, Vec3 position, float scale, int order) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->SetImage(image);
    sprite->SetSortingLayer("Background");
    sprite->SetSortingOrder(order);
}

void BuildBackdrop() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // Same colour as the top of the sky shape, so a view reaching above y 8 shows no edge there.
    cam->AddComponent<Camera>()->backgroundColor = kSkyTop;

    Shape("Sky", {{-30, -8}, {30, -8}, {30, 8}, {-30, 8}}, kSkyTop, kSkyHorizon, -100);
    Sprite("Moon", "art/menu/moon.svg", {-6.2f, 3.6f, 0}, 1.3f, -95);
    Shape("FarRidge",
          {{-30, -8}, {30, -8}, {30, -0.5f}, {24, 1.2f}, {19, -0.2f}, {14, 1.9f}, {9, 0.1f}, {4, 1.4f}, {-1, -0.6f},
           {-5, 1.6f}, {-10, 0.2f}, {-15, 2.2f}, {-20, 0.4f}, {-25, 1.5f}, {-30, 0.2f}},
          kFarTop, kFarBottom, -90);
    Sprite("Pagoda", "art/menu/pagoda.svg", {6.4f, -0.9f, 0}, 0.9f, -86);
    Shape("MidHills",
          {{-30, -8}, {30, -8}, {30, -2.2f}, {22, -1.2f}, {15, -2.6f}, {8, -1.5f}, {2, -2.9f}, {-4, -1.9f},
           {-10, -2.6f}, {-17, -1.4f}, {-24, -2.4f}, {-30, -1.6f}},
          kMidTop, kMidBottom, -80);
    ShapeRenderer* cliff = Shape("Cliff",
                                 {{-30, -8}, {-2.4f, -8}, {-3.3f, -5.6f}, {-4.4f, -3.8f}, {-5.6f, -3.2f},
                                  {-7.7f, -3.0f}, {-9.7f, -3.2f}, {-30, -3.3f}},
                                 kCliffTop, kCliffBottom, -70);
    cliff->outlineWidth = 0.08f;
    cliff->outlineColor = kCliffEdge;

    // The hero keeps watch on the cliff.
    const char* rig = "rigs/zorvan.json";
    GameObject* hero = GameObject::Create("TitleHero");
    hero->transform()->SetPosition({-6.7f, -1.72f, 0});
    auto* anim = hero->AddComponent<SkeletonAnimation>();
    // Sorting and animation are set only once the rig has loaded; if that fails, the rest of the
    // menu is still built.
    if (anim->Initialize(rig)) {
        anim->SetSortingLayer("Default");
        anim->SetAnimationName("Idle", true);
        anim->useUnscaledTime = true;
    }

    GameObject* flies = GameObject::Create("Fireflies");
    flies->transform()->SetPosition({0, -3.5f, 0});
    auto* ps = flies->AddComponent<ParticleSystem>();
    ps->shape = ParticleSystem::ShapeKind::Box;
    ps->shapeBox = {26, 2};
    // Six a second, each living 4 to 7 seconds, settle at about 6 * 5.5 = 33 flies alive at once.
    ps->rateOverTime = 6;
    ps->startLifetime = {4, 7};
    ps->startSpeed = {0.1f, 0.4f};
    ps->startSize = {0.06f, 0.14f};
    ps->startColor = Color::FromHex(0xFFE08AFF);
    ps->startColor2 = Color::FromHex(0xFFB35CFF);
    // The last byte of each colour is alpha: a fly starts clear, reaches full strength at 30% of
    // its life and is clear again at the end, so none pops in or out. One that lives 5 seconds
    // peaks at 1.5.
    ps->colorOverLifetime = {{0.f, Color::FromHex(0xFFE08A00)}, {0.3f, Color::FromHex(0xFFE08AFF)},
                             {1.f, Color::FromHex(0xFFB35C00)}};
    ps->blend = BlendMode::Additive;
    ps->useUnscaledTime = true;
    ps->randomSeed = 7;
    ps->SetSortingLayer("Foreground");
}

// Round buttons up the right edge, and the balance with its way to the shop.
void BuildMenuShopButtons(Transform* root) {
    using namespace UiStyle;
    struct Entry {
        const char* name;
        const char* icon;
        Tone tone;
        // A plain function pointer, so the lambdas in the table cannot capture; each looks up what
        // it needs when clicked.
        void (*open)();
    };
    const Entry entries[] = {
        {"MenuUpgradeButton", "upgrade", Tone::Green, [] { PopupManager::Instance()->OpenPopupUpgrade(); }},
        {"MenuSkinButton", "skin", Tone::Orange, [] { PopupManager::Instance()->OpenChangeSkinPopup(false); }},
        {"MenuShopButton", "shop", Tone::Blue, [] { PopupManager::Instance()->OpenAddCoinPopup(); }},
        {"MenuLeaderboardButton", "trophy", Tone::Purple, [] { MyLeaderBoard::ShowLeaderboard(); }},
    };
    float y = 40;  // bottom edges; the anchor is the pivot
    for (const Entry& e : entries) {
        Button* b = RoundButton(e.name, root, {1, 0}, {-30, y}, kRoundButton, e.tone, e.icon);
        b->onClick.AddListener(e.open);
        // The buttons land at 40, 168, 296 and 424 in the order of the table, so an entry added at
        // the end goes on top.
        y += 128;
    }
    // The settings, in the bottom-left corner, clear of the hero's ground.
    RoundButton("MenuSettingsButton", root, {0, 0}, {30, 40}, kMinTouch, Tone::Blue, "gear")
        ->onClick.AddListener([] { SettingsPopup::Open(); });
    RectTransform* plate = nullptr;
    // Returns the balance text and passes the plate out through the last argument. The plus button
    // needs that plate as its parent, so this call comes first.
    Text* balance = CoinPlate("MenuCoinPlate", root, {0, 1}, {170, -64}, {260, 72}, 34, &plate);
    Button* add = RoundButton("MenuAddCoinButton", plate->transform(), {1, 0.5f}, {10, 0}, kMinTouch, Tone::Green, "plus");
    add->onClick.AddListener([] { PopupManager::Instance()->OpenAddCoinPopup(); });
    // BuildMenuScene adds the GUIManager before it calls this method; keep that order, as the
    // instance is used here without a check.
    GUIManager::Instance()->allCoinText = balance;
}

// The game's own glossy button (the in-level and popup style), grown in by the home manager.
Button* MenuButton(const char* name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, UiStyle::Tone tone,
                   Text*& caption) {
    // The caption starts blank and goes back through the reference, so that it can be handed to
    // HomeManager. The next line relies on the button having a child named Text.
    Button* b = UiFactory::CreateButton(name, parent, anchor, position, size, " ", Color::White(), UiStyle::ButtonSprite(tone));
    caption = b->transform()->Find("Text")->gameObject()->GetComponent<Text>();
    caption->SetFontSize(46);
    caption->SetFont("DejaVu Sans Bold");
    caption->effect = Text::Effect::Outline;
    b->transform()->SetLocalScale({0, 0, 1});  // the home manager grows it in
    return b;
}
}  // namespace

void BuildMenuScene(Scene&) {
    BuildBackdrop();
    FadePanel::Instance();

    Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0);
    Transform* root = canvas->transform();

    Text* title = UiFactory::CreateText("MenuTitle", root, {0.5f, 1}, {0, -170}, {1000, 200},
                                        LanguageController::ZorvanText(), 150, kTitleGold);
    title->SetFont("DejaVu Sans Bold");
    title->effect = Text::Effect::Outline;
    title->effectColor = Color::FromHex(0x2A1430FF);
    title->effectDistance = {5, -5};

    Text *storyCaption = nullptr, *endlessCaption = nullptr, *freeCaption = nullptr;
    // Both play buttons are 340 wide with centres 380 apart, leaving a gap of 40. The middle of
    // the pair, x 70, is also the emblem's x, so move all three together.
    Button* story = MenuButton("StartButton", root, {0.5f, 0}, {-120, 150}, {340, 120}, UiStyle::Tone::Orange, storyCaption);
    Button* endless = MenuButton("EndlessButton", root, {0.5f, 0}, {260, 150}, {340, 120}, UiStyle::Tone::Blue, endlessCaption);
    // Made without MenuButton, so it starts at full size and needs no growing in.
    Button* free = UiFactory::CreateButton("FreeCoinButton", root, {1, 1}, {-170, -70}, {280, 96}, " ", Color::White(),
                                           UiStyle::ButtonSprite(UiStyle::Tone::Green));
    freeCaption = free->transform()->Find("Text")->gameObject()->GetComponent<Text>();
    freeCaption->SetFontSize(34);
    freeCaption->effect = Text::Effect::Shadow;

    Image* emblem = UiFactory::CreateImage("StartEmblem", root, {0.5f, 0}, {70, 150}, {360, 360}, Color::White(),
                                           "art/ui/loading_star.svg");
    // The emblem is 360 wide and reaches across parts of both play buttons, so it must not take
    // their taps; as first sibling it is also drawn behind them.
    emblem->raycastTarget = false;
    emblem->transform()->SetLocalScale({0, 0, 1});
    emblem->transform()->SetAsFirstSibling();

    GameObject* guiObject = GameObject::Create("GUIManager");
    GUIManager* gui = guiObject->AddComponent<GUIManager>();
    // The click handlers hold a Ref and test it, so a click after the GUIManager is gone does
    // nothing.
    Ref<GUIManager> guiRef = gui;
    story->onClick.AddListener([guiRef] {
        if (guiRef) guiRef->Play();
    });
    endless->onClick.AddListener([guiRef] {
        if (guiRef) guiRef->PlayEndless();
    });
    free->onClick.AddListener([guiRef] {
        if (guiRef) guiRef->FreeCoin();
    });

    auto* home = canvas->gameObject()->AddComponent<HomeManager>();
    auto* music = canvas->gameObject()->AddComponent<SceneMusic>();
    music->kind = SceneMusic::Kind::Own;
    music->track = SoundID::MainMenu;
    // The two buttons and the emblem were created at zero scale, so one left out here would stay
    // invisible.
    home->startButton = story->transform();
    home->endlessButton = endless->transform();
    home->startButton1 = emblem->transform();
    home->startText = storyCaption;
    home->endlessText = endlessCaption;
    home->freeCoin = freeCaption;

    // ---- shop, upgrades, skins and the leaderboard ----
    BuildMenuShopButtons(root);
}
