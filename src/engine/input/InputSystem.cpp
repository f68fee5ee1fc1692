#include "engine/input/InputSystem.hpp"

#include <SDL.h>

#include "engine/backend/EventHub.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"

namespace {
// Window points -> drawable pixels (they differ on high-density screens).
Vec2 ToPixels(Uint32 windowId, float x, float y) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    Renderer* r = Renderer::Current();
    if (!w || !r) return {x, y};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    const SDL_Point out = r->outputSize();
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * float(out.x) / float(ww), y * float(out.y) / float(wh)};
}
Vec2 TouchToPixels(float nx, float ny) {
    Renderer* r = Renderer::Current();
    const SDL_Point out = r ? r->outputSize() : SDL_Point{1280, 720};
    return {nx * float(out.x), ny * float(out.y)};
}
}  // namespace

InputSystem::InputSystem(bool gamepads) {
    Input::Reset();
    token_ = EventHub::Subscribe([this](const SDL_Event& e) { queue_.push_back(e); });
    if (gamepads) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            gamepads_ = true;
        } else {
            Log::Warning("Gamepads unavailable: %s", SDL_GetError());
        }
    }
}

InputSystem::~InputSystem() {
    EventHub::Unsubscribe(token_);
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Input::Reset();
}

void InputSystem::OnFrameBegin() {
    Input::BeginFrame();
    applying_.swap(queue_);
    for (const SDL_Event& e : applying_) Apply(e);
    applying_.clear();
}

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
    for (SDL_FingerID& f : fingers_)
        if (f == id) f = -1;
}

void InputSystem::Apply(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
        Input::Key(e.key.keysym.sym, true);
        if (!e.key.repeat) bindings_.KeyDown(e.key.keysym.sym);
        break;
    case SDL_KEYUP:
        Input::Key(e.key.keysym.sym, false);
        bindings_.KeyUp(e.key.keysym.sym);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
        Input::MouseMove(ToPixels(e.motion.windowID, float(e.motion.x), float(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        Input::MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, ToPixels(e.button.windowID, float(e.button.x), float(e.button.y)));
        break;
    }
    case SDL_MOUSEWHEEL: {
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        Input::MouseWheel({flip * float(e.wheel.x), flip * float(e.wheel.y)});
        break;
    }
    case SDL_FINGERDOWN:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        Input::FingerDown(FingerIndex(e.tfinger.fingerId, true), TouchToPixels(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        const int f = FingerIndex(e.tfinger.fingerId, false);
        if (f >= 0) Input::FingerMove(f, TouchToPixels(e.tfinger.x, e.tfinger.y));
        break;
    }
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        const int f = FingerIndex(e.tfinger.fingerId, false);
        if (f >= 0) Input::FingerUp(f, TouchToPixels(e.tfinger.x, e.tfinger.y));
        ReleaseFinger(e.tfinger.fingerId);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        if (gamepads_ && SDL_IsGameController(e.cdevice.which)) {
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                if (pads_.count(id)) SDL_GameControllerClose(pads_[id]);
                pads_[id] = pad;
                Log::Info("Gamepad connected: %s", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unnamed");
            }
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = pads_.find(e.cdevice.which);
        if (it != pads_.end()) {
            bindings_.ReleasePad(it->first);
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
        }
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        bindings_.PadButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) bindings_.PadStickX(e.caxis.which, float(e.caxis.value) / 32767.f);
        break;
    case SDL_WINDOWEVENT:
        // Releases never arrive for keys held while the window loses focus.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) bindings_.ReleaseAll();
        break;
    default: break;
    }
}
