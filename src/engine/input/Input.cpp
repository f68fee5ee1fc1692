#include "engine/input/Input.hpp"

#include <SDL_keycode.h>

#include <algorithm>

#include "engine/input/VirtualButtons.hpp"

namespace {
bool Contains(const std::vector<int32_t>& v, int32_t k) { return std::find(v.begin(), v.end(), k) != v.end(); }
void Erase(std::vector<int32_t>& v, int32_t k) { v.erase(std::remove(v.begin(), v.end(), k), v.end()); }
}  // namespace

int Input::touchCount() {
    return static_cast<int>(touches_.size()) + ((mouseHeld_ & 1u) ? 1 : 0) + VirtualButtons::HeldCount();
}

bool Input::GetMouseButton(int b) { return b >= 0 && b < 8 && (mouseHeld_ >> b) & 1u; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 8 && (mouseDown_ >> b) & 1u; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 8 && (mouseUp_ >> b) & 1u; }
bool Input::GetKey(int32_t k) { return Contains(keysHeld_, k); }
bool Input::GetKeyDown(int32_t k) { return Contains(keysDown_, k); }
bool Input::GetKeyUp(int32_t k) { return Contains(keysUp_, k); }

bool Input::BackKeyDown() {
    return GetKeyDown(SDLK_ESCAPE) || GetKeyDown(SDLK_AC_BACK) || VirtualButtons::BackPressedThisFrame();
}
bool Input::BackKey() { return GetKey(SDLK_ESCAPE) || GetKey(SDLK_AC_BACK) || BackKeyDown(); }

void Input::BeginFrame() {
    pointerEvents_.clear();
    wheel_ = {};
    focusLost_ = false;
    nav_.clear();
    placesDown_.clear();
    padButtonsDown_.clear();
    mouseDown_ = mouseUp_ = 0;
    keysDown_.clear();
    keysUp_.clear();
    // Fingers that ended last frame are gone; the others stand still until they move.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == Phase::Ended || t.phase == Phase::Canceled; }),
                   touches_.end());
    for (Touch& t : touches_) t.phase = Phase::Stationary;
}

Input::Touch* Input::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId && t.phase != Phase::Ended && t.phase != Phase::Canceled) return &t;
    return nullptr;
}

void Input::FingerDown(int fingerId, Vec2 p) {
    if (Touch* t = FindTouch(fingerId)) {
        t->position = p;  // a down without an up: treat it as the same finger
    } else {
        touches_.push_back(Touch{fingerId, p, Phase::Began});
    }
    pointerEvents_.push_back(PointerEvent{fingerId, PointerKind::Down, p});
}

void Input::FingerMove(int fingerId, Vec2 p) {
    Touch* t = FindTouch(fingerId);
    if (!t) return;
    t->position = p;
    if (t->phase != Phase::Began) t->phase = Phase::Moved;
    pointerEvents_.push_back(PointerEvent{fingerId, PointerKind::Move, p});
}

void Input::FingerUp(int fingerId, Vec2 p, bool canceled) {
    Touch* t = FindTouch(fingerId);
    if (!t) return;
    t->position = p;
    t->phase = canceled ? Phase::Canceled : Phase::Ended;
    pointerEvents_.push_back(PointerEvent{fingerId, canceled ? PointerKind::Cancel : PointerKind::Up, p});
}

void Input::MouseMove(Vec2 p) {
    mouse_ = p;
    pointerEvents_.push_back(PointerEvent{kMousePointer, PointerKind::Move, p});
}

void Input::MouseButton(int b, bool down, Vec2 p) {
    if (b < 0 || b >= 8) return;
    mouse_ = p;
    const unsigned bit = 1u << b;
    if (down) {
        if (mouseHeld_ & bit) return;
        mouseHeld_ |= bit;
        mouseDown_ |= bit;
    } else {
        if (!(mouseHeld_ & bit)) return;
        mouseHeld_ &= ~bit;
        mouseUp_ |= bit;
    }
    if (b == 0) pointerEvents_.push_back(PointerEvent{kMousePointer, down ? PointerKind::Down : PointerKind::Up, p});
}

void Input::Key(int32_t k, bool down) {
    if (down) {
        if (Contains(keysHeld_, k)) return;
        keysHeld_.push_back(k);
        keysDown_.push_back(k);
    } else {
        if (!Contains(keysHeld_, k)) return;
        Erase(keysHeld_, k);
        keysUp_.push_back(k);
    }
}

void Input::Reset() {
    touches_.clear();
    pointerEvents_.clear();
    mouse_ = {};
    wheel_ = {};
    focusLost_ = false;
    nav_.clear();
    placesDown_.clear();
    padButtonsDown_.clear();
    mouseHeld_ = mouseDown_ = mouseUp_ = 0;
    keysHeld_.clear();
    keysDown_.clear();
    keysUp_.clear();
}

void Input::MouseWheel(Vec2 notches) { wheel_ = wheel_ + notches; }
