/*
 * Builds a window with one row per control and rebinds keys and pad buttons from it. Pressing a
 * cell calls Listen, which remembers the control and the device; Update then waits for the next
 * press, binds and saves it, and StopListening returns the window to normal. Captions are not
 * edited one by one: Refresh rewrites the cells from the current bindings. Menu focus is held
 * while it listens, so each way out of listening has to go through StopListening.
 */
#include "ui/ControlsPopup.hpp"

#include <SDL_scancode.h>

#include "core/Constants.hpp"
#include "core/DesktopSettings.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/DesktopBindings.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "ui/MirrorInPersian.hpp"
#include "ui/PopupManager.hpp"
#include "ui/SettingsPopup.hpp"
#include "ui/UiStyle.hpp"

using namespace UiStyle;

namespace {
constexpr Vec2 kWindow{1040, 640};  // as the settings under it
constexpr float kRowStep = 55;      // from one row's middle to the next
constexpr float kFirstRowY = 135;   // clear of the title ribbon
constexpr Vec2 kKeyButton{340, 52};
constexpr Vec2 kPadButton{250, 52};

// One Ref shared by all calls, so Open can tell that the window already exists and not build a
// second.
Ref<GameObject>& OpenOne() {
    static Ref<GameObject> open;
    return open;
}

struct ControlName {
    const char* control;
    const char* english;
    const char* persian;
};
constexpr ControlName kNames[] = {
    {"left", "Left", "چپ"},        {"right", "Right", "راست"},      {"jump", "Jump", "پرش"},
    {"attack", "Attack", "حمله"},  {"fire", "Throw", "پرتاب"},      {"skill", "Special", "ضربه ویژه"},
    {"back", "Back / pause", "بازگشت / توقف"},
};

// Two names come out as "A / B", and no names as "-".
std::string Joined(const std::vector<int32_t>& codes, bool pad) {
    std::string out;
    for (int32_t c : codes) {
        if (!pad && c == SDL_SCANCODE_AC_BACK) continue;  // a phone's back key, not on a keyboard
        if (!out.empty()) out += " / ";
        out += pad ? DesktopBindings::PadButtonName(c) : DesktopBindings::KeyName(c);
    }
    return out.empty() ? "-" : out;
}

void SetFocusHeld(bool held) {
    if (UiSystem* ui = UiSystem::Instance()) ui->focus().held = held;
}
}  // namespace

void ControlsPopup::Open() {
    PopupManager* pm = PopupManager::Instance();
    if (!pm || OpenOne()) return;
    GameObject* root = GameObject::Create("ControlsPopup", pm->transform());
    PopupRoot(root->transform());
    Dimmer(root->transform());
    Text* title = nullptr;
    RectTransform* w = Window(root->transform(), kWindow, true, &title, Color::FromHex(0xB6F0A0FF));
    title->SetText(SettingsPopup::Caption("Keys and gamepad", "کلیدها و دسته"));
    auto* popup = root->AddComponent<ControlsPopup>();
    Transform* wt = w->transform();
    Ref<ControlsPopup> self = popup;
    CloseButton("ControlsCloseButton", wt)->onClick.AddListener([self] {
        if (ControlsPopup* p = self.Get()) p->ClosePopup();
    });
    // The seven rows go from y 135 down to -195 (135 - 6 * 55), above the reset button at -266.
    float y = kFirstRowY;
    for (const ControlName& n : kNames) {
        const std::string control = n.control;
        // Each row reads name, keys, pad buttons: from the left in English, from the right in Persian.
        Text* label = Label("Name_" + control, wt, {0.5f, 0.5f}, {-330, y}, {240, kRowStep},
                            SettingsPopup::Caption(n.english, n.persian), 28);
        label->bestFit = true;
        MirrorInPersian::FromLeftToRight(label);
        Row row{control, {}, {}};
        for (const bool pad : {false, true}) {
            Text* caption = nullptr;
            const std::string name = std::string(pad ? "Pad_" : "Key_") + control;
            Button* b = WideButton(name, wt, {pad ? 330.f : 20.f, y}, pad ? kPadButton : kKeyButton, "",
                                   pad ? Tone::Purple : Tone::Blue, "", &caption);
            caption->SetFontSize(26);
            MirrorInPersian::FromLeftToRight(b);
            // control and pad are copied, so each button keeps its own pair after the loop moves
            // on.
            b->onClick.AddListener([self, control, pad] {
                if (ControlsPopup* p = self.Get()) p->Listen(control, pad);
            });
            (pad ? row.pads : row.keys) = caption;
            if (control == "jump" && !pad) b->focusPriority = 1;
        }
        popup->rows.push_back(row);
        y -= kRowStep;
    }
    Text* reset = nullptr;
    WideButton("ControlsResetButton", wt, {0, -266}, {420, 80}, SettingsPopup::Caption("Reset to defaults", "بازگشت به پیش‌فرض"),
               Tone::Orange, "replay", &reset)
        ->onClick.AddListener([self] {
            if (ControlsPopup* p = self.Get()) p->ResetToDefaults();
        });
    // The cells were made with empty captions; this fills them.
    popup->Refresh();
    OpenOne() = root;
}

// At most one cell shows the prompt: the one whose control and device match those being listened
// for. Otherwise listenControl_ is empty and matches no row.
void ControlsPopup::Refresh() {
    for (const Row& r : rows) {
        const bool waiting = listenControl_ == r.control;
        const std::string prompt = SettingsPopup::Caption("Press...", "فشار دهید...");
        if (Text* t = r.keys.Get()) t->SetText(waiting && !listenPad_ ? prompt : Joined(DesktopBindings::KeysOf(r.control), false));
        if (Text* t = r.pads.Get()) t->SetText(waiting && listenPad_ ? prompt : Joined(DesktopBindings::PadButtonsOf(r.control), true));
    }
}

void ControlsPopup::Listen(const std::string& control, bool pad) {
    listenControl_ = control;
    listenPad_ = pad;
    listenFrame_ = Time::frameCount();
    // The keys pressed now are the new binding, not menu moves.
    SetFocusHeld(true);
    Refresh();
}

// The captions are rewritten here too, which removes the prompt whether a binding was made or not.
void ControlsPopup::StopListening() {
    listenControl_.clear();
    SetFocusHeld(false);
    Refresh();
}

void ControlsPopup::ResetToDefaults() {
    StopListening();
    DesktopSettings::ResetBindings();
    // Needed again, since StopListening refreshed before the bindings were reset.
    Refresh();
}

void ControlsPopup::Update() {
    if (!listening()) {
        // The back key may close the window only when it is not listening; otherwise it cancels
        // the wait below.
        ClosablePopup::Update();
        return;
    }
    // The press that chose the row is not its new key.
    if (Time::frameCount() == listenFrame_) return;
    // Any pointer event ends the wait without a binding.
    if (!Input::pointerEvents().empty()) return StopListening();
    // Escape and back cancel the wait for either device and so cannot be bound here. Another key
    // is bound only when a key is awaited, the first one reported winning; while a pad button is
    // awaited it is passed over.
    for (int32_t place : Input::placesDown()) {
        if (place == SDL_SCANCODE_ESCAPE || place == SDL_SCANCODE_AC_BACK) return StopListening();
        if (!listenPad_) {
            // Bound and saved before StopListening, whose Refresh then shows the new key.
            DesktopBindings::BindKey(listenControl_, place);
            DesktopSettings::SaveBindings();
            return StopListening();
        }
    }
    // A pad press is ignored while a key is awaited.
    for (int32_t button : Input::padButtonsDown()) {
        if (!listenPad_) continue;
        DesktopBindings::BindPadButton(listenControl_, button);
        DesktopSettings::SaveBindings();
        return StopListening();
    }
}
