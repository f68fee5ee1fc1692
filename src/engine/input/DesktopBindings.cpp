#include "engine/input/DesktopBindings.hpp"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <SDL_keycode.h>

#include <algorithm>

#include "engine/input/VirtualButtons.hpp"

namespace {
struct Table {
    std::map<std::string, std::vector<int32_t>> keys, pads;
};
Table Defaults() {
    Table t;
    t.keys = {{"left", {SDL_SCANCODE_LEFT, SDL_SCANCODE_A}},
              {"right", {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}},
              {"jump", {SDL_SCANCODE_SPACE, SDL_SCANCODE_UP, SDL_SCANCODE_W}},
              {"attack", {SDL_SCANCODE_J}},
              {"fire", {SDL_SCANCODE_K}},
              {"skill", {SDL_SCANCODE_L}},
              {"back", {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}}};
    t.pads = {{"left", {SDL_CONTROLLER_BUTTON_DPAD_LEFT}},
              {"right", {SDL_CONTROLLER_BUTTON_DPAD_RIGHT}},
              {"jump", {SDL_CONTROLLER_BUTTON_A}},
              {"attack", {SDL_CONTROLLER_BUTTON_X}},
              {"fire", {SDL_CONTROLLER_BUTTON_B}},
              {"skill", {SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}},
              {"back", {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK}}};
    return t;
}
Table& Current() {
    static Table t = Defaults();
    return t;
}
// The control a key or pad button belongs to, or empty.
std::string Owner(const std::map<std::string, std::vector<int32_t>>& table, int32_t code) {
    for (const auto& [control, codes] : table)
        if (std::find(codes.begin(), codes.end(), code) != codes.end()) return control;
    return {};
}
void Bind(std::map<std::string, std::vector<int32_t>>& table, const std::string& control, int32_t code) {
    auto it = table.find(control);
    if (it == table.end()) return;
    std::vector<int32_t>& mine = it->second;
    const int32_t oldPrimary = mine.empty() ? -1 : mine.front();
    const std::string other = Owner(table, code);
    if (!other.empty() && other != control) {
        std::vector<int32_t>& theirs = table[other];
        std::erase(theirs, code);
        // A control is never left without a key: it takes over the one this control gives up.
        if (theirs.empty() && oldPrimary >= 0) {
            theirs.push_back(oldPrimary);
            std::erase(mine, oldPrimary);
        }
    }
    std::erase(mine, code);
    mine.insert(mine.begin(), code);
}
const char* ButtonOf(const std::string& control) {
    for (const char* b : {"left", "right", "jump", "attack", "fire", "skill"})
        if (control == b) return b;
    return nullptr;
}
std::string PadSource(int32_t pad, const std::string& what) { return "pad" + std::to_string(pad) + ":" + what; }
}  // namespace

const std::vector<std::string>& DesktopBindings::Controls() {
    static const std::vector<std::string> controls = {"left", "right", "jump", "attack", "fire", "skill", "back"};
    return controls;
}

std::vector<DesktopBindings::KeyBinding> DesktopBindings::Keys() {
    std::vector<KeyBinding> out;
    for (const std::string& control : Controls())
        for (int32_t sc : Current().keys[control]) out.push_back(KeyBinding{sc, ButtonOf(control)});
    return out;
}

std::vector<int32_t> DesktopBindings::KeysOf(const std::string& control) {
    auto it = Current().keys.find(control);
    return it == Current().keys.end() ? std::vector<int32_t>{} : it->second;
}
std::vector<int32_t> DesktopBindings::PadButtonsOf(const std::string& control) {
    auto it = Current().pads.find(control);
    return it == Current().pads.end() ? std::vector<int32_t>{} : it->second;
}
void DesktopBindings::BindKey(const std::string& control, int32_t scancode) { Bind(Current().keys, control, scancode); }
void DesktopBindings::BindPadButton(const std::string& control, int32_t button) { Bind(Current().pads, control, button); }
void DesktopBindings::SetKeysOf(const std::string& control, std::vector<int32_t> scancodes) {
    if (auto it = Current().keys.find(control); it != Current().keys.end()) it->second = std::move(scancodes);
}
void DesktopBindings::SetPadButtonsOf(const std::string& control, std::vector<int32_t> buttons) {
    if (auto it = Current().pads.find(control); it != Current().pads.end()) it->second = std::move(buttons);
}
void DesktopBindings::ResetToDefaults() { Current() = Defaults(); }
bool DesktopBindings::IsDefault() {
    const Table d = Defaults();
    return Current().keys == d.keys && Current().pads == d.pads;
}

std::string DesktopBindings::KeyName(int32_t scancode) {
    const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    const char* name = key != SDLK_UNKNOWN ? SDL_GetKeyName(key) : "";
    if (!name || !*name) name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    return name && *name ? name : "#" + std::to_string(scancode);
}

std::string DesktopBindings::PadButtonName(int32_t button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "A";
    case SDL_CONTROLLER_BUTTON_B: return "B";
    case SDL_CONTROLLER_BUTTON_X: return "X";
    case SDL_CONTROLLER_BUTTON_Y: return "Y";
    case SDL_CONTROLLER_BUTTON_BACK: return "Back";
    case SDL_CONTROLLER_BUTTON_START: return "Start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "L3";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "R3";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LB";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RB";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "D-pad up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "D-pad down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "D-pad left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "D-pad right";
    default: return "#" + std::to_string(button);
    }
}

int32_t DesktopBindings::UsScancode(int32_t keycode) {
    if (keycode & SDLK_SCANCODE_MASK) return keycode & ~SDLK_SCANCODE_MASK;
    if (keycode >= 'a' && keycode <= 'z') return SDL_SCANCODE_A + (keycode - 'a');
    if (keycode >= '1' && keycode <= '9') return SDL_SCANCODE_1 + (keycode - '1');
    switch (keycode) {
    case '0': return SDL_SCANCODE_0;
    case SDLK_RETURN: return SDL_SCANCODE_RETURN;
    case SDLK_ESCAPE: return SDL_SCANCODE_ESCAPE;
    case SDLK_BACKSPACE: return SDL_SCANCODE_BACKSPACE;
    case SDLK_TAB: return SDL_SCANCODE_TAB;
    case SDLK_SPACE: return SDL_SCANCODE_SPACE;
    case SDLK_MINUS: return SDL_SCANCODE_MINUS;
    case SDLK_EQUALS: return SDL_SCANCODE_EQUALS;
    case SDLK_LEFTBRACKET: return SDL_SCANCODE_LEFTBRACKET;
    case SDLK_RIGHTBRACKET: return SDL_SCANCODE_RIGHTBRACKET;
    case SDLK_BACKSLASH: return SDL_SCANCODE_BACKSLASH;
    case SDLK_SEMICOLON: return SDL_SCANCODE_SEMICOLON;
    case SDLK_QUOTE: return SDL_SCANCODE_APOSTROPHE;
    case SDLK_BACKQUOTE: return SDL_SCANCODE_GRAVE;
    case SDLK_COMMA: return SDL_SCANCODE_COMMA;
    case SDLK_PERIOD: return SDL_SCANCODE_PERIOD;
    case SDLK_SLASH: return SDL_SCANCODE_SLASH;
    case SDLK_DELETE: return SDL_SCANCODE_DELETE;
    default: return SDL_SCANCODE_UNKNOWN;
    }
}

int DesktopBindings::heldCount(const std::string& button) const {
    return static_cast<int>(std::count_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.button == button; }));
}

void DesktopBindings::Acquire(const std::string& source, const std::string& button) {
    for (const Hold& h : holds_)
        if (h.source == source) return;  // key repeat, or a second down without an up
    const bool first = heldCount(button) == 0;
    holds_.push_back(Hold{source, button});
    if (first) VirtualButtons::Press(button);
}

void DesktopBindings::Drop(const std::string& source) {
    auto it = std::find_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.source == source; });
    if (it == holds_.end()) return;
    const std::string button = it->button;
    holds_.erase(it);
    // Another key may still hold the same control (A and Left together).
    if (heldCount(button) == 0) VirtualButtons::Release(button);
}

void DesktopBindings::KeyDown(int32_t scancode) {
    const std::string control = Owner(Current().keys, scancode);
    if (control.empty()) return;
    if (const char* button = ButtonOf(control)) Acquire("key:" + std::to_string(scancode), button);
    else VirtualButtons::Back();
}

void DesktopBindings::KeyUp(int32_t scancode) { Drop("key:" + std::to_string(scancode)); }

void DesktopBindings::PadButton(int32_t pad, int button, bool down) {
    const std::string control = Owner(Current().pads, button);
    if (control.empty()) return;
    const char* name = ButtonOf(control);
    if (!name) {
        if (down) VirtualButtons::Back();
        return;
    }
    const std::string source = PadSource(pad, std::to_string(button));
    if (down) Acquire(source, name);
    else Drop(source);
}

void DesktopBindings::PadStickX(int32_t pad, float x) {
    int& side = stickSide_[pad];
    int want = side;
    if (side == 0) {
        if (x <= -kStickPress) want = -1;
        else if (x >= kStickPress) want = 1;
    } else if (std::abs(x) < kStickRelease || (side < 0) != (x < 0)) {
        want = std::abs(x) >= kStickPress ? (x < 0 ? -1 : 1) : 0;
    }
    if (want == side) return;
    const std::string source = PadSource(pad, "stick");
    Drop(source);
    side = want;
    if (want != 0) Acquire(source, want < 0 ? "left" : "right");
}

void DesktopBindings::ReleaseAll() {
    while (!holds_.empty()) Drop(holds_.back().source);
    stickSide_.clear();
}

void DesktopBindings::ReleasePad(int32_t pad) {
    const std::string prefix = "pad" + std::to_string(pad) + ":";
    std::vector<std::string> sources;
    for (const Hold& h : holds_)
        if (h.source.rfind(prefix, 0) == 0) sources.push_back(h.source);
    for (const std::string& s : sources) Drop(s);
    stickSide_.erase(pad);
}
