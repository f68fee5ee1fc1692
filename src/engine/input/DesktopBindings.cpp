#include "engine/input/DesktopBindings.hpp"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <algorithm>

#include "engine/input/VirtualButtons.hpp"

const std::vector<DesktopBindings::KeyBinding>& DesktopBindings::Keys() {
    static const std::vector<KeyBinding> keys = {
        {SDLK_LEFT, "left"},  {SDLK_a, "left"},    {SDLK_RIGHT, "right"}, {SDLK_d, "right"},
        {SDLK_SPACE, "jump"}, {SDLK_UP, "jump"},   {SDLK_w, "jump"},      {SDLK_j, "attack"},
        {SDLK_k, "fire"},     {SDLK_l, "skill"},   {SDLK_ESCAPE, nullptr}, {SDLK_AC_BACK, nullptr},
    };
    return keys;
}

namespace {
const char* PadButtonName(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "right";
    case SDL_CONTROLLER_BUTTON_A: return "jump";
    case SDL_CONTROLLER_BUTTON_X: return "attack";
    case SDL_CONTROLLER_BUTTON_B: return "fire";
    case SDL_CONTROLLER_BUTTON_Y:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "skill";
    default: return nullptr;
    }
}
bool IsPadBack(int button) { return button == SDL_CONTROLLER_BUTTON_START || button == SDL_CONTROLLER_BUTTON_BACK; }
std::string PadSource(int32_t pad, const std::string& what) { return "pad" + std::to_string(pad) + ":" + what; }
}  // namespace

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

void DesktopBindings::KeyDown(int32_t keycode) {
    for (const KeyBinding& k : Keys()) {
        if (k.keycode != keycode) continue;
        if (!k.button) {
            VirtualButtons::Back();
        } else {
            Acquire("key:" + std::to_string(keycode), k.button);
        }
        return;
    }
}

void DesktopBindings::KeyUp(int32_t keycode) { Drop("key:" + std::to_string(keycode)); }

void DesktopBindings::PadButton(int32_t pad, int button, bool down) {
    if (IsPadBack(button)) {
        if (down) VirtualButtons::Back();
        return;
    }
    const char* name = PadButtonName(button);
    if (!name) return;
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
