#include "ui/SettingsPopup.hpp"

#include "core/Constants.hpp"
#include "core/DesktopSettings.hpp"
#include "core/FadePanel.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "services/SoundManager.hpp"
#include "ui/ControlsPopup.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LanguageSwitch.hpp"
#include "ui/LocalizedText.hpp"
#include "ui/MirrorInPersian.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UiStyle.hpp"

// The "Responsive controls" switch belongs to the hero's settings; until that lands the row
// shows the switch off and does nothing.
#if __has_include("core/GameSettings.hpp")
#include "core/GameSettings.hpp"
#define ZORVAN_HAS_RESPONSIVE_CONTROLS 1
#endif

using namespace UiStyle;

namespace {
// The same window as the keys and gamepad popup opened over it: neither peeks out from behind.
constexpr Vec2 kWindow{1040, 640};
// Wide enough for the Persian switches at the full caption size.
constexpr Vec2 kRowButton{470, 96};
constexpr float kCaptionInset = 18;  // from each end of a row's button
constexpr float kColumnX = 250;            // each column's centre from the window's middle
constexpr float kRowY[3] = {140, 20, -100};
constexpr Vec2 kSliderSize{270, 40};
constexpr float kSliderLabelWidth = 130;
constexpr float kKnobRoom = 30;  // the track ends short of its row: the knob at its end stays clear of the next column

Ref<GameObject>& OpenOne() {
    static Ref<GameObject> open;
    return open;
}

std::string ActiveScene() {
    Engine* e = Engine::Current();
    const Scene* s = e ? e->scenes().GetActiveScene() : nullptr;
    return s ? s->name() : std::string();
}

bool ResponsiveControlsOn() {
#ifdef ZORVAN_HAS_RESPONSIVE_CONTROLS
    return GameSettings::ResponsiveControls();
#else
    return false;
#endif
}

// The rows are laid out for a reader from the left and mirrored for one from the right: the
// volumes come first on the reader's side, each label before its slider.
template <class M>
Button* Row(const std::string& name, Transform* parent, Vec2 at, SettingsPopup* popup, M member, Text** caption,
            Tone tone = Tone::Blue) {
    Button* b = WideButton(name, parent, at, kRowButton, "", tone, "", caption);
    MirrorInPersian::FromLeftToRight(b);
    // A setting reads as one line ("name: state"): a long name shrinks rather than breaking
    // the state onto a line of its own.
    if (*caption) {
        (*caption)->wrap = false;
        (*caption)->rectTransform()->SetStretch(kCaptionInset, kCaptionInset, 16, 10);
    }
    Ref<SettingsPopup> ref = popup;
    b->onClick.AddListener([ref, member] {
        if (SettingsPopup* p = ref.Get()) (p->*member)();
    });
    return b;
}

// A labelled volume slider: track, fill, handle; `at` is the middle of the row.
Slider* VolumeRow(const std::string& name, Transform* parent, Vec2 at, std::string (*label)()) {
    const float left = at.x - kRowButton.x * 0.5f;
    Text* caption = Label(name + "Label", parent, {0.5f, 0.5f}, {left + kSliderLabelWidth * 0.5f, at.y + 2},
                          {kSliderLabelWidth, 60}, "", 30);
    caption->bestFit = true;
    caption->wrap = false;  // shrinks to its box instead of running past it
    LocalizedText::Bind(caption, label);
    MirrorInPersian::FromLeftToRight(caption);
    Image* track = UiFactory::CreateImage(name, parent, {0.5f, 0.5f},
                                          {left + kRowButton.x - kKnobRoom - kSliderSize.x * 0.5f, at.y}, kSliderSize,
                                          Color::FromHex(0x2A1F45FF));
    track->cornerRadius = kSliderSize.y * 0.5f;
    Image* fill = UiFactory::CreateImage("Fill", track->transform(), {0.5f, 0.5f}, {0, 0}, kSliderSize - Vec2{8, 8},
                                         kGold);
    fill->cornerRadius = (kSliderSize.y - 8) * 0.5f;
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    Image* knob = UiFactory::CreateImage("Handle", track->transform(), {0, 0.5f}, {0, 0}, {58, 58}, Color::White(),
                                         RoundSprite(Tone::Orange));
    knob->raycastTarget = false;
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->targetGraphic = knob;
    slider->fill = fill;
    slider->handle = knob->rectTransform();
    slider->pressedScale = 1;
    MirrorInPersian::FromLeftToRight(slider);
    return slider;
}
}  // namespace

std::string SettingsPopup::Caption(const char* english, const char* persian) {
    return Setting::isIran ? LanguageController::GetRightText(persian) : english;
}

std::string SettingsPopup::Switch(const char* english, const char* persian, bool on) {
    if (Setting::isIran) return LanguageController::GetRightText(std::string(persian) + ": " + (on ? "روشن" : "خاموش"));
    return std::string(english) + ": " + (on ? "On" : "Off");
}

void SettingsPopup::Open() {
    PopupManager* pm = PopupManager::Instance();
    if (!pm || OpenOne()) return;
    GameObject* root = GameObject::Create("SettingsPopup", pm->transform());
    PopupRoot(root->transform());
    Dimmer(root->transform());
    Text* title = nullptr;
    RectTransform* w = Window(root->transform(), kWindow, true, &title, Color::FromHex(0x9AD0FFFF));
    LocalizedText::Bind(title, [] { return Caption("Settings", "تنظیمات"); });
    auto* popup = root->AddComponent<SettingsPopup>();
    Transform* wt = w->transform();
    Ref<ClosablePopup> self = popup;
    CloseButton("SettingsCloseButton", wt)->onClick.AddListener([self] {
        if (ClosablePopup* p = self.Get()) p->ClosePopup();
    });

    Slider* music = VolumeRow("MusicVolume", wt, {-kColumnX, kRowY[0]}, [] { return Caption("Music", "موسیقی"); });
    Slider* sound = VolumeRow("SoundVolume", wt, {-kColumnX, kRowY[1]}, [] { return Caption("Effects", "جلوه‌ها"); });
    music->focusPriority = 1;
    music->SetValue(DesktopSettings::MusicVolume(), false);
    sound->SetValue(DesktopSettings::SoundVolume(), false);
    music->onValueChanged.AddListener([](float v) {
        DesktopSettings::SetMusicVolume(v);
        if (SoundManager* s = SoundManager::Instance()) s->SetMusicVolume(v);
    });
    sound->onValueChanged.AddListener([](float v) {
        DesktopSettings::SetSoundVolume(v);
        if (SoundManager* s = SoundManager::Instance()) s->SetSoundVolume(v);
    });
    popup->musicSlider = music;
    popup->soundSlider = sound;

    Text* t = nullptr;
    Row("SettingsLanguageButton", wt, {-kColumnX, kRowY[2]}, popup, &SettingsPopup::ToggleLanguage, &t, Tone::Purple);
    popup->languageText = t;
    Row("SettingsFullscreenButton", wt, {kColumnX, kRowY[0]}, popup, &SettingsPopup::ToggleFullscreen, &t);
    popup->fullscreenText = t;
    Row("SettingsVsyncButton", wt, {kColumnX, kRowY[1]}, popup, &SettingsPopup::ToggleVsync, &t);
    popup->vsyncText = t;
    Row("SettingsResponsiveButton", wt, {kColumnX, kRowY[2]}, popup, &SettingsPopup::ToggleResponsive, &t);
    popup->responsiveText = t;
    Row("SettingsControlsButton", wt, {0, -220}, popup, &SettingsPopup::OpenControls, &t, Tone::Green);
    LocalizedText::Bind(t, [] { return Caption("Keys and gamepad", "کلیدها و دسته"); });
    popup->Refresh();
    OpenOne() = root;
}

void SettingsPopup::OnEnable() {
    ClosablePopup::OnEnable();
    Refresh();
}

void SettingsPopup::Refresh() {
    if (Text* t = languageText.Get()) t->SetText(Setting::isIran ? LanguageController::GetRightText("زبان: فارسی") : "Language: English");
    if (Text* t = fullscreenText.Get()) t->SetText(Switch("Fullscreen", "تمام صفحه", Application::fullscreen()));
    if (Text* t = vsyncText.Get()) t->SetText(Switch("Vsync", "همگام‌سازی", Application::vsync()));
    if (Text* t = responsiveText.Get()) t->SetText(Switch("Responsive controls", "کنترل پاسخگو", ResponsiveControlsOn()));
}

void SettingsPopup::ToggleLanguage() {
    DesktopSettings::SetPersian(!Setting::isIran);
    // Every text of the screen is laid out again in the other language: the title screen and
    // the map are built anew; a level is never rebuilt (that would restart it), so its texts
    // and mirrored controls turn where they stand.
    const std::string scene = ActiveScene();
    if (scene == "Menu" || scene == "MapSelection") {
        // The popup layer keeps its popups across scenes: it is built anew with the screen.
        if (PopupManager* pm = PopupManager::Instance()) Destroy(pm->gameObject());
        if (FadePanel* f = FadePanel::Instance()) f->LoadLevel(scene);
    } else {
        LanguageSwitch::Apply();
        Refresh();
    }
}

void SettingsPopup::ToggleFullscreen() {
    const bool on = !Application::fullscreen();
    Application::SetFullscreen(on);
    DesktopSettings::SetFullscreen(on);
    Refresh();
}

void SettingsPopup::ToggleVsync() {
    const bool on = !Application::vsync();
    Application::SetVsync(on);
    DesktopSettings::SetVsync(on);
    Refresh();
}

void SettingsPopup::ToggleResponsive() {
#ifdef ZORVAN_HAS_RESPONSIVE_CONTROLS
    GameSettings::SetResponsiveControls(!GameSettings::ResponsiveControls());
#endif
    Refresh();
}

void SettingsPopup::OpenControls() { ControlsPopup::Open(); }
