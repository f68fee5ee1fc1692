#pragma once
#include <SDL_events.h>

#include <map>
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/input/DesktopBindings.hpp"

struct _SDL_GameController;

// Turns the platform's events (EventHub) into Input's per-frame state and the desktop bindings'
// presses. Events pumped before a frame are applied at its very beginning, in arrival order.
class InputSystem final : public EngineSystem {
public:
    explicit InputSystem(bool gamepads);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void OnFrameBegin() override;
    DesktopBindings& bindings() { return bindings_; }

private:
    void Apply(const SDL_Event& e);
    int FingerIndex(SDL_FingerID id, bool create);
    void ReleaseFinger(SDL_FingerID id);

    int token_ = 0;
    bool gamepads_ = false;
    std::vector<SDL_Event> queue_;
    std::vector<SDL_Event> applying_;
    DesktopBindings bindings_;
    std::vector<SDL_FingerID> fingers_;  // index = the finger id the game sees
    std::map<SDL_JoystickID, _SDL_GameController*> pads_;
};
