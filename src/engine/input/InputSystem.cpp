/*
 * Collects SDL events as they are pumped and, when the next frame begins, turns them into calls on
 * Input and the desktop bindings. The subscription only fills queue_; OnFrameBegin swaps it out,
 * Translate rewrites SDL events as InputEvents and Apply carries those out. Injected events skip
 * Translate and enter at Apply, so a replay drives the same code as live input. The finger, stick
 * and pad tables live on between frames, so events have to be applied in the order they arrived.
 */
#include "engine/input/InputSystem.hpp"

#include <SDL.h>

#include <cmath>

#include "engine/backend/EventHub.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"

namespace {
// Window points -> drawable pixels (they differ on high-density screens).
Vec2 ToPixels(Uint32 windowId, float x, float y) {
    // With a window 1280 points wide and an output of 2560 pixels, x = 100 becomes 200. Without a
    // window or renderer, or with an empty window that would mean dividing by zero, the point is
    // passed on unscaled.
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    Renderer* r = Renderer::Current();
    if (!w || !r) return {x, y};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    const SDL_Point out = r->outputSize();
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * float(out.x) / float(ww), y * float(out.y) / float(wh)};
}
// SDL gives finger positions as fractions of the window, so 0.5 across a 1280 pixel output is 640.
// The fixed size stands in while there is no renderer.
Vec2 TouchToPixels(float nx, float ny) {
    Renderer* r = Renderer::Current();
    const SDL_Point out = r ? r->outputSize() : SDL_Point{1280, 720};
    return {nx * float(out.x), ny * float(out.y)};
}
}  // namespace

InputSystem::InputSystem(bool gamepads) {
    Input::Reset();
    // The handler only stores the event; nothing reaches the game until OnFrameBegin. It captures
    // this, so the subscription must not outlive the object.
    token_ = EventHub::Subscribe([this](const SDL_Event& e) { queue_.push_back(e); });
    if (gamepads) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            gamepads_ = true;
        } else {
            // Not fatal: gamepads_ stays false, so added controllers are ignored and the
            // destructor does not shut down a subsystem that was never started.
            Log::Warning("Gamepads unavailable: %s", SDL_GetError());
        }
    }
}

InputSystem::~InputSystem() {
    // Unsubscribing comes first so that no event is queued into an object being destroyed. The
    // pads are closed before their subsystem is shut down.
    EventHub::Unsubscribe(token_);
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Input::Reset();
}

void InputSystem::OnFrameBegin() {
    Input::BeginFrame();
    // The swap leaves queue_ empty, as applying_ was cleared last frame. An event that arrives
    // while this batch is applied therefore waits for the next frame and cannot disturb the loop.
    // Clearing keeps the capacity, so the two buffers are reused in turn.
    applying_.swap(queue_);
    injecting_.swap(injected_);
    applyingNow_ = true;
    for (const SDL_Event& e : applying_) Translate(e);
    for (const InputEvent& e : injecting_) Apply(e);
    applyingNow_ = false;
    applying_.clear();
    injecting_.clear();
}

// Scancode 0 means the place is not known, so it is derived from the keycode. Key down and key up
// both resolve it here and so agree on which binding to press and release.
int32_t InputSystem::ScancodeOf(const InputEvent& e) {
    return e.scancode ? e.scancode : DesktopBindings::UsScancode(static_cast<int32_t>(e.code));
}

void InputSystem::NavigateByKey(const InputEvent& e) {
    using N = Input::Nav;
    // For key events the device field carries the repeat flag. A held arrow or Tab keeps moving
    // the selection, but a held Enter or Space submits once.
    const bool repeat = e.device != 0;
    switch (e.code) {
    case SDLK_UP: Input::Navigate(N::Up); break;
    case SDLK_DOWN: Input::Navigate(N::Down); break;
    case SDLK_LEFT: Input::Navigate(N::Left); break;
    case SDLK_RIGHT: Input::Navigate(N::Right); break;
    case SDLK_TAB: Input::Navigate(N::Next); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
        if (!repeat) Input::Navigate(N::Submit);
        break;
    default: break;
    }
}

void InputSystem::NavigateByPad(int button) {
    using N = Input::Nav;
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: Input::Navigate(N::Up); break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Input::Navigate(N::Down); break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Input::Navigate(N::Left); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Input::Navigate(N::Right); break;
    case SDL_CONTROLLER_BUTTON_A: Input::Navigate(N::Submit); break;
    case SDL_CONTROLLER_BUTTON_B: Input::Navigate(N::Cancel); break;
    default: break;
    }
}

void InputSystem::NavigateByStick(int32_t pad, int axis, float value) {
    // One step per push past the press threshold; it re-arms once back near the centre.
    int& side = navStick_[pad * 2 + axis];
    if (side != 0 && std::abs(value) < DesktopBindings::kStickRelease) side = 0;
    if (side != 0 || std::abs(value) < DesktopBindings::kStickPress) return;
    side = value < 0 ? -1 : 1;
    using N = Input::Nav;
    // Axis 0 is horizontal and any other is vertical, where a negative value means up.
    Input::Navigate(axis == 0 ? (side < 0 ? N::Left : N::Right) : (side < 0 ? N::Up : N::Down));
}

// Gives a finger a small index that stays the same while it is down, reusing the lowest free slot.
// Ids 7 and 9 get 0 and 1; once 7 lifts, a new id 12 gets 0. Without create an unknown finger
// gives -1.
int InputSystem::FingerIndex(SDL_FingerID id, bool create) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == id) return static_cast<int>(i);
    if (!create) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == -1) return fingers_[i] = id, static_cast<int>(i);
    fingers_.push_back(id);
    return static_cast<int>(fingers_.size() - 1);
}

void InputSystem::ReleaseFinger(SDL_FingerID id) {
    // The slot is marked free, not erased, because erasing would shift the indexes of fingers
    // still down.
    for (SDL_FingerID& f : fingers_)
        if (f == id) f = -1;
}

void InputSystem::Translate(const SDL_Event& e) {
    using T = InputEvent::Type;
    // Two small builders follow: this one for events with a position, the other for pad events,
    // whose device is the controller's instance id.
    auto at = [](T type, int64_t code, Vec2 p) {
        InputEvent out;
        out.type = type;
        out.code = code;
        out.x = p.x;
        out.y = p.y;
        return out;
    };
    auto pad = [](T type, SDL_JoystickID id, int64_t code, float x) {
        InputEvent out;
        out.type = type;
        out.device = id;
        out.code = code;
        out.x = x;
        return out;
    };
    switch (e.type) {
    case SDL_KEYDOWN: {
        InputEvent k = at(T::KeyDown, e.key.keysym.sym, {});
        k.device = e.key.repeat ? 1 : 0;
        k.scancode = e.key.keysym.scancode;
        Apply(k);
        break;
    }
    case SDL_KEYUP: {
        InputEvent k = at(T::KeyUp, e.key.keysym.sym, {});
        k.scancode = e.key.keysym.scancode;
        Apply(k);
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
        Apply(at(T::MouseMove, 0, ToPixels(e.motion.windowID, float(e.motion.x), float(e.motion.y))));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // Left is 0, right is 1, and the middle and any extra buttons share 2.
        const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        Apply(at(e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp, b,
                 ToPixels(e.button.windowID, float(e.button.x), float(e.button.y))));
        break;
    }
    case SDL_MOUSEWHEEL: {
        // SDL reports a flipped wheel with its signs reversed, so this turns them back.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        Input::MouseWheel({flip * float(e.wheel.x), flip * float(e.wheel.y)});
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The reverse of the mouse case: SDL can also make touch events out of the mouse, and
        // those would count one click twice.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        const T type = e.type == SDL_FINGERDOWN ? T::FingerDown : e.type == SDL_FINGERUP ? T::FingerUp : T::FingerMove;
        Apply(at(type, e.tfinger.fingerId, TouchToPixels(e.tfinger.x, e.tfinger.y)));
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        if (gamepads_ && SDL_IsGameController(e.cdevice.which)) {
            if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which)) {
                // When a pad is added, `which` is a device index; later events carry the instance
                // id instead, so the map is keyed by that id.
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p));
                // Opening a pad that is already open adds a reference in SDL, so one is given back
                // and the map holds a single reference for each pad.
                if (pads_.count(id)) SDL_GameControllerClose(pads_[id]);
                pads_[id] = p;
                Log::Info("Gamepad connected: %s", SDL_GameControllerName(p) ? SDL_GameControllerName(p) : "unnamed");
            }
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // The handle is not closed here. Apply does that, so an injected removal takes the same
        // path.
        if (pads_.count(e.cdevice.which)) Apply(pad(T::PadRemoved, e.cdevice.which, 0, 0));
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        Apply(pad(e.type == SDL_CONTROLLERBUTTONDOWN ? T::PadDown : T::PadUp, e.cbutton.which, e.cbutton.button, 0));
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Apply(pad(T::PadStickX, e.caxis.which, 0, float(e.caxis.value) / 32767.f));
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) Apply(pad(T::PadStickY, e.caxis.which, 0, float(e.caxis.value) / 32767.f));
        break;
    case SDL_WINDOWEVENT:
        // Releases never arrive for keys held while the window loses focus; a minimised window
        // is away from the player the same way.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            Apply(InputEvent{T::FocusLost, 0, 0, 0, 0});
        break;
    case SDL_APP_WILLENTERBACKGROUND: Apply(InputEvent{T::FocusLost, 0, 0, 0, 0}); break;
    default: break;
    }
}

void InputSystem::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    // The observer is told before the event has any effect.
    if (observer_) observer_(e);
    if (e.type != T::FocusLost && e.type != T::PadRemoved) {
        const bool repeat = e.type == T::KeyDown && e.device != 0;
        // The flag is true for a fresh press of a key, mouse button, finger or pad button, and
        // false for key repeats, releases and movement.
        Input::NoteEvent(!repeat && (e.type == T::KeyDown || e.type == T::MouseDown || e.type == T::FingerDown ||
                                     e.type == T::PadDown));
    }
    const Vec2 p{e.x, e.y};
    switch (e.type) {
    case T::KeyDown:
        Input::Key(static_cast<int32_t>(e.code), true);
        // Repeats still reach Input::Key and the navigation but not the bindings, which see one
        // press for each time the key goes down.
        if (!e.device) {
            bindings_.KeyDown(ScancodeOf(e));
            Input::PlaceDown(ScancodeOf(e));
        }
        NavigateByKey(e);
        break;
    case T::KeyUp:
        Input::Key(static_cast<int32_t>(e.code), false);
        bindings_.KeyUp(ScancodeOf(e));
        break;
    case T::MouseMove: Input::MouseMove(p); break;
    case T::MouseDown:
    case T::MouseUp: Input::MouseButton(static_cast<int>(e.code), e.type == T::MouseDown, p); break;
    case T::FingerDown: Input::FingerDown(FingerIndex(e.code, true), p); break;
    case T::FingerMove: {
        const int f = FingerIndex(e.code, false);
        if (f >= 0) Input::FingerMove(f, p);
        break;
    }
    case T::FingerUp: {
        // The index has to be looked up before ReleaseFinger, which wipes the link between id and
        // slot.
        const int f = FingerIndex(e.code, false);
        if (f >= 0) Input::FingerUp(f, p);
        ReleaseFinger(e.code);
        break;
    }
    case T::PadDown:
    case T::PadUp:
        bindings_.PadButton(e.device, static_cast<int>(e.code), e.type == T::PadDown);
        if (e.type == T::PadDown) {
            NavigateByPad(static_cast<int>(e.code));
            Input::PadButtonDown(static_cast<int32_t>(e.code));
        }
        break;
    case T::PadStickX:
        bindings_.PadStickX(e.device, e.x);
        NavigateByStick(e.device, 0, e.x);
        break;
    case T::PadStickY: NavigateByStick(e.device, 1, e.x); break;
    case T::PadRemoved: {
        bindings_.ReleasePad(e.device);
        auto it = pads_.find(e.device);
        // An injected removal may name a pad that was never opened here, so there may be no handle
        // to close.
        if (it != pads_.end()) {
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
        }
        break;
    }
    case T::FocusLost:
        bindings_.ReleaseAll();
        Input::FocusLost();
        break;
    }
}
