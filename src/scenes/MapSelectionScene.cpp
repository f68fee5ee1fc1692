#include "scenes/MapSelectionScene.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Constants.hpp"
#include "core/FadePanel.hpp"
#include "core/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "ui/SettingsPopup.hpp"
#include "ui/LanguageController.hpp"
#include "world/MapScroller.hpp"
#include "world/MapSelection.hpp"

namespace {
constexpr int kLevelCount = UserData::NUMBER_OF_LEVEL;
// The map is one long picture of the four worlds, left to right; canvas units.
constexpr float kMapWidth = 4400.f;
constexpr float kMapHeight = 1100.f;  // taller than the view: 4:3 screens see more sky and ground
struct World {
    const char* name;  // its art is art/map/world_<name>_<tile>.svg
    float left, width;
};
constexpr World kWorlds[] = {{"forest", 0, 1200}, {"peaks", 1200, 1000}, {"desert", 2200, 1100}, {"volcano", 3300, 1100}};
// Each world's picture comes in pieces this wide: the renderer draws very wide textures badly.
constexpr float kTileWidth = 400.f;
constexpr float kSeamWidth = 200.f;  // canvas units of the band between two worlds
// Level buttons along the path, from the left edge and the middle of the map.
// Level buttons along the path, from the left edge and the middle of the map (canvas units),
// kept between the top and bottom bars of the HUD.
constexpr float kSpread = 0.7f;
constexpr Vec2 Spot(float x, float y) { return {x, y * kSpread}; }
constexpr Vec2 kLevelSpots[kLevelCount] = {
    Spot(150, -170),  Spot(320, -40),   Spot(470, 120),   Spot(660, 190),  Spot(850, 60),   Spot(1060, -70),  // forest, Taurus temple
    Spot(1300, -210), Spot(1480, -100), Spot(1660, 60),   Spot(1900, 150),                                    // peaks, crypt
    Spot(2300, 10),   Spot(2450, -180), Spot(2640, -120), Spot(2810, 50),  Spot(2980, 170), Spot(3180, 10),   // desert, orc fortress
    Spot(3420, -190), Spot(3600, -80),  Spot(3780, 80),   Spot(3980, 110), Spot(4220, 20),                    // volcano, Buddha
};
constexpr Vec2 kEndlessSpot{1165, 105};  // by the temple, clear of the top bar

constexpr Vec2 kNodeSize{110, 110};
constexpr Vec2 kPlaySize{100, 100};
constexpr Vec2 kFlagSize{64, 84}, kFlagBigSize{104, 132};
constexpr Vec2 kFlagOffset{34, 64}, kFlagBigOffset{44, 86};
constexpr float kPortraitSize = 62.f;
constexpr float kPathDotSpacing = 34.f;
// The top row, canvas units. The canvas is at least 1280 wide: there the title, centred, stands
// clear of the home button on its left and of the coin plate, which sits beside the shop's
// button, on its right.
constexpr float kRibbonTop = -58;
constexpr Vec2 kRibbonSize{440, 96};
// Where the ribbon's band lies in its picture: insets, fractions of the picture's size.
constexpr float kBandSide = 64.f / 600, kBandTop = 12.f / 130, kBandBottom = 22.f / 130;
constexpr float kGap = 12;
constexpr float kCoinPlateRight = -166;  // right edge, from the screen's right edge
constexpr Color kCaption = Color::FromHex(0xFFF3D6FF);
constexpr Color kInk = Color::FromHex(0x2A1430FF);

bool IsBossLevel(int n) {
    for (int b : Constants::BossLevels)
        if (b == n) return true;
    return false;
}

Text* Label(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text,
            float fontSize) {
    Text* t = UiFactory::CreateText(name, parent, anchor, pos, size, text, fontSize, kCaption);
    t->SetFont("DejaVu Sans Bold");
    t->effect = Text::Effect::Outline;
    t->effectColor = kInk;
    return t;
}

Image* Picture(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& art,
               bool taps = false) {
    Image* image = UiFactory::CreateImage(name, parent, anchor, pos, size, Color::White(), art);
    image->raycastTarget = taps;
    return image;
}

// A round icon button; `act` is what it does on the map.
Button* IconButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, float size, const char* face,
                   const char* icon, const Ref<MapSelection>& map, void (MapSelection::*act)()) {
    Button* b = UiFactory::CreateButton(name, parent, anchor, pos, {size, size}, "", Color::White(), face);
    if (icon) Picture("Icon", b->transform(), {0.5f, 0.5f}, {0, 0}, {size * 0.58f, size * 0.58f}, icon);
    b->onClick.AddListener([map, act] {
        if (MapSelection* m = map.Get()) (m->*act)();
    });
    return b;
}

// Dots from one button to the next, on a gentle arc.
void PathDots(Transform* layer, Vec2 a, Vec2 b, int& count) {
    const Vec2 mid = (a + b) * 0.5f + Vec2{0, 40};
    const float length = Vec2::Distance(a, b);
    const int steps = std::max(2, int(length / kPathDotSpacing));
    for (int i = 1; i < steps; ++i) {
        const float t = float(i) / float(steps);
        const float u = 1 - t;
        const Vec2 p = a * (u * u) + mid * (2 * u * t) + b * (t * t);
        if (Vec2::Distance(p, a) < 62 || Vec2::Distance(p, b) < 62) continue;  // clear of the buttons
        Image* dot = Picture("PathDot" + std::to_string(count++), layer, {0, 0.5f}, p, {18, 18}, "art/map/path_dot.svg");
        dot->rectTransform()->SetAnchor({0, 0.5f}, p, {18, 18}, {0.5f, 0.5f});
    }
}

GameObject* LevelButton(int n, Transform* parent, const Ref<MapSelection>& map) {
    const bool boss = IsBossLevel(n);
    const std::string name = "Level" + std::to_string(n);
    Image* node = Picture(name, parent, {0, 0.5f}, kLevelSpots[n - 1], kNodeSize, "art/map/node.svg", true);
    node->rectTransform()->SetAnchor({0, 0.5f}, kLevelSpots[n - 1], kNodeSize, {0.5f, 0.5f});
    GameObject* button = node->gameObject();
    button->SetTag(Constants::LevelButtonTag);
    Transform* root = button->transform();
    // Child 0: the flag (a boss level's big flag carries the portrait).
    Image* flag = Picture("Flag", root, {0.5f, 0.5f}, boss ? kFlagBigOffset : kFlagOffset, boss ? kFlagBigSize : kFlagSize,
                          boss ? "art/map/flag_big.svg" : "art/map/flag.svg");
    if (boss)
        Picture("Portrait", flag->transform(), {0.5f, 0.5f}, {6, 18}, {kPortraitSize, kPortraitSize},
                "art/map/boss_unknown.svg");
    // Child 1: the play control.
    Button* play = UiFactory::CreateButton("Play" + name, root, {0.5f, 0.5f}, {0, 0}, kPlaySize, "", Color::White(),
                                           boss ? "art/map/play_boss.svg" : "art/map/play.svg");
    Label("Number", play->transform(), {0.5f, 0.5f}, {0, 2}, kPlaySize, LanguageController::NumberText(std::to_string(n)), 40);
    Ref<GameObject> playObject = play->gameObject();
    play->onClick.AddListener([map, playObject] {
        if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(playObject.Get());
        if (MapSelection* m = map.Get()) m->PlayLevel();
    });
    // Child 2: a level still being built says so instead of failing.
    Button* soon = UiFactory::CreateButton("Soon" + name, root, {0.5f, 0.5f}, {0, 0}, kPlaySize, "", Color::White(),
                                           "art/map/play_soon.svg");
    Text* soonText = Label("Soon", soon->transform(), {0.5f, 0.5f}, {0, -66}, {170, 34},
                           LanguageController::ComingSoonText(), 24);
    soonText->bestFit = true;
    soon->onClick.AddListener([map] {
        if (MapSelection* m = map.Get()) m->OpenComingSoon();
    });
    soon->gameObject()->SetActive(false);
    return button;
}

GameObject* EndlessButton(Transform* parent, const Ref<MapSelection>& map) {
    Image* base = Picture("Endless", parent, {0, 0.5f}, kEndlessSpot, {150, 150}, "art/map/node.svg", true);
    base->rectTransform()->SetAnchor({0, 0.5f}, kEndlessSpot, {150, 150}, {0.5f, 0.5f});
    GameObject* button = base->gameObject();
    button->SetTag(Constants::LevelButtonTag);
    Picture("Flag", button->transform(), {0.5f, 0.5f}, {0, 40}, {150, 170}, "art/map/portal.svg");
    Button* play = IconButton("PlayEndless", button->transform(), {0.5f, 0.5f}, {0, -10}, 104, "art/map/play_endless.svg",
                              "art/map/icon_infinity.svg", map, &MapSelection::PlayEndless);
    (void)play;
    return button;
}

void BuildHud(Transform* root, MapSelection* map) {
    const Ref<MapSelection> m = map;
    // Title ribbon, its caption centred on the ribbon's band (the tails hang lower).
    Image* ribbon = Picture("TitleRibbon", root, {0.5f, 1}, {0, kRibbonTop}, kRibbonSize, "art/ui/ribbon.svg");
    Text* title = Label("SelectLevelText", ribbon->transform(), {0.5f, 0.5f}, {0, 0}, kRibbonSize, "", 40);
    title->rectTransform()->SetStretch(kRibbonSize.x * kBandSide + kGap, kRibbonSize.x * kBandSide + kGap,
                                       kRibbonSize.y * kBandBottom, kRibbonSize.y * kBandTop);
    title->bestFit = true;
    title->wrap = false;
    map->selectLevelText = title;

    IconButton("MapHomeButton", root, {0, 1}, {78, -70}, 104, "art/ui/round_red.svg", "art/ui/icon_home.svg", m,
               &MapSelection::MainMenu);
    // Coins with the shop entry.
    Image* plate = Picture("CoinPlate", root, {1, 1}, {kCoinPlateRight, -66}, {250, 84}, "art/ui/hud_plate.svg");
    Picture("CoinIcon", plate->transform(), {0, 0.5f}, {36, 0}, {56, 56}, "art/ui/coin.svg");
    Text* coins = Label("CoinText", plate->transform(), {0.5f, 0.5f}, {10, 0}, {140, 60}, "0", 36);
    map->coinText = coins;
    IconButton("AddCoinButton", root, {1, 1}, {-58, -66}, 96, "art/ui/round_green.svg", "art/ui/icon_plus.svg", m,
               &MapSelection::AddCoin);

    Button* musicButton = IconButton("MusicButton", root, {0, 0}, {70, 66}, 96, "art/ui/round_blue.svg", nullptr, m,
                                     &MapSelection::ToggleMusic);
    map->music = Picture("Icon", musicButton->transform(), {0.5f, 0.5f}, {0, 0}, {56, 56}, "");
    Button* fxButton = IconButton("FXButton", root, {0, 0}, {180, 66}, 96, "art/ui/round_blue.svg", nullptr, m,
                                  &MapSelection::ToggleFX);
    map->fx = Picture("Icon", fxButton->transform(), {0.5f, 0.5f}, {0, 0}, {56, 56}, "");
    IconButton("LeaderboardButton", root, {0, 0}, {290, 66}, 96, "art/ui/round_purple.svg", "art/ui/icon_trophy.svg", m,
               &MapSelection::ShowLeaderboard);
    Button* settings = UiFactory::CreateButton("MapSettingsButton", root, {0, 0}, {400, 66}, {96, 96}, "", Color::White(),
                                               "art/ui/round_blue.svg");
    Picture("Icon", settings->transform(), {0.5f, 0.5f}, {0, 0}, {56, 56}, "art/ui/icon_gear.svg");
    settings->onClick.AddListener([] { SettingsPopup::Open(); });

    Button* skin = IconButton("SkinButton", root, {1, 0}, {-366, 66}, 104, "art/ui/round_orange.svg", "art/ui/skin0.svg",
                              m, &MapSelection::OpenSkin);
    (void)skin;
    Button* upgrade = UiFactory::CreateButton("UpgradeButton", root, {1, 0}, {-130, 66}, {220, 100}, "", Color::White(),
                                              "art/ui/button_green.svg");
    upgrade->onClick.AddListener([m] {
        if (MapSelection* s = m.Get()) s->OpenUpgrade();
    });
    // Child 0: the badge that says an upgrade is affordable.
    Image* badge = Picture("Badge", upgrade->transform(), {1, 1}, {-8, -8}, {44, 44}, "art/map/badge.svg");
    badge->gameObject()->SetActive(false);
    map->upgradeButtonText = Label("UpgradeText", upgrade->transform(), {0.5f, 0.5f}, {0, 2}, {200, 60}, "", 34);
    map->buttonUpgrade = upgrade->gameObject();

    // The hidden unlock's four corners: invisible, under everything else of the HUD.
    struct Corner {
        const char* name;
        Vec2 anchor, pos;
        void (MapSelection::*act)();
    };
    const Corner corners[] = {{"MapCornerTopLeft", {0, 1}, {60, -200}, &MapSelection::TopLeft},
                              {"MapCornerTopRight", {1, 1}, {-60, -200}, &MapSelection::TopRight},
                              {"MapCornerBotLeft", {0, 0}, {60, 200}, &MapSelection::BotLeft},
                              {"MapCornerBotRight", {1, 0}, {-60, 200}, &MapSelection::BotRight}};
    for (const Corner& c : corners) {
        Button* b = UiFactory::CreateButton(c.name, root, c.anchor, c.pos, {100, 100}, "", Color{1, 1, 1, 0});
        b->transform()->SetAsFirstSibling();
        auto act = c.act;
        b->onClick.AddListener([m, act] {
            if (MapSelection* s = m.Get()) (s->*act)();
        });
    }
}
}  // namespace

void BuildMapSelectionScene(Scene&) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = Color::FromHex(0x1B1530FF);
    FadePanel::Instance();

    Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0);
    Transform* root = canvas->transform();
    auto* map = canvas->gameObject()->AddComponent<MapSelection>();
    const Ref<MapSelection> mapRef = map;

    RectTransform* view = UiFactory::CreateRect("MapView", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    view->SetStretch();
    RectTransform* content = UiFactory::CreateRect("MapContent", view->transform(), {0, 0.5f}, {0, 0}, {kMapWidth, kMapHeight});
    content->SetAnchor({0, 0.5f}, {0, 0}, {kMapWidth, kMapHeight}, {0, 0.5f});
    content->gameObject()->AddComponent<DragHandler>();
    content->gameObject()->AddComponent<MapScroller>()->contentWidth = kMapWidth;
    Transform* c = content->transform();
    for (const World& w : kWorlds)
        for (int i = 0; float(i) * kTileWidth < w.width; ++i) {
            const float width = std::min(kTileWidth, w.width - float(i) * kTileWidth);
            const std::string tile = std::string(w.name) + "_" + std::to_string(i);
            // A hair wider than its place, so that no seam shows between two pieces.
            Picture("World_" + tile, c, {0, 0.5f}, {w.left + float(i) * kTileWidth, 0}, {width + 1, kMapHeight},
                    "art/map/world_" + tile + ".svg", true);
        }

    // Where two worlds meet, a band of mist, haze or smoke softens the cut.
    for (size_t i = 0; i + 1 < std::size(kWorlds); ++i) {
        const std::string seam = std::string(kWorlds[i].name) + "_" + kWorlds[i + 1].name;
        Picture("Seam_" + seam, c, {0, 0.5f}, {kWorlds[i + 1].left - kSeamWidth * 0.5f, 0}, {kSeamWidth, kMapHeight},
                "art/map/seam_" + seam + ".svg", true);
    }

    RectTransform* path = UiFactory::CreateRect("MapPath", c, {0, 0.5f}, {0, 0}, {0, 0});
    int dots = 0;
    for (int n = 1; n < kLevelCount; ++n) PathDots(path->transform(), kLevelSpots[n - 1], kLevelSpots[n], dots);
    map->glowLayer = UiFactory::CreateRect("MapGlows", c, {0, 0.5f}, {0, 0}, {0, 0})->transform();
    EndlessButton(c, mapRef);
    for (int n = 1; n <= kLevelCount; ++n) LevelButton(n, c, mapRef);
    map->effectLayer = UiFactory::CreateRect("MapEffects", c, {0, 0.5f}, {0, 0}, {0, 0})->transform();

    BuildHud(root, map);
}
